// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_SCORE_TALLIES_H_
#define TAVRO_LOGCORE_SCORE_TALLIES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "logcore/contest_score_contact.h"
#include "logcore/contest_score_keys.h"
#include "logcore/short_key_table.h"

namespace tavro {

// What the valid contacts of one stage make.
struct StageScore {
  int qsos = 0;  // valid contacts: duplicates left out
  std::int64_t points = 0;
  int multipliers = 0;
};

// The counts the valid contacts make, per stage and per multiplier key,
// and the score the stages make together by the terms in force.
class ScoreTallies {
 public:
  explicit ScoreTallies(ScoreTerms terms) : terms_(terms) {}

  const ScoreTerms& terms() const { return terms_; }
  // Nothing counted, for a contest of `stages` stages.
  void Reset(std::size_t stages);
  // The valid contact counted in (`sign` +1) or out (-1); `keys` tells
  // what its multipliers' numbers stand for.
  void Count(const ScoredContact& contact, int sign,
             const MultiplierKeys& keys);

  const std::vector<StageScore>& stages() const { return stages_; }
  // The distinct multipliers of the whole contest, every stage's and
  // band's counted apart.
  std::int64_t total_multipliers() const { return total_multipliers_; }
  // Stages with at least one valid contact.
  int stages_worked() const;
  // The points of every stage, and the sum of each stage's points times
  // its multipliers.
  struct Sums {
    std::int64_t points = 0;
    std::int64_t products = 0;
  };
  Sums Summed() const;
  // The score the stages make together, as CLAIMED-SCORE.
  std::int64_t TotalScore() const;

  // Whether a valid contact of the stage (and band, when multipliers count
  // per band) holds the multiplier key; false when nothing counts them.
  bool Holds(std::size_t stage, std::size_t band, const ShortKey& key) const;

 private:
  std::size_t UnitOf(std::size_t stage, std::size_t band) const;

  ScoreTerms terms_;
  std::vector<StageScore> stages_;
  // Per stage, per stage and band or for the contest: how many valid
  // contacts hold each multiplier key.
  std::vector<ShortKeyTable<std::uint32_t>> multiplier_counts_;
  std::int64_t total_multipliers_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_SCORE_TALLIES_H_
