// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_PROGRAM_CONTACT_H_
#define TAVRO_LIFECYCLE_PROGRAM_CONTACT_H_

// A contact that another program (WSJT-X, fldigi) logged or holds, put in
// the terms of the entry fields, so that it is checked and logged as a
// typed one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lifecycle/entry_fields.h"
#include "logcore/contest_rules.h"

namespace tavro {

struct ProgramContact {
  std::string call;
  std::optional<std::int64_t> hertz;  // nothing: the QRG list's value stays
  std::string mode;                   // the program's own name of it
  std::optional<std::string> hour;    // two digits; nothing: the field's
  std::optional<std::string> minute;
  std::string rst_sent;  // empty: the field's stays
  std::string rst_received;
  // As the other station gave it: a serial or code, a county, or both,
  // and maybe a report before them ("599 015 BV").
  std::string exchange_received;
};

// The mode list's value for a program's mode: "CW", "PH" for the voice
// modes, "RY" for RTTY and "DG" for every other digital mode.
std::string EntryModeOfProgramMode(std::string_view mode);

// The fields a contact is logged with: those of the contact in `fields`,
// its frequency on a band in force of `contest` (null: none chosen), the
// rest (code and county sent, a band the program does not say) as they are.
void PutProgramContact(const ProgramContact& contact,
                       const ContestRules* contest, EntryFields& fields);

// Why a call is no callsign ("", "CQ", "YO9/", a space inside), in the
// operator's words; nothing for one that may be.
std::optional<std::string> CallsignProblem(std::string_view call);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_PROGRAM_CONTACT_H_
