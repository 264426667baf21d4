// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/score_groups.h"

#include <algorithm>

namespace tavro {

void ScoreGroups::Start(std::size_t rows) {
  // Both members are reset together, since a last row left in the table would point into chains
  // that are gone.
  last_row_of_group_.Clear();
  earlier_in_group_.assign(rows, kNoScoreRow);
}

void ScoreGroups::Forget() {
  last_row_of_group_.Clear();
  earlier_in_group_.clear();
}

std::uint32_t ScoreGroups::LastOf(const ShortKey& key) const {
  // A group never seen and a group whose rows have all left give the same answer.
  const std::uint32_t* last = last_row_of_group_.Find(key);
  return last ? *last : kNoScoreRow;
}

void ScoreGroups::Link(std::uint32_t row, const ShortKey& key) {
  std::uint32_t* last = last_row_of_group_.Find(key);
  // A new entry is set to kNoScoreRow at once, because the table makes it zero, which would read
  // as row 0.
  if (last == nullptr) last = &(last_row_of_group_[key] = kNoScoreRow);
  if (*last == kNoScoreRow || *last < row) {
    earlier_in_group_[row] = *last;
    *last = row;
    return;
  }
  // Chains run from the highest row number down. Linking 7 into 9, 5, 2 stops at 9, whose earlier
  // row 5 is below 7; then 7 points to 5 and 9 to 7.
  std::uint32_t later = *last;
  while (earlier_in_group_[later] != kNoScoreRow &&
         earlier_in_group_[later] > row) {
    later = earlier_in_group_[later];
  }
  earlier_in_group_[row] = earlier_in_group_[later];
  earlier_in_group_[later] = row;
}

void ScoreGroups::Unlink(std::uint32_t row, const ShortKey& key) {
  // The row must be in this group's chain, as the walk below ends only on finding it. A group's
  // only row leaves kNoScoreRow behind, and the entry stays in the table.
  std::uint32_t& last = last_row_of_group_[key];
  if (last == row) {
    last = earlier_in_group_[row];
    return;
  }
  std::uint32_t later = last;
  while (earlier_in_group_[later] != row) later = earlier_in_group_[later];
  earlier_in_group_[later] = earlier_in_group_[row];
}

void ScoreGroups::Renumber(const RowChange& change) {
  const std::size_t removed = change.removed.size();
  const std::size_t moved_from = change.first + removed;
  // Removed rows must have left their chains before this, as their numbers are not mapped to
  // anything. With first 2, three removed and one inserted, slots 3 and 4 are erased and old row 5
  // becomes row 3.
  const auto place =
      earlier_in_group_.begin() +
      std::ptrdiff_t(change.first + std::min(removed, change.inserted));
  if (removed > change.inserted) {
    earlier_in_group_.erase(place,
                            place + std::ptrdiff_t(removed - change.inserted));
  } else {
    earlier_in_group_.insert(place, change.inserted - removed, kNoScoreRow);
  }
  // Rows added or taken away at the end move no other row.
  if (moved_from + change.inserted == earlier_in_group_.size() + removed) {
    return;
  }
  // The rows after the change move by as many as it added or took away;
  // unsigned arithmetic wraps back for a shrink.
  const auto shift = std::uint32_t(change.inserted - removed);
  const auto move = [&](std::uint32_t& row) {
    // kNoScoreRow is the end mark of a chain, not a number, so it must not be shifted.
    if (row != kNoScoreRow && row >= moved_from) row += shift;
  };
  for (std::uint32_t& row : earlier_in_group_) move(row);
  last_row_of_group_.ForEachValue(move);
}

}  // namespace tavro
