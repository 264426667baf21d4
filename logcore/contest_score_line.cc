// SPDX-License-Identifier: GPL-3.0-or-later
// The contest score's totals as the operator reads them: the score the
// stages make together, the line under the entry fields and the counties
// still missing.

#include <algorithm>

#include "logcore/band_table.h"
#include "logcore/capitals.h"
#include "logcore/contest_score.h"
#include "logcore/contest_score_keys.h"

namespace tavro {

using score_keys::kCountyKey;
using score_keys::kStationCounty;
using score_keys::TaggedKey;

int ContestScore::stages_worked() const {
  return int(std::count_if(stages_.begin(), stages_.end(),
                           [](const StageScore& s) { return s.qsos > 0; }));
}

std::int64_t ContestScore::TotalScore() const {
  std::int64_t points = 0, products = 0;
  for (const StageScore& stage : stages_) {
    points += stage.points;
    products += stage.points * stage.multipliers;
  }
  switch (score_method_) {
    case ScoreMethod::kSumOfStageProducts:
      return products;
    case ScoreMethod::kPointsTimesMultiplierSum:
      return points * total_multipliers_;
    case ScoreMethod::kPointsTimesStagesWorked:
      return points * stages_worked();
    case ScoreMethod::kPointsOnly:
      return points;
    case ScoreMethod::kProductsTimesStagesWorked:
      return products * stages_worked();
  }
  return points;
}

std::string ContestScore::ScoreLine(std::int64_t minute) const {
  if (listening() && !rules_.listener) {
    return "Regulamentul nu puncteaza receptiile (SWL)";
  }
  // The total in the contest's own terms, so that the operator can follow
  // the arithmetic the committee will do.
  std::int64_t points = 0, products = 0;
  for (const StageScore& stage : stages_) {
    points += stage.points;
    products += stage.points * stage.multipliers;
  }
  const std::string score = std::to_string(TotalScore());
  const std::string worked = std::to_string(stages_worked());
  std::string total = "total ";
  switch (score_method_) {
    case ScoreMethod::kSumOfStageProducts:
    case ScoreMethod::kPointsOnly:
      total += score;
      break;
    case ScoreMethod::kPointsTimesMultiplierSum:
      total += std::to_string(points) + " p x " +
               std::to_string(total_multipliers_) + " = " + score;
      break;
    case ScoreMethod::kPointsTimesStagesWorked:
      total += std::to_string(points) + " p x " + worked + " etape = " + score;
      break;
    case ScoreMethod::kProductsTimesStagesWorked:
      total += std::to_string(products) + " x " + worked + " etape = " + score;
      break;
  }
  const auto stage = StageOf(rules_, minute);
  if (!stage) return "In afara etapelor; " + total;
  const StageScore& stage_score = stages_[*stage];
  std::string line = "Etapa " + std::to_string(*stage + 1) + ": " +
                     std::to_string(stage_score.qsos) +
                     (!listening()            ? " QSO, "
                      : stage_score.qsos == 1 ? " receptie, "
                                              : " receptii, ") +
                     std::to_string(stage_score.points) + " p";
  const bool stage_multipliers = multiplier_scope_ != MultiplierScope::kNone &&
                                 multiplier_scope_ != MultiplierScope::kContest;
  if (stage_multipliers) {
    line += " x " + std::to_string(stage_score.multipliers);
    if (score_method_ != ScoreMethod::kPointsTimesMultiplierSum) {
      line +=
          " = " + std::to_string(stage_score.points * stage_score.multipliers);
    }
  }
  return line + "; " + total;
}

std::vector<std::string> ContestScore::MissingCounties(
    std::int64_t minute, std::string_view band,
    std::string_view own_county) const {
  std::vector<std::string> missing;
  if (multiplier_scope_ == MultiplierScope::kNone) return missing;
  const auto stage = StageOf(rules_, minute);
  const std::size_t band_index = BandIndex(band);
  const bool per_band = multiplier_scope_ == MultiplierScope::kBand;
  if (!stage || (per_band && band_index == kBandTable.size())) return missing;
  const auto& counts =
      multiplier_counts_[UnitOf(*stage, per_band ? band_index : 0)];
  const std::string own = Capitals(own_county);
  for (const std::string& code : rules_.multiplier_counties) {
    const std::uint8_t kind = *county_kinds_.Find(ShortKey(code));
    if ((kind & kStationCounty) && !rules_.station_county_counts_too) continue;
    if (code == own && rules_.own_county == OwnCounty::kNotCounted &&
        !listening()) {
      continue;
    }
    const std::uint32_t* count = counts.Find(TaggedKey(kCountyKey, code));
    if (!count || *count == 0) missing.push_back(code);
  }
  return missing;
}

}  // namespace tavro
