// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_score_line.h"

#include "logcore/band_table.h"
#include "logcore/capitals.h"
#include "logcore/contest_score_keys.h"

namespace tavro {

using score_keys::kCountyKey;
using score_keys::kStationCounty;
using score_keys::TaggedKey;

std::string ScoreLineOf(const ContactScoring& scoring,
                        const ScoreTallies& tallies, std::int64_t minute) {
  const ContestRules& rules = scoring.rules();
  const bool listening = scoring.listening();
  // A listener under a definition without listener rules gets this sentence in place of any
  // figures.
  if (listening && !rules.listener) {
    return "Regulamentul nu puncteaza receptiile (SWL)";
  }
  // The total in the contest's own terms, so that the operator can follow
  // the arithmetic the committee will do.
  const ScoreTallies::Sums sums = tallies.Summed();
  const ScoreTerms& terms = tallies.terms();
  const std::string score = std::to_string(tallies.TotalScore());
  const std::string worked = std::to_string(tallies.stages_worked());
  std::string total = "total ";
  // The total spells out the factors its method uses: 120 points over 3 stages worked reads "total
  // 120 p x 3 etape = 360". The result comes from TotalScore and is not recomputed here.
  switch (terms.score_method) {
    case ScoreMethod::kSumOfStageProducts:
    case ScoreMethod::kPointsOnly:
      total += score;
      break;
    case ScoreMethod::kPointsTimesMultiplierSum:
      total += std::to_string(sums.points) + " p x " +
               std::to_string(tallies.total_multipliers()) + " = " + score;
      break;
    case ScoreMethod::kPointsTimesStagesWorked:
      total +=
          std::to_string(sums.points) + " p x " + worked + " etape = " + score;
      break;
    case ScoreMethod::kProductsTimesStagesWorked:
      total +=
          std::to_string(sums.products) + " x " + worked + " etape = " + score;
      break;
  }
  const auto stage = StageOf(rules, minute);
  // Between stages the operator still sees the total.
  if (!stage) return "In afara etapelor; " + total;
  const StageScore& stage_score = tallies.stages()[*stage];
  // Stages are indexed from 0 and shown from 1. A listener's count takes the singular only at
  // exactly 1; 0 takes the plural.
  std::string line = "Etapa " + std::to_string(*stage + 1) + ": " +
                     std::to_string(stage_score.qsos) +
                     (!listening              ? " QSO, "
                      : stage_score.qsos == 1 ? " receptie, "
                                              : " receptii, ") +
                     std::to_string(stage_score.points) + " p";
  // Multipliers counted over the whole contest belong to no single stage, so they appear in the
  // total alone.
  const bool stage_multipliers =
      terms.multiplier_scope != MultiplierScope::kNone &&
      terms.multiplier_scope != MultiplierScope::kContest;
  if (stage_multipliers) {
    line += " x " + std::to_string(stage_score.multipliers);
    // Under kPointsTimesMultiplierSum the stage products do not add up to the total: 10 x 2 and 20
    // x 3 make 80, but 30 x 5 is 150. The product is therefore left out. Otherwise a stage reads
    // like "Etapa 2: 12 QSO, 48 p x 5 = 240".
    if (terms.score_method != ScoreMethod::kPointsTimesMultiplierSum) {
      line +=
          " = " + std::to_string(stage_score.points * stage_score.multipliers);
    }
  }
  return line + "; " + total;
}

// Lists the codes in the definition's order, leaving out those AddKeys would not credit as
// counties, so that the list can be worked empty.
std::vector<std::string> MissingCountiesOf(const ContactScoring& scoring,
                                           const ScoreTallies& tallies,
                                           std::int64_t minute,
                                           std::string_view band,
                                           std::string_view own_county) {
  std::vector<std::string> missing;
  const MultiplierScope scope = tallies.terms().multiplier_scope;
  if (scope == MultiplierScope::kNone) return missing;
  const ContestRules& rules = scoring.rules();
  const auto stage = StageOf(rules, minute);
  const std::size_t band_index = BandIndex(band);
  const bool per_band = scope == MultiplierScope::kBand;
  // An unknown band matters only when multipliers count per band; in the other scopes the band is
  // ignored.
  if (!stage || (per_band && band_index == kBandTable.size())) return missing;
  const std::string own = Capitals(own_county);
  for (const std::string& code : rules.multipliers.counties) {
    const std::uint8_t kind = scoring.CountyKind(code);
    // Working such a county brings the station's key in place of the county's, so it would stay on
    // the list after being worked.
    if ((kind & kStationCounty) && !rules.multipliers.station_county_counts_too)
      continue;
    if (code == own && rules.multipliers.own_county == OwnCounty::kNotCounted &&
        !scoring.listening()) {
      continue;
    }
    // Outside the band scope the band slot is 0. The key has to be built just as AddKeys builds
    // it, or a worked county would not be found.
    if (!tallies.Holds(*stage, per_band ? band_index : 0,
                       TaggedKey(kCountyKey, code))) {
      missing.push_back(code);
    }
  }
  return missing;
}

}  // namespace tavro
