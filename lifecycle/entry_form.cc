// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/entry_form.h"

#include <utility>

#include "logcore/band_table.h"
#include "logcore/rig_answers.h"

namespace tavro {

void EntryForm::AbandonContact() {
  EntryFields& fields = contact_.fields;
  const bool emptied = fields.call.empty() && fields.correspondent.empty() &&
                       fields.code_received.empty() &&
                       fields.county_received.empty();
  // The next key is always the start of a call: a cursor left in another
  // field would shift every key of the next contact by one field.
  prompt_.RequestFocus(Focus::kCall);
  if (!emptied || !abandoned_) {
    if (!emptied) {
      abandoned_ = AbandonedTexts{fields.call, fields.correspondent,
                                  fields.code_received, fields.county_received};
    }
    fields.call.clear();
    fields.correspondent.clear();
    fields.code_received.clear();
    fields.county_received.clear();
    call_check_.Clear();
    return;
  }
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
  const int type = contact_.fields.control_type;
  // A listener numbers nothing and relays nothing.
  if (log_.contest.listener()) {
    prompt_.RequestFocus(Focus::kCall);
    return;
  }
  if (type == kControlSerial) sent_.SerialChosen(log_.log.size());
  prompt_.RequestFocus((type == kControlFix || type == kControlStafeta)
                           ? Focus::kCodeSent
                           : Focus::kCall);
}

void EntryForm::ModeEdited() {
  EntryFields& fields = contact_.fields;
  const Mode* mode = FindMode(fields.mode);
  const std::string rst(mode ? mode->rst : "599");
  sent_.RstChosen(rst);
  fields.rst_received = rst;
  call_check_.JudgedTextEdited();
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
