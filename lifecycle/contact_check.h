// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_CONTACT_CHECK_H_
#define TAVRO_LIFECYCLE_CONTACT_CHECK_H_

// What a contact must hold before it is logged. A log line has fixed
// columns: a band or mode outside the lists, or a time of other than four
// digits, would shift every column after it in the log and in the exports.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lifecycle/entry_fields.h"
#include "logcore/contest_rules.h"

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
// `rules`, when a contest is chosen, names the bands and modes it is worked
// in; without, the usual lists hold.
std::optional<ContactProblem> RefuseContact(const EntryFields& fields,
                                            const ContestRules* rules);
// An empty call, or one that is not a callsign.
std::optional<ContactProblem> RefuseCall(const EntryFields& fields);

// The parts of the exchange received that are empty, in the operator's
// words ("Cod receptionat", ...), or nothing when both are there.
// A county is not missing where the contest has stations that send none.
std::optional<std::string> MissingExchange(const EntryFields& fields,
                                           const ContestRules* rules = nullptr);

// What a contact is warned of before it is logged; the operator may have
// copied it so, and Enter again logs it as it is.
struct ContactWarning {
  std::string message;
  std::optional<Focus> focus;  // the field to mend, when not the one at hand
};

// The exchange missing, a county received that is not one of the codes in
// force (the definition's, or the 42; a foreign call's prefix passes),
// and with a contest definition a band or mode it is not worked in. A
// listener's reception is complete only with its correspondent's call too.
std::vector<ContactWarning> WarnContact(const EntryFields& fields,
                                        const ContestRules* rules,
                                        bool listener = false);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTACT_CHECK_H_
