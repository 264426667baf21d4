// SPDX-License-Identifier: GPL-3.0-or-later

// The contact typed in the fields: checked before it is logged, its log
// line, and the fields made ready for the next one.

#include "lifecycle/contact_check.h"
#include "lifecycle/entry_form.h"
#include "logcore/log_line.h"
#include "logcore/serial_number.h"

namespace tavro {
namespace {

// The entry of a log line with the texts in the fields, the own call left
// empty.
QsoEntry EntryOf(const EntryFields& fields, const std::string& date_text) {
  QsoEntry entry;
  entry.frequency = fields.frequency;
  entry.mode = fields.mode;
  entry.date_text = date_text;
  // A listener's reception carries it where a contact has the own call.
  entry.station_callsign = fields.correspondent;
  entry.hour = fields.hour;
  entry.minute = fields.minute;
  entry.rst_sent = fields.rst_sent;
  entry.code_sent = fields.code_sent;
  entry.county_sent = PadSpaceRight(fields.county_sent, 3);
  entry.call = fields.call;
  entry.rst_received = fields.rst_received;
  entry.code_received = fields.code_received;
  entry.county_received = PadSpaceRight(fields.county_received, 3);
  return entry;
}

}  // namespace

EntryForm::PaddedCounties EntryForm::PadCounties() const {
  return {PadSpaceRight(fields_.county_sent, 3),
          PadSpaceRight(fields_.county_received, 3)};
}

bool EntryForm::ContactReady() {
  PadTime(fields_);
  const ContestScore* score = log_.contest.score();
  auto problem = RefuseContact(fields_, score ? &score->rules() : nullptr);
  if (!problem) problem = RefuseCall(fields_);
  if (problem) {
    warned_contact_.reset();
    Refuse(problem->message);
    focus_request_ = problem->focus;
    return false;
  }
  // Operators sometimes must log what they could copy: the second Enter on
  // the same contact logs it as it is.
  const std::vector<ContactWarning> warnings = WarnContact(
      fields_, score ? &score->rules() : nullptr, log_.contest.listener());
  if (!warnings.empty() && warned_contact_ != fields_) {
    warned_contact_ = fields_;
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

std::string EntryForm::TypedLine(std::string_view call) const {
  QsoEntry entry = EntryOf(fields_, date_text_);
  entry.hour = PaddedTimePart(fields_.hour);
  entry.minute = PaddedTimePart(fields_.minute);
  entry.call = call;
  return ComposeLogLine(entry);
}

std::string EntryForm::LogLine(const std::string& station_callsign) const {
  QsoEntry entry = EntryOf(fields_, date_text_);
  entry.station_callsign = station_callsign;
  return ComposeLogLine(entry);
}

void EntryForm::ContactLogged() {
  abandoned_.reset();
  previous_contact_.clear();
  fields_.call.clear();
  fields_.correspondent.clear();
  CallEdited();
  focus_request_ = Focus::kCall;
  if (listener()) {
    // The next reception's correspondent sends an exchange of its own.
    fields_.rst_sent.clear();
    fields_.code_sent.clear();
    fields_.county_sent.clear();
    fields_.code_received.clear();
    return;
  }
  fields_.code_sent = CodeSentAfter(fields_);
  if (fields_.control_type == kControlSerial) own_serial_ = fields_.code_sent;
  fields_.code_received.clear();
}

std::string CodeSentAfter(const EntryFields& logged) {
  if (logged.control_type == kControlSerial) {
    return NextSerialNumber(logged.code_sent);
  }
  if (logged.control_type == kControlStafeta) return logged.code_received;
  return logged.code_sent;
}

void EntryForm::ContactCleared() {
  fields_.county_received.clear();
  information_.clear();
  call_colour_ = CallColour::kBlack;
}

}  // namespace tavro
