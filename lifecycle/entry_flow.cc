// SPDX-License-Identifier: GPL-3.0-or-later

// The entry flow of the main-window state: the Call field's look-ups, the
// key filters, the lists and LogQso.

#include <algorithm>
#include <utility>

#include "lifecycle/contact_check.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/start_clock.h"
#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "logcore/rig_answers.h"
#include "logcore/serial_number.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

// Turns key presses, field edits and rig readings into changes of the main window's state, and a
// finished contact into a log row. An edit of the call goes through CallEdited, which asks the
// callbook for the county and then rebuilds the partial-call list from the callbook and the log.
// The key filters decide whether a character reaches its field, and on Enter leave the next field
// in focus_request_ or, in the last field, call LogQso. LogQso passes ContactReady first, then
// feeds the row to the indexes, journal, broadcast and working log, and empties the fields for the
// next contact.
constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr const char* kDigitsOnly = "Permis numai numeric !";

// The hour as a contact logged now gets it, so that the duplicate check
// and the log agree on "7" and "07".
std::string HourToLog(const EntryFields& fields) {
  return PaddedTimePart(fields.hour);
}

}  // namespace

// The look-up goes by the normalised call, the clearing below by the text as typed. An exception
// from the look-up leaves before the county, the snapshot and the partial calls are touched, so
// callers that must finish their own work catch it and rethrow.
void MainWindowState::CallEdited() {
  const std::string& call = fields_.call;
  bool looked_up = false;
  if (!call.empty()) {
    normalised_call_ = NormaliseCall(call);
    if (normalised_call_.size() > 4) {
      looked_up = true;
      CallbookOutputs outputs{fields_.county_received, information_};
      callbook_->LookUp(normalised_call_, fields_.county_sent,
                        fields_.auto_county, outputs);
      fields_.county_received = std::move(outputs.county_received);
      information_ = std::move(outputs.information);
    }
  }
  // With three characters or fewer, an earlier call's county and information must not linger. This
  // also covers the emptied field, which is how LogQso clears them through CallEdited.
  if (call.size() < 4) {
    fields_.county_received.clear();
    information_.clear();
  }
  // CallbookReadDone compares the field with this copy to tell a county the operator typed from
  // one that was looked up.
  county_looked_up_ = fields_.county_received;
  // The look-up has brought the callbook up to its file already.
  RefreshPartialCalls(/*update_callbook=*/!looked_up);
}

bool MainWindowState::CallbookReading() const {
  return callbook_ && callbook_->reading();
}

bool MainWindowState::CallbookReadFinished() const {
  return callbook_ && callbook_->read_finished();
}

// Repeats the look-up for the call already in the field once a background read has been taken
// over. Without a callbook or a finished read nothing changes.
void MainWindowState::CallbookReadDone() {
  if (!callbook_ || !callbook_->TakeFinishedRead()) return;
  if (fields_.call.size() < 4) {
    // The look-up's outputs stay empty for so short a call.
    RefreshPartialCalls(/*update_callbook=*/false);
    return;
  }
  // A county the operator typed since the look-up is theirs to keep.
  const bool county_typed = fields_.county_received != county_looked_up_;
  // Copied before CallEdited, which may overwrite the field.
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

// Fewer than three characters leave the list empty. From three on the callbook is used without a
// check, so it must exist by then.
void MainWindowState::RefreshPartialCalls(bool update_callbook) {
  partial_calls_.clear();
  const std::string& text = fields_.call;
  if (text.size() < 3) return;
  try {
    if (update_callbook) callbook_->Update();
  } catch (const FileError&) {
    // The look-up tells the operator about an unreadable callbook; the
    // check goes on with the calls it read before.
  }
  // The finds below return views, not strings, so neither index may be updated or rebuilt between
  // here and the loop that copies the calls into partial_calls_.
  const CallSubstringIndex& log_calls = LogCalls();
  const CallSubstringIndex& callbook_calls = callbook_->calls();
  std::vector<std::string_view> found =
      callbook_calls.Find(text, kMaxPartialCalls);
  const std::vector<std::string_view> logged =
      log_calls.Find(text, kMaxPartialCalls);
  found.insert(found.end(), logged.begin(), logged.end());
  // std::unique drops only neighbours that are equal, so the sort must come first. A call found in
  // both the callbook and the log is then listed once.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // The equal call leads even when more than the limit contain the text.
  std::string capitals = text;
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  const auto equal = std::find(found.begin(), found.end(), capitals);
  if (equal != found.end()) {
    // Moves the equal call to the front and keeps the order of the others: A, B, C with C equal
    // becomes C, A, B.
    std::rotate(found.begin(), equal, equal + 1);
  } else if (callbook_calls.Contains(capitals) ||
             log_calls.Contains(capitals)) {
    // The list holds a view of the local string here, which lives until the function returns.
    found.insert(found.begin(), capitals);
  }
  // Cut only now, after the merge and after the equal call has gone to the front, so the limit
  // cannot drop that call.
  if (found.size() > kMaxPartialCalls) found.resize(kMaxPartialCalls);
  const std::string hour = HourToLog(fields_);
  for (std::string_view call : found) {
    partial_calls_.push_back(
        PartialCall{std::string(call), duplicate_index_.Contains(call, hour)});
  }
}

const CallSubstringIndex& MainWindowState::LogCalls() {
  // The index is rebuilt only when the revision has moved on. LogQso adds its own row to an index
  // that is up to date, so logging a contact needs no rebuild here.
  if (log_calls_revision_ != rows_revision_) {
    log_calls_.Rebuild(rows_);
    log_calls_revision_ = rows_revision_;
  }
  return log_calls_.calls();
}

bool MainWindowState::LogCallsIndexing() const { return log_calls_.building(); }

bool MainWindowState::LogCallsIndexFinished() const {
  return log_calls_.build_finished();
}

void MainWindowState::LogCallsIndexDone() {
  // The list on show may have been made before the build was done, so it is made again with the
  // finished index.
  if (log_calls_.TakeFinishedBuild()) {
    RefreshPartialCalls(/*update_callbook=*/false);
  }
}

void MainWindowState::CallKeyReleased() {
  const DuplicateCheck check =
      CheckDuplicate(duplicate_index_, PreviousContacts(), fields_.call,
                     HourToLog(fields_), rows_);
  if (check.too_short) {
    previous_contact_.clear();
    return;
  }
  call_colour_ = check.is_duplicate ? CallColour::kRed : CallColour::kBlack;
  if (check.previous_contact) previous_contact_ = " " + *check.previous_contact;
}

KeyVerdict MainWindowState::FilterCallKey(char key) {
  if (key != kEnter) return KeyVerdict::kPass;
  if (fields_.call.size() >= 2) {
    // A call typed without its prefix gets it here: "3ABC" becomes "YO3ABC". The look-ups so far
    // ran on the text without the prefix, hence the CallEdited. A call of one character keeps the
    // focus where it is.
    if (IsDigit(fields_.call.front())) {
      fields_.call = "YO" + fields_.call;
      CallEdited();
    }
    focus_request_ = Focus::kMinute;
  }
  return KeyVerdict::kDiscard;
}

KeyVerdict MainWindowState::FilterHourKey(char key) {
  if (key == kEnter) {
    focus_request_ = Focus::kMinute;
    return KeyVerdict::kDiscard;
  }
  // Backspace arrives as a character like the others and must pass, or the field could not be
  // corrected.
  if (IsDigit(key) || key == ' ' || key == kBackspace) return KeyVerdict::kPass;
  // A key dropped without a word looks like a key lost.
  Refuse(kDigitsOnly);
  return KeyVerdict::kDiscard;
}

KeyVerdict MainWindowState::FilterMinuteKey(char key) {
  if (key == kEnter) {
    focus_request_ = Focus::kCodeReceived;
    return KeyVerdict::kDiscard;
  }
  if (IsDigit(key) || key == kBackspace) return KeyVerdict::kPass;
  Refuse(kDigitsOnly);
  return KeyVerdict::kDiscard;
}

void MainWindowState::HourEdited() { CheckCallAgain(); }

// Used when something other than the call changes, such as the hour, on which the duplicate check
// depends. It leaves out the county look-up, so a county typed by hand stays.
void MainWindowState::CheckCallAgain() {
  if (fields_.call.empty()) return;
  CallKeyReleased();
  RefreshPartialCalls(/*update_callbook=*/false);
}

KeyVerdict MainWindowState::FilterRstReceivedKey(char key) {
  if (key != kEnter) return KeyVerdict::kPass;
  focus_request_ = Focus::kCodeReceived;
  return KeyVerdict::kDiscard;
}

KeyVerdict MainWindowState::FilterCodeReceivedKey(char key) {
  if (key != kEnter) return KeyVerdict::kPass;
  focus_request_ = Focus::kCountyReceived;
  return KeyVerdict::kDiscard;
}

KeyVerdict MainWindowState::CountyReceivedKey(char key) {
  if (key != kEnter) return KeyVerdict::kPass;
  LogQso();
  return KeyVerdict::kDiscard;
}

KeyVerdict MainWindowState::FilterCodeSentKey(char key) {
  if (key != kEnter) return KeyVerdict::kPass;
  focus_request_ = Focus::kCall;
  return KeyVerdict::kDiscard;
}

void MainWindowState::CodeSentEdited() {
  // Serial numbering counts on from this text in LogQso, so it is not left empty.
  if (fields_.control_type == kControlSerial && fields_.code_sent.empty()) {
    fields_.code_sent = "0";
  }
}

// Works as a toggle: the first use empties the contact and keeps its texts, and a second use on
// the emptied fields brings them back.
void MainWindowState::AbandonContact() {
  const bool emptied = fields_.call.empty() && fields_.code_received.empty() &&
                       fields_.county_received.empty();
  if (emptied && abandoned_) {
    RestoreAbandonedContact();
    return;
  }
  // Three empty texts are not worth keeping. With nothing to restore either, the code below still
  // clears what is displayed about the call.
  if (!emptied) {
    abandoned_ = AbandonedTexts{fields_.call, fields_.code_received,
                                fields_.county_received};
  }
  fields_.call.clear();
  fields_.code_received.clear();
  fields_.county_received.clear();
  information_.clear();
  previous_contact_.clear();
  partial_calls_.clear();
  call_colour_ = CallColour::kBlack;
}

void MainWindowState::RestoreAbandonedContact() {
  // Needs abandoned_ to hold a value, which AbandonContact checks. Taking it out means the same
  // texts are restored once only.
  const AbandonedTexts texts = *std::exchange(abandoned_, std::nullopt);
  fields_.call = texts.call;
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

void MainWindowState::ChoiceConfirmed() { focus_request_ = Focus::kCall; }

void MainWindowState::ControlTypeConfirmed() {
  const int type = fields_.control_type;
  // Every other choice, including -1 for none, goes straight to the call.
  focus_request_ = (type == kControlFix || type == kControlStafeta)
                       ? Focus::kCodeSent
                       : Focus::kCall;
}

void MainWindowState::AutoCountyChosen() { focus_request_ = Focus::kCall; }

// Overwrites both reports, even ones typed by hand. RigReported therefore calls it only when the
// mode really differs.
void MainWindowState::ModeEdited() {
  const char* rst = fields_.mode == "PH" ? "59" : "599";
  fields_.rst_sent = rst;
  fields_.rst_received = rst;
}

void MainWindowState::ContestDateChosen(int year, int month, int day) {
  contest_date_ = Date{year, month, day};
  contest_date_text_ = ContestDateText(year, month, day);
  CheckCallAgain();
}

void MainWindowState::RigReported(std::optional<std::int64_t> hertz,
                                  std::optional<std::string> rig_mode) {
  if (const auto qrg = hertz ? QrgOfFrequency(*hertz) : std::nullopt;
      qrg && *qrg != fields_.frequency) {
    fields_.frequency = *qrg;
  }
  if (const auto mode = rig_mode ? EntryModeOfRigMode(*rig_mode) : std::nullopt;
      mode && *mode != fields_.mode) {
    fields_.mode = *mode;
    ModeEdited();
  }
}

// The lists follow changes at the rig, not its state: a band or mode chosen by hand stays until
// the rig's own value changes. A lost connection keeps the last values, so its return with the
// same ones overrides nothing.
void MainWindowState::RigPolled(const std::optional<RigReading>& reading) {
  if (!reading) {
    rig_line_ = "Rig: fara legatura";
    return;
  }
  // Whole tenths of a kilohertz, the rest cut off: 7012345 Hz gives 70123, shown as 7012.3 kHz.
  const std::int64_t tenths = reading->hertz / 100;
  rig_line_ = "Rig: " + std::to_string(tenths / 10) + "." +
              std::to_string(tenths % 10) + " kHz " + reading->mode;
  const RigListValues values{QrgOfFrequency(reading->hertz),
                             EntryModeOfRigMode(reading->mode)};
  const bool first = !rig_followed_;
  RigReported(first || values.frequency != rig_followed_->frequency
                  ? std::optional(reading->hertz)
                  : std::nullopt,
              first || values.mode != rig_followed_->mode
                  ? std::optional(reading->mode)
                  : std::nullopt);
  rig_followed_ = values;
}

MainWindowState::PaddedCounties MainWindowState::PadCounties() const {
  return {PadSpaceRight(fields_.county_sent, 3),
          PadSpaceRight(fields_.county_received, 3)};
}

bool MainWindowState::ContactReady() {
  // Padding comes first, because the comparison with warned_incomplete_ covers the fields as
  // padded and LogQso logs the time from them.
  PadTime(fields_);
  if (const auto problem = RefuseContact(fields_)) {
    warned_incomplete_.reset();
    Refuse(problem->message);
    focus_request_ = problem->focus;
    return false;
  }
  // Operators sometimes must log what they could copy: the second Enter on
  // the same contact logs it as it is.
  if (const auto missing = MissingExchange(fields_);
      missing && warned_incomplete_ != fields_) {
    // All the fields are kept, so an edit to any of them between the two Enters brings the warning
    // again.
    warned_incomplete_ = fields_;
    Refuse("Lipseste " + *missing + ". Enter inca o data il logheaza asa.");
    return false;
  }
  warned_incomplete_.reset();
  return true;
}

void MainWindowState::LogQso() {
  if (!ContactReady()) return;
  // Once a contact is logged, an older abandoned one can no longer be brought back.
  abandoned_.reset();
  previous_contact_.clear();
  QsoEntry entry;
  entry.frequency = fields_.frequency;
  entry.mode = fields_.mode;
  entry.date_text = contest_date_text_;
  entry.hour = fields_.hour;
  entry.minute = fields_.minute;
  entry.station_callsign = station_callsign_;
  entry.rst_sent = fields_.rst_sent;
  entry.code_sent = fields_.code_sent;
  const PaddedCounties counties = PadCounties();
  entry.county_sent = counties.sent;
  entry.call = fields_.call;
  entry.rst_received = fields_.rst_received;
  entry.code_received = fields_.code_received;
  entry.county_received = counties.received;
  const std::string line = ComposeLogLine(entry);

  rows_.push_back(line);
  // An index behind the current revision is left alone here. The row is already in rows_, from
  // which a rebuild takes it.
  if (previous_contacts_revision_ == rows_revision_) {
    previous_contacts_.Add(line, rows_.size() - 1);
  }
  if (log_calls_revision_ == rows_revision_) log_calls_.Add(line);
  RefreshRateLine();
  AppendToJournal(line);
  if (broadcast_) {
    if (rows_changed_since_announced_) {
      AnnounceChangedRows();
    } else {
      broadcast_->Logged(line,
                         RecordStation{station_.contest, station_callsign_});
      TellBroadcastFailure();
    }
  }
  // Must come before the call is cleared. ContactReady has padded the hour, so it matches the form
  // HourToLog gives the duplicate checks.
  duplicate_index_.Add(fields_.call, fields_.hour);
  fields_.call.clear();
  CallEdited();
  focus_request_ = Focus::kCall;
  // Reads the received code, so it must run before that field is cleared. In a relay, a received
  // "047" becomes the next code sent; a fixed code stays.
  if (fields_.control_type == kControlSerial) {
    fields_.code_sent = NextSerialNumber(fields_.code_sent);
  } else if (fields_.control_type == kControlStafeta) {
    fields_.code_sent = fields_.code_received;
  }
  fields_.code_received.clear();

  // Runs whether or not the save succeeds. By then the row is in rows_ and the call is cleared, so
  // a failed save must not leave the old contact's county and colour on show.
  auto reset_display = [this] {
    fields_.county_received.clear();
    information_.clear();
    call_colour_ = CallColour::kBlack;
    RefreshStatusLine();
  };
  try {
    SaveWorkingLog();
  } catch (...) {
    reset_display();
    throw;
  }
  reset_display();
}

}  // namespace tavro
