// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/typed_score.h"

#include <cstdint>
#include <optional>

#include "logcore/log_line.h"

namespace tavro {
namespace {

// The minute the contact would be logged at, as the score counts minutes.
std::optional<std::int64_t> TypedMinute(const TypedContact& contact) {
  // The contact is read back from the very line it would be logged as, so the score and the log
  // cannot disagree about its time.
  return ReadLogLine(contact.TypedLine(contact.fields.call)).minute;
}

}  // namespace

std::string TypedScoreLine(const ContestChoice& contest,
                           const TypedContact& contact) {
  const ContestScore* score = contest.score();
  const auto minute = TypedMinute(contact);
  // Both are checked before either is dereferenced; a time that gives no minute leaves the line
  // empty just as a missing contest does.
  if (!score || !minute) return std::string();
  return score->ScoreLine(*minute);
}

std::vector<std::string> TypedMissingCounties(const ContestChoice& contest,
                                              const TypedContact& contact) {
  const ContestScore* score = contest.score();
  const auto minute = TypedMinute(contact);
  // An empty list therefore doesn't prove that every county is worked.
  if (!score || !minute) return {};
  return score->MissingCounties(*minute, contact.fields.frequency,
                                contact.fields.county_sent);
}

}  // namespace tavro
