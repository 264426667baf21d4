// SPDX-License-Identifier: GPL-3.0-or-later

// The contact typed in the fields: checked before it is logged, and the
// fields made ready for the next one.

#include "lifecycle/contact_check.h"
#include "lifecycle/entry_form.h"
#include "logcore/log_line.h"
#include "logcore/serial_number.h"

namespace tavro {

bool EntryForm::ContactReady() {
  EntryFields& fields = contact_.fields;
  PadTime(fields);
  const ContestScore* score = log_.contest.score();
  auto problem = RefuseContact(fields, score ? &score->rules() : nullptr);
  if (!problem) problem = RefuseCall(fields);
  if (problem) {
    warned_contact_.reset();
    Refuse(problem->message);
    focus_request_ = problem->focus;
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
    Refuse(text + "Enter inca o data il logheaza asa.");
    if (focus) focus_request_ = focus;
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
  focus_request_ = Focus::kCall;
  if (listener()) {
    // The next reception's correspondent sends an exchange of its own.
    fields.rst_sent.clear();
    fields.code_sent.clear();
    fields.county_sent.clear();
    fields.code_received.clear();
    call_check_.Clear();
    return;
  }
  fields.code_sent = CodeSentAfter(fields);
  if (fields.control_type == kControlSerial) own_serial_ = fields.code_sent;
  fields.code_received.clear();
  call_check_.Clear();
}

std::string CodeSentAfter(const EntryFields& logged) {
  if (logged.control_type == kControlSerial) {
    return NextSerialNumber(logged.code_sent);
  }
  if (logged.control_type == kControlStafeta) return logged.code_received;
  return logged.code_sent;
}

}  // namespace tavro
