// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_score_keys.h"

#include <limits>

namespace tavro {

using score_keys::kCorrespondentKey;
using score_keys::TaggedKey;

void MultiplierKeys::NumberOne(const ShortKey& key) {
  // A key new to the table starts at 0, which no numbered key has, so 0 means not numbered yet.
  std::uint32_t& number = key_numbers_[key];
  if (number == 0) {
    // Pushed before the size is read, so the first key gets 1 and key(1) finds it at index 0.
    numbered_keys_.push_back(key);
    number = std::uint32_t(numbered_keys_.size());
  }
}

void MultiplierKeys::Number(const ScoreMember& member) {
  for (const auto& key : member.keys) {
    if (key) NumberOne(*key);
  }
  if (member.correspondent) {
    NumberOne(TaggedKey(kCorrespondentKey, *member.correspondent));
  }
}

ScoredContact MultiplierKeys::Numbered(const ScoreMember& member) const {
  // A key the log never held: a correspondent not heard yet.
  constexpr std::uint32_t kNew = std::numeric_limits<std::uint32_t>::max();
  // Only looks up: a logged contact must go through Number first, or its new keys all come out as
  // the same kNew.
  auto number = [&](const ShortKey& key) {
    const std::uint32_t* found = key_numbers_.Find(key);
    return found ? *found : kNew;
  };
  ScoredContact scored = member.scored;
  for (const auto& key : member.keys) {
    // Empty slots are skipped, so the numbers fill the first key_count places.
    if (key) scored.keys[scored.key_count++] = number(*key);
  }
  if (member.correspondent) {
    scored.correspondent =
        number(TaggedKey(kCorrespondentKey, *member.correspondent));
  }
  return scored;
}

}  // namespace tavro
