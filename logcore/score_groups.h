// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_SCORE_GROUPS_H_
#define TAVRO_LOGCORE_SCORE_GROUPS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/contest_score_contact.h"
#include "logcore/short_key_table.h"

namespace tavro {

// Which rows make each group of the score. The rows of a group are chained
// through their numbers, as the previous-contact index chains a call's: a
// million scored contacts take a number each, not a copy of what they
// score.
class ScoreGroups {
 public:
  // No groups, room for `rows` rows none of which is chained.
  void Start(std::size_t rows);
  // No groups and no rows: shorter than any log, so that the next change
  // makes the score read every row again.
  void Forget();
  // How many rows the chains were last given.
  std::size_t rows() const { return earlier_in_group_.size(); }

  // The latest row of the group `key`, or kNoScoreRow.
  std::uint32_t LastOf(const ShortKey& key) const;
  // The row before `row` in its group, or kNoScoreRow.
  std::uint32_t EarlierThan(std::uint32_t row) const {
    return earlier_in_group_[row];
  }
  // Calls `f` with the latest row of every group, the table packed first.
  template <typename F>
  void ForEachGroup(F&& f) {
    last_row_of_group_.Fit();
    last_row_of_group_.ForEachValue([&](std::uint32_t last) {
      if (last != kNoScoreRow) f(last);
    });
  }

  // Row `row` joins or leaves the chain of the group `key`, in its place by
  // number.
  void Link(std::uint32_t row, const ShortKey& key);
  void Unlink(std::uint32_t row, const ShortKey& key);
  // The numbers of the rows after a change that added or took away rows.
  void Renumber(const RowChange& change);

 private:
  // The latest row of each group; kNoScoreRow once no row holds the group.
  ShortKeyTable<std::uint32_t> last_row_of_group_;
  // For each row, the row before it in its group, or kNoScoreRow.
  std::vector<std::uint32_t> earlier_in_group_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_SCORE_GROUPS_H_
