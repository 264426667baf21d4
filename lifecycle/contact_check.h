// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_CONTACT_CHECK_H_
#define TAVRO_LIFECYCLE_CONTACT_CHECK_H_

// What a contact must hold before it is logged. A log line has fixed
// columns: a band or mode outside the lists, or a time of other than four
// digits, would shift every column after it in the log and in the exports.

#include <optional>
#include <string>
#include <string_view>

#include "lifecycle/entry_fields.h"

namespace tavro {

// Why a contact is not logged as it stands, and the field to mend.
struct ContactProblem {
  std::string message;
  Focus focus;
};

// An hour or minute without the blanks around it, and of one digit with its
// leading zero (7 becomes 07).
std::string PaddedTimePart(std::string_view text);
void PadTime(EntryFields& fields);

// A band, mode, hour or minute that cannot be logged; the first found.
std::optional<ContactProblem> RefuseContact(const EntryFields& fields);

// The parts of the exchange received that are empty, in the operator's
// words ("Cod receptionat", ...), or nothing when both are there.
std::optional<std::string> MissingExchange(const EntryFields& fields);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTACT_CHECK_H_
