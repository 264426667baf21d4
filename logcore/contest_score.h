// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CONTEST_SCORE_H_
#define TAVRO_LOGCORE_CONTEST_SCORE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/contest_rules.h"
#include "logcore/country_file.h"
#include "logcore/short_key_table.h"

namespace tavro {

// Who keeps the log: a station that transmits, or a listener, whose rows
// are receptions: the station heard in the call column with the exchange
// it sent, its correspondent in the station callsign column. The station's
// category says which (IsListenerCategory), never the row.
enum class Entrant { kTransmitting, kListening };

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

  const ContestRules& rules() const { return rules_; }
  Entrant entrant() const { return entrant_; }

  struct StageScore {
    int qsos = 0;  // valid contacts: duplicates left out
    std::int64_t points = 0;
    int multipliers = 0;
  };
  const StageScore& stage_score(std::size_t stage) const {
    return stages_[stage];
  }
  // The score the stages make together, as CLAIMED-SCORE.
  std::int64_t TotalScore() const;
  // The distinct multipliers of the whole contest, every stage's and
  // band's counted apart.
  std::int64_t total_multipliers() const { return total_multipliers_; }
  // Stages with at least one valid contact.
  int stages_worked() const;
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
  static constexpr std::uint32_t kNoRow = ~std::uint32_t{0};
  // At most a station key, a county or prefix key, an entity's key and
  // the own county's.
  static constexpr std::size_t kMostKeys = 4;
  using Keys = std::array<std::optional<ShortKey>, kMostKeys>;

  // A contact as the score weighs it, read from its row whenever its group
  // changes: nothing of it is kept. Its multipliers by the numbers
  // `key_numbers_` gives them.
  struct Scored {
    std::uint32_t row = 0;
    std::int32_t points = 0;
    std::int64_t minute = 0;  // as ContactMinute counts it
    std::uint16_t mode = 0;
    std::uint16_t window = 0;  // of its stage, when stages have windows
    std::uint8_t band = 0;
    std::uint8_t stage = 0;
    std::uint8_t key_count = 0;
    bool scores = false;
    std::array<std::uint32_t, kMostKeys> keys{};
    // A listener's: the correspondent's number among `key_numbers_`.
    std::uint32_t correspondent = 0;
  };
  using Group = std::vector<Scored>;  // by minute, then by row

  // A row that scores, as read: its contact, the group it belongs to, and
  // the keys its numbers stand for.
  struct Member {
    Scored scored;
    ShortKey group;
    Keys keys;
    std::string_view correspondent;
  };
  // What a row is to the score.
  struct RowReading {
    std::optional<Member> member;
    bool outside_stages = false;
  };
  RowReading Read(std::string_view row, std::uint32_t number) const;
  // Every row read, chained into its group and counted.
  void ReadEveryRow(const LogRows& rows);
  std::optional<Scored> ScoredOf(const ContestContact& contact,
                                 std::size_t stage, Keys& keys) const;
  // The member's keys numbered, a key new to the log numbered first.
  void Number(const Member& member);
  // The member as a group holds it, by the numbers its keys have.
  Scored Numbered(const Member& member) const;
  std::uint32_t KeyNumber(const ShortKey& key);
  std::optional<ShortKey> GroupKeyOf(std::string_view call,
                                     std::size_t stage) const;
  std::size_t UnitOf(std::size_t stage, std::size_t band) const;

  // The group whose latest row is `last`, each row's text as it stands,
  // or as it stood before `change` when one is given.
  Group GroupFrom(std::uint32_t last, const LogRows& rows,
                  const RowChange* change) const;
  // Row `row` joins or leaves the chain of the group `key`, in its place by
  // number.
  void Link(std::uint32_t row, const ShortKey& key);
  void Unlink(std::uint32_t row, const ShortKey& key);
  // The numbers of the rows after a change that added or took away rows.
  void Renumber(const RowChange& change);
  // Takes the valid contacts' share out of, or puts it into, the totals.
  void Withdraw(Group group);
  void Deposit(Group group);
  void Count(const Scored& contact, int sign);
  // Marks which contacts score, by the duplicate scope.
  void MarkValid(Group& group) const;
  // Whether a valid contact leaves `later`, of the same group, a duplicate.
  bool Excludes(const Scored& earlier, const Scored& later) const;
  bool listening() const { return entrant_ == Entrant::kListening; }

  ContestRules rules_;
  std::shared_ptr<const CountryFile> countries_;
  Entrant entrant_;
  // The definition's, or for a listener without multipliers none and the
  // points alone.
  MultiplierScope multiplier_scope_;
  ScoreMethod score_method_;
  // Per county code: kCounty, kMultiplier, kStationCounty.
  ShortKeyTable<std::uint8_t> county_kinds_;
  // Every multiplier key seen, numbered from 1.
  ShortKeyTable<std::uint32_t> key_numbers_;
  std::vector<ShortKey> numbered_keys_;

  const LogRows* rows_ = nullptr;
  // The contacts of a group are chained through their rows, as the
  // previous-contact index chains a call's: a million scored contacts take
  // a number each, not a copy of what they score.
  // The latest row of each group; kNoRow once no row holds the group.
  ShortKeyTable<std::uint32_t> last_row_of_group_;
  // For each row, the row before it in its group, or kNoRow.
  std::vector<std::uint32_t> earlier_in_group_;
  std::vector<StageScore> stages_;
  // Per stage, per stage and band or for the contest: how many valid
  // contacts hold each multiplier key.
  std::vector<ShortKeyTable<std::uint32_t>> multiplier_counts_;
  std::int64_t total_multipliers_ = 0;
  std::size_t outside_count_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_SCORE_H_
