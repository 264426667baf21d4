// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CONTEST_ALLOWS_H_
#define TAVRO_LOGCORE_CONTEST_ALLOWS_H_

#include <string_view>

#include "logcore/contest_rules.h"

namespace tavro {

// Whether a contest is worked on this band of the QRG list ("3500"): its
// Cabrillo CATEGORY-BAND names the one band (160M, 80M, 40M), or any band
// when it names ALL or none.
bool ContestAllowsBand(const ContestRules& rules, std::string_view band);

// Whether a contest is worked in this mode of the mode list ("CW", "PH"):
// its CATEGORY-MODE, when CW or SSB, names the one mode, and the
// definition scores the mode.
bool ContestAllowsMode(const ContestRules& rules, std::string_view mode);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_ALLOWS_H_
