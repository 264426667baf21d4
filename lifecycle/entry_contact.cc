// SPDX-License-Identifier: GPL-3.0-or-later

// The contact typed in the fields: checked before it is logged, and the
// fields made ready for the next one.

#include "lifecycle/contact_check.h"
#include "lifecycle/entry_form.h"
#include "logcore/log_line.h"

namespace tavro {

bool EntryForm::ContactReady() {
  EntryFields& fields = contact_.fields;
  PadTime(fields);
  const ContestScore* score = log_.contest.score();
  auto problem = RefuseContact(fields, score ? &score->rules() : nullptr);
  if (!problem) problem = RefuseCall(fields);
  if (problem) {
    warned_contact_.reset();
    prompt_.Refuse(problem->message);
    prompt_.RequestFocus(problem->focus);
    return false;
  }
  // Operators sometimes must log what they could copy: the second Enter on
  // the same contact logs it as it is.
  const std::vector<ContactWarning> warnings = WarnContact(
      fields, score ? &score->rules() : nullptr, log_.contest.listener());
  if (!warnings.empty() && warned_contact_ != fields) {
    warned_contact_ = fields;
    std::string text;
    std::optional<Focus> focus;
    for (const ContactWarning& warning : warnings) {
      text += warning.message + ". ";
      if (!focus) focus = warning.focus;
    }
    prompt_.Refuse(text + "Enter inca o data il logheaza asa.");
    if (focus) prompt_.RequestFocus(*focus);
    return false;
  }
  warned_contact_.reset();
  return true;
}

void EntryForm::ContactLogged() {
  EntryFields& fields = contact_.fields;
  abandoned_.reset();
  fields.call.clear();
  fields.correspondent.clear();
  call_check_.CallEdited();
  prompt_.RequestFocus(Focus::kCall);
  sent_.ContactLogged();
  fields.code_received.clear();
  call_check_.Clear();
}

}  // namespace tavro
