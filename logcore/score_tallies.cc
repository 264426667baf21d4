// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/score_tallies.h"

#include <algorithm>

#include "logcore/band_table.h"

namespace tavro {

void ScoreTallies::Reset(std::size_t stages) {
  stages_.assign(stages, StageScore());
  std::size_t units = 0;
  switch (terms_.multiplier_scope) {
    // No tables at all: Holds takes the empty vector to mean that nothing is counted.
    case MultiplierScope::kNone:
      break;
    case MultiplierScope::kStage:
      units = stages;
      break;
    case MultiplierScope::kBand:
      units = stages * kBandTable.size();
      break;
    case MultiplierScope::kContest:
      units = 1;
      break;
  }
  multiplier_counts_.assign(units, ShortKeyTable<std::uint32_t>());
  total_multipliers_ = 0;
}

std::size_t ScoreTallies::UnitOf(std::size_t stage, std::size_t band) const {
  switch (terms_.multiplier_scope) {
    case MultiplierScope::kBand:
      // Stages lie one after another, each with a run of bands; the index must stay within the
      // units Reset made for the same scope.
      return stage * kBandTable.size() + band;
    case MultiplierScope::kContest:
      return 0;
    default:
      return stage;
  }
}

void ScoreTallies::Count(const ScoredContact& contact, int sign,
                         const MultiplierKeys& keys) {
  // A contact has to be counted out with the same stage, band, points and keys it was counted in
  // with, or the tallies drift apart from the log.
  StageScore& stage = stages_[contact.stage];
  stage.qsos += sign;
  stage.points += sign * contact.points;
  // Without a multiplier scope there is no table to index, so a contact may carry keys only when a
  // scope is in force.
  if (contact.key_count == 0) return;
  auto& counts = multiplier_counts_[UnitOf(contact.stage, contact.band)];
  // Multipliers of the whole contest belong to no stage.
  const int stage_share =
      terms_.multiplier_scope == MultiplierScope::kContest ? 0 : 1;
  for (std::size_t i = 0; i < contact.key_count; ++i) {
    std::uint32_t& count = counts[keys.key(contact.keys[i])];
    // Only the first holder of a key adds a multiplier and only the last one leaving takes it
    // away: two contacts with one key move the count 0, 1, 2 and the multipliers 0, 1, 1. The sign
    // is tested first so that the count changes in one direction per call.
    if (sign > 0 && count++ == 0) {
      stage.multipliers += stage_share;
      ++total_multipliers_;
    }
    if (sign < 0 && --count == 0) {
      stage.multipliers -= stage_share;
      --total_multipliers_;
    }
  }
}

bool ScoreTallies::Holds(std::size_t stage, std::size_t band,
                         const ShortKey& key) const {
  if (multiplier_counts_.empty()) return false;
  const std::uint32_t* count =
      multiplier_counts_[UnitOf(stage, band)].Find(key);
  // A key stays in the table with a count of zero after its last contact is taken out, so finding
  // it is not enough.
  return count && *count > 0;
}

int ScoreTallies::stages_worked() const {
  return int(std::count_if(stages_.begin(), stages_.end(),
                           [](const StageScore& s) { return s.qsos > 0; }));
}

ScoreTallies::Sums ScoreTallies::Summed() const {
  Sums sums;
  for (const StageScore& stage : stages_) {
    sums.points += stage.points;
    // Each stage is multiplied before adding: 10 points with 2 multipliers and 20 with 3 make 80,
    // not 30 times 5. With multipliers of the whole contest, the stages' own stay zero and so do
    // the products.
    sums.products += stage.points * stage.multipliers;
  }
  return sums;
}

std::int64_t ScoreTallies::TotalScore() const {
  const Sums sums = Summed();
  // For those two stages, both worked, the methods give in order 80, 150, 60, 30 and 160.
  switch (terms_.score_method) {
    case ScoreMethod::kSumOfStageProducts:
      return sums.products;
    case ScoreMethod::kPointsTimesMultiplierSum:
      return sums.points * total_multipliers_;
    case ScoreMethod::kPointsTimesStagesWorked:
      return sums.points * stages_worked();
    case ScoreMethod::kPointsOnly:
      return sums.points;
    case ScoreMethod::kProductsTimesStagesWorked:
      return sums.products * stages_worked();
  }
  return sums.points;
}

}  // namespace tavro
