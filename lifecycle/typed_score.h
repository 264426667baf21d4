// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_TYPED_SCORE_H_
#define TAVRO_LIFECYCLE_TYPED_SCORE_H_

// The score as the contact being typed sees it: for the stage of the time
// in the fields, computed from the log each time it is asked.

#include <string>
#include <vector>

#include "lifecycle/contest_choice.h"
#include "lifecycle/typed_contact.h"

namespace tavro {

// The score line for the stage of the contact's time; empty without a
// contest definition.
std::string TypedScoreLine(const ContestChoice& contest,
                           const TypedContact& contact);

// The multiplier counties not yet worked in that stage, on the contact's
// band; none without a contest definition.
std::vector<std::string> TypedMissingCounties(const ContestChoice& contest,
                                              const TypedContact& contact);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_TYPED_SCORE_H_
