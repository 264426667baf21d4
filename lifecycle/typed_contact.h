// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_TYPED_CONTACT_H_
#define TAVRO_LIFECYCLE_TYPED_CONTACT_H_

#include <string>
#include <string_view>

#include "lifecycle/entry_fields.h"

namespace tavro {

// The date of the contest date field.
struct ContestDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The contact being typed: the texts of the entry fields and the contest
// date, and the lines they make.
struct TypedContact {
  EntryFields fields;
  ContestDate date;

  // The date as log lines carry it.
  std::string DateText() const;
  // The hour as a contact logged now gets it, so that the duplicate check
  // and the log agree on "7" and "07".
  std::string HourToLog() const;
  // The log line of the contact.
  std::string LogLine(const std::string& station_callsign) const;
  // The line the contact would be logged with, times padded as they will
  // be: what the contest's rules judge while it is typed.
  std::string TypedLine(std::string_view call) const;

  // The County sent and County received texts padded to three characters.
  struct PaddedCounties {
    std::string sent;
    std::string received;
  };
  PaddedCounties PadCounties() const;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_TYPED_CONTACT_H_
