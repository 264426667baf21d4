// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/entry_form.h"

#include <utility>

#include "logcore/band_table.h"
#include "logcore/log_line.h"
#include "logcore/rig_answers.h"

namespace tavro {

void EntryForm::CodeSentEdited() {
  EntryFields& fields = contact_.fields;
  // A listener's code sent is its correspondent's: never its own serial.
  if (listener() || fields.control_type != kControlSerial) return;
  if (fields.code_sent.empty()) fields.code_sent = "0";
  own_serial_ = fields.code_sent;
}

void EntryForm::AbandonContact() {
  EntryFields& fields = contact_.fields;
  const bool emptied = fields.call.empty() && fields.correspondent.empty() &&
                       fields.code_received.empty() &&
                       fields.county_received.empty();
  // The next key is always the start of a call: a cursor left in another
  // field would shift every key of the next contact by one field.
  focus_request_ = Focus::kCall;
  if (emptied && abandoned_) {
    RestoreAbandonedContact();
    return;
  }
  if (!emptied) {
    abandoned_ = AbandonedTexts{fields.call, fields.correspondent,
                                fields.code_received, fields.county_received};
  }
  fields.call.clear();
  fields.correspondent.clear();
  fields.code_received.clear();
  fields.county_received.clear();
  call_check_.Clear();
}

void EntryForm::RestoreAbandonedContact() {
  EntryFields& fields = contact_.fields;
  const AbandonedTexts texts = *std::exchange(abandoned_, std::nullopt);
  fields.call = texts.call;
  fields.correspondent = texts.correspondent;
  fields.code_received = texts.code_received;
  // The look-up may fill the county; the text the operator had wins, even
  // when an unreadable callbook stops the look-up.
  auto finish = [&] {
    fields.county_received = texts.county_received;
    call_check_.CallKeyReleased();
  };
  try {
    call_check_.CallEdited();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void EntryForm::ControlTypeConfirmed() {
  EntryFields& fields = contact_.fields;
  const int type = fields.control_type;
  // A listener numbers nothing and relays nothing.
  if (listener()) {
    focus_request_ = Focus::kCall;
    return;
  }
  if (type == kControlSerial) {
    // Back from a relay, the station numbers its contacts on from its own
    // serial, not from the code it relayed last; with none kept, from the
    // contacts in the log.
    fields.code_sent =
        own_serial_ ? *own_serial_
                    : PadZeroLeft(std::to_string(log_.log.size() + 1), 3);
    own_serial_ = fields.code_sent;
  }
  focus_request_ = (type == kControlFix || type == kControlStafeta)
                       ? Focus::kCodeSent
                       : Focus::kCall;
}

void EntryForm::ModeEdited() {
  EntryFields& fields = contact_.fields;
  const Mode* mode = FindMode(fields.mode);
  const std::string rst(mode ? mode->rst : "599");
  // A listener's RST sent is the correspondent's, typed when heard.
  (own_sent_ ? own_sent_->rst : fields.rst_sent) = rst;
  fields.rst_received = rst;
  call_check_.JudgedTextEdited();
}

void EntryForm::EntrantChosen(const std::string& own_county) {
  EntryFields& fields = contact_.fields;
  if (listener()) {
    if (own_sent_) return;
    own_sent_ = OwnSent{fields.rst_sent, fields.code_sent};
    fields.rst_sent.clear();
    fields.code_sent.clear();
    fields.county_sent.clear();
    return;
  }
  if (own_sent_) {
    fields.rst_sent = std::move(own_sent_->rst);
    fields.code_sent = std::move(own_sent_->code);
    own_sent_.reset();
  }
  fields.county_sent = own_county;
}

void EntryForm::DateChosen(int year, int month, int day) {
  contact_.date = ContestDate{year, month, day};
  call_check_.CheckCallAgain();
}

void EntryForm::RigReported(std::optional<std::int64_t> hertz,
                            std::optional<std::string> rig_mode) {
  EntryFields& fields = contact_.fields;
  if (const auto qrg =
          hertz ? QrgOfFrequency(*hertz, log_.contest.rules()) : std::nullopt;
      qrg && *qrg != fields.frequency) {
    fields.frequency = *qrg;
  }
  if (const auto mode = rig_mode ? EntryModeOfRigMode(*rig_mode) : std::nullopt;
      mode && *mode != fields.mode) {
    fields.mode = *mode;
    ModeEdited();
  }
}

}  // namespace tavro
