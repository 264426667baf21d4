// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CONTEST_SCORE_H_
#define TAVRO_LOGCORE_CONTEST_SCORE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/contest_rules.h"
#include "logcore/contest_score_contact.h"
#include "logcore/contest_score_keys.h"
#include "logcore/country_file.h"
#include "logcore/score_groups.h"
#include "logcore/score_tallies.h"

namespace tavro {

// The score of the log under a contest definition, kept up with every
// change of the rows. Its answers always equal a rescore of the rows as
// they stand: the contacts of one station in one stage (of one station over
// the contest, when duplicates count over the contest) form a group, and a
// change takes the group's share out, changes the group and puts its new
// share in, so an appended contact costs what its few group mates cost, read
// again from their rows. A changed range costs its rows, and a range that
// grows or shrinks also moves the row numbers kept, as the log moves the
// rows.
//
// Of the contacts with the same duplicate key the earliest by time, then by
// row order, scores; the later ones are duplicates and score nothing. Rows
// that are not log lines, rows in a mode the definition does not score and
// rows outside every stage score nothing.
//
// A listener's receptions score by the definition's [SWL]: the duplicate
// key is the station heard and its correspondent under the contest's
// scope, a reception without a correspondent scores nothing, and all the
// receptions of one heard station form one group over the contest, so that
// only the earliest `most_per_station` valid ones count. Without
// multipliers for listeners the score is the sum of their points.
class ContestScore : public ContactLogView {
 public:
  // `countries` tells entities and continents, for the rules that need
  // them; without it only Romanian calls are known by their prefix.
  explicit ContestScore(ContestRules rules,
                        std::shared_ptr<const CountryFile> countries = {},
                        Entrant entrant = Entrant::kTransmitting);

  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

  const ContestRules& rules() const { return scoring_.rules(); }
  Entrant entrant() const { return scoring_.entrant(); }

  const StageScore& stage_score(std::size_t stage) const {
    return tallies_.stages()[stage];
  }
  // The score the stages make together, as CLAIMED-SCORE.
  std::int64_t TotalScore() const { return tallies_.TotalScore(); }
  // The distinct multipliers of the whole contest, every stage's and
  // band's counted apart.
  std::int64_t total_multipliers() const {
    return tallies_.total_multipliers();
  }
  // Stages with at least one valid contact.
  int stages_worked() const { return tallies_.stages_worked(); }
  // Contacts of the log whose time no stage holds.
  std::size_t outside_count() const { return outside_count_; }

  // What a contact being typed (read from the line its fields make) would
  // be, were it logged now after every row. All false when it cannot be
  // scored: a mode the definition does not score, a call too long.
  struct TypedCheck {
    bool outside_stages = false;
    bool duplicate = false;
    // A listener's valid reception of a station already heard as many
    // times as the definition counts.
    bool over_station_limit = false;
    // It would bring a multiplier its stage (or band) does not have yet:
    // a county, a foreign prefix or a station of a named county.
    bool new_multiplier = false;
    // For a duplicate: the row of the latest contact that makes it one.
    std::optional<std::size_t> earlier_row;
  };
  TypedCheck Check(const ContestContact& typed) const;

  // Times are minutes as ContactMinute counts them.

  // The line under the entry fields, for the stage of the given time:
  //   "Etapa 2: 31 QSO, 84 p x 23 = 1932; total 3710"
  // with the stage's own points and multipliers whatever way the stages
  // combine; without multipliers "Etapa 2: 31 QSO, 62 p; total 124"; and
  // outside every stage "In afara etapelor; total 3710".
  std::string ScoreLine(std::int64_t minute) const;

  // The multiplier counties not yet worked in the stage of the given time
  // (and the band, when multipliers count per band), in the definition's
  // order. The own county is left out when it brings no multiplier, and so
  // is a county whose stations count in its place.
  std::vector<std::string> MissingCounties(std::int64_t minute,
                                           std::string_view band,
                                           std::string_view own_county) const;

 private:
  // Every row read, chained into its group and counted.
  void ReadEveryRow(const LogRows& rows);
  // The group whose latest row is `last`, each row's text as it stands,
  // or as it stood before `change` when one is given.
  ScoreGroup GroupFrom(std::uint32_t last, const LogRows& rows,
                       const RowChange* change) const;
  // Takes the valid contacts' share out of (`sign` -1), or puts it into
  // (+1), the tallies.
  void Count(ScoreGroup group, int sign);

  ContactScoring scoring_;
  MultiplierKeys keys_;
  const LogRows* rows_ = nullptr;
  ScoreGroups groups_;
  ScoreTallies tallies_;
  std::size_t outside_count_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_SCORE_H_
