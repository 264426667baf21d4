// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/entry_form.h"

#include <algorithm>
#include <utility>

#include "lifecycle/contact_check.h"
#include "lifecycle/start_clock.h"
#include "logcore/band_table.h"
#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "logcore/rig_answers.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

// The hour as a contact logged now gets it, so that the duplicate check
// and the log agree on "7" and "07".
std::string HourToLog(const EntryFields& fields) {
  return PaddedTimePart(fields.hour);
}

}  // namespace

void EntryForm::CallEdited() {
  const std::string& call = fields_.call;
  bool looked_up = false;
  if (!call.empty()) {
    normalised_call_ = NormaliseCall(call);
    if (normalised_call_.size() > 4) {
      looked_up = true;
      CallbookOutputs outputs{fields_.county_received, information_};
      // A listener sends no county, yet copies the heard station's.
      const bool fill_county =
          fields_.auto_county && (listener() || !fields_.county_sent.empty());
      callbook_->LookUp(normalised_call_, fill_county, outputs);
      fields_.county_received = std::move(outputs.county_received);
      information_ = std::move(outputs.information);
    }
  }
  if (call.size() < 4) {
    fields_.county_received.clear();
    information_.clear();
  }
  county_looked_up_ = fields_.county_received;
  // The look-up has brought the callbook up to its file already.
  RefreshPartialCalls(/*update_callbook=*/!looked_up);
}

bool EntryForm::CallbookReading() const {
  return callbook_ && callbook_->reading();
}

bool EntryForm::CallbookReadFinished() const {
  return callbook_ && callbook_->read_finished();
}

void EntryForm::CallbookReadDone() {
  if (!callbook_ || !callbook_->TakeFinishedRead()) return;
  if (fields_.call.size() < 4) {
    // The look-up's outputs stay empty for so short a call.
    RefreshPartialCalls(/*update_callbook=*/false);
    return;
  }
  // A county the operator typed since the look-up is theirs to keep.
  const bool county_typed = fields_.county_received != county_looked_up_;
  const std::string county = fields_.county_received;
  auto keep_typed_county = [&] {
    if (county_typed) fields_.county_received = county;
  };
  try {
    CallEdited();
  } catch (...) {
    keep_typed_county();
    throw;
  }
  keep_typed_county();
}

void EntryForm::RefreshPartialCalls(bool update_callbook) {
  partial_calls_.clear();
  const std::string& text = fields_.call;
  if (text.size() < 3) return;
  try {
    if (update_callbook) callbook_->Update();
  } catch (const FileError&) {
    // The look-up tells the operator about an unreadable callbook; the
    // check goes on with the calls it read before.
  }
  const LogCallIndex& log_calls = log_.log_calls;
  const CallSubstringIndex& callbook_calls = callbook_->calls();
  std::vector<std::string_view> found =
      callbook_calls.Find(text, kMaxPartialCalls);
  const std::vector<std::string_view> logged =
      log_calls.Find(text, kMaxPartialCalls);
  found.insert(found.end(), logged.begin(), logged.end());
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // The equal call leads even when more than the limit contain the text.
  std::string capitals = text;
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  const auto equal = std::find(found.begin(), found.end(), capitals);
  if (equal != found.end()) {
    std::rotate(found.begin(), equal, equal + 1);
  } else if (callbook_calls.Contains(capitals) ||
             log_calls.Contains(capitals)) {
    found.insert(found.begin(), capitals);
  }
  if (found.size() > kMaxPartialCalls) found.resize(kMaxPartialCalls);
  const std::string hour = HourToLog(fields_);
  for (std::string_view call : found) {
    partial_calls_.push_back(PartialCall{std::string(call), Worked(call)});
  }
}

void EntryForm::LogCallsIndexDone() {
  if (log_.log_calls.TakeFinishedBuild()) {
    RefreshPartialCalls(/*update_callbook=*/false);
  }
}

void EntryForm::CallKeyReleased() {
  const DuplicateCheck check =
      CheckDuplicate(log_.duplicates, log_.previous_contacts, fields_.call,
                     HourToLog(fields_), log_.log.rows());
  if (check.too_short) {
    previous_contact_.clear();
    return;
  }
  call_colour_ = check.is_duplicate ? CallColour::kRed : CallColour::kBlack;
  if (const ContestScore* score = log_.contest.score()) {
    const std::string line = TypedLine(fields_.call);
    const auto typed = ReadContestContact(line);
    const auto judged =
        typed ? score->Check(*typed) : ContestScore::TypedCheck();
    call_colour_ = judged.duplicate        ? CallColour::kRed
                   : judged.new_multiplier ? CallColour::kNewMultiplier
                                           : CallColour::kBlack;
    // The contact the rules find it a duplicate of, which need not be the
    // call's last one.
    if (judged.earlier_row) {
      previous_contact_ =
          " " + std::string(log_.log.rows()[*judged.earlier_row]);
      return;
    }
  }
  if (check.previous_contact) previous_contact_ = " " + *check.previous_contact;
}

bool EntryForm::Worked(std::string_view call) const {
  const ContestScore* score = log_.contest.score();
  if (!score) return log_.duplicates.Contains(call, HourToLog(fields_));
  const std::string line = TypedLine(call);
  const auto contact = ReadContestContact(line);
  return contact && score->Check(*contact).duplicate;
}

void EntryForm::CheckCallAgain() {
  if (fields_.call.empty()) return;
  CallKeyReleased();
  RefreshPartialCalls(/*update_callbook=*/false);
}

void EntryForm::CodeSentEdited() {
  // A listener's code sent is its correspondent's: never its own serial.
  if (listener() || fields_.control_type != kControlSerial) return;
  if (fields_.code_sent.empty()) fields_.code_sent = "0";
  own_serial_ = fields_.code_sent;
}

void EntryForm::AbandonContact() {
  const bool emptied = fields_.call.empty() && fields_.correspondent.empty() &&
                       fields_.code_received.empty() &&
                       fields_.county_received.empty();
  // The next key is always the start of a call: a cursor left in another
  // field would shift every key of the next contact by one field.
  focus_request_ = Focus::kCall;
  if (emptied && abandoned_) {
    RestoreAbandonedContact();
    return;
  }
  if (!emptied) {
    abandoned_ = AbandonedTexts{fields_.call, fields_.correspondent,
                                fields_.code_received, fields_.county_received};
  }
  fields_.call.clear();
  fields_.correspondent.clear();
  fields_.code_received.clear();
  fields_.county_received.clear();
  information_.clear();
  previous_contact_.clear();
  partial_calls_.clear();
  call_colour_ = CallColour::kBlack;
}

void EntryForm::RestoreAbandonedContact() {
  const AbandonedTexts texts = *std::exchange(abandoned_, std::nullopt);
  fields_.call = texts.call;
  fields_.correspondent = texts.correspondent;
  fields_.code_received = texts.code_received;
  // The look-up may fill the county; the text the operator had wins, even
  // when an unreadable callbook stops the look-up.
  auto finish = [&] {
    fields_.county_received = texts.county_received;
    CallKeyReleased();
  };
  try {
    CallEdited();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void EntryForm::ControlTypeConfirmed() {
  const int type = fields_.control_type;
  // A listener numbers nothing and relays nothing.
  if (listener()) {
    focus_request_ = Focus::kCall;
    return;
  }
  if (type == kControlSerial) {
    // Back from a relay, the station numbers its contacts on from its own
    // serial, not from the code it relayed last; with none kept, from the
    // contacts in the log.
    fields_.code_sent =
        own_serial_ ? *own_serial_
                    : PadZeroLeft(std::to_string(log_.log.size() + 1), 3);
    own_serial_ = fields_.code_sent;
  }
  focus_request_ = (type == kControlFix || type == kControlStafeta)
                       ? Focus::kCodeSent
                       : Focus::kCall;
}

void EntryForm::ModeEdited() {
  const Mode* mode = FindMode(fields_.mode);
  const std::string rst(mode ? mode->rst : "599");
  // A listener's RST sent is the correspondent's, typed when heard.
  (own_sent_ ? own_sent_->rst : fields_.rst_sent) = rst;
  fields_.rst_received = rst;
  JudgedTextEdited();
}

void EntryForm::EntrantChosen(const std::string& own_county) {
  if (listener()) {
    if (own_sent_) return;
    own_sent_ = OwnSent{fields_.rst_sent, fields_.code_sent};
    fields_.rst_sent.clear();
    fields_.code_sent.clear();
    fields_.county_sent.clear();
    return;
  }
  if (own_sent_) {
    fields_.rst_sent = std::move(own_sent_->rst);
    fields_.code_sent = std::move(own_sent_->code);
    own_sent_.reset();
  }
  fields_.county_sent = own_county;
}

void EntryForm::DateChosen(int year, int month, int day) {
  date_ = ContestDate{year, month, day};
  date_text_ = ContestDateText(year, month, day);
  CheckCallAgain();
}

void EntryForm::RigReported(std::optional<std::int64_t> hertz,
                            std::optional<std::string> rig_mode) {
  if (const auto qrg =
          hertz ? QrgOfFrequency(*hertz, log_.contest.rules()) : std::nullopt;
      qrg && *qrg != fields_.frequency) {
    fields_.frequency = *qrg;
  }
  if (const auto mode = rig_mode ? EntryModeOfRigMode(*rig_mode) : std::nullopt;
      mode && *mode != fields_.mode) {
    fields_.mode = *mode;
    ModeEdited();
  }
}

void EntryForm::ColourCallAgain() {
  call_colour_ = Worked(fields_.call) ? CallColour::kRed : CallColour::kBlack;
}

void EntryForm::StartCallbook(const std::string& path) {
  callbook_.emplace(path);
  callbook_->LoadInBackground();
}

void EntryForm::StartClock(const std::string& hour, const std::string& minute,
                           const ContestDate& date) {
  fields_.hour = hour;
  fields_.minute = minute;
  date_ = date;
  date_text_ = ContestDateText(date.year, date.month, date.day);
}

}  // namespace tavro
