// SPDX-License-Identifier: GPL-3.0-or-later
// The contest score as the operator reads it: the line under the entry
// fields and the counties still missing.

#ifndef TAVRO_LOGCORE_CONTEST_SCORE_LINE_H_
#define TAVRO_LOGCORE_CONTEST_SCORE_LINE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/contest_score_contact.h"
#include "logcore/score_tallies.h"

namespace tavro {

// The line for the stage of the given time, as ContestScore::ScoreLine
// tells it.
std::string ScoreLineOf(const ContactScoring& scoring,
                        const ScoreTallies& tallies, std::int64_t minute);

// The multiplier counties not yet worked, as
// ContestScore::MissingCounties tells them.
std::vector<std::string> MissingCountiesOf(const ContactScoring& scoring,
                                           const ScoreTallies& tallies,
                                           std::int64_t minute,
                                           std::string_view band,
                                           std::string_view own_county);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_SCORE_LINE_H_
