// SPDX-License-Identifier: GPL-3.0-or-later
// What one contact is to the contest score: its group, points, window and
// multiplier keys, read from its row, and which contacts of a group score.

#ifndef TAVRO_LOGCORE_CONTEST_SCORE_CONTACT_H_
#define TAVRO_LOGCORE_CONTEST_SCORE_CONTACT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "logcore/contest_rules.h"
#include "logcore/country_file.h"
#include "logcore/short_key_table.h"

namespace tavro {

// Who keeps the log: a station that transmits, or a listener, whose rows
// are receptions: the station heard in the call column with the exchange
// it sent, its correspondent in the station callsign column. The station's
// category says which (IsListenerCategory), never the row.
enum class Entrant { kTransmitting, kListening };

// How the stages make the score for this entrant: the definition's, or
// for a listener without multipliers none and the points alone.
struct ScoreTerms {
  MultiplierScope multiplier_scope = MultiplierScope::kNone;
  ScoreMethod score_method = ScoreMethod::kPointsOnly;
};
ScoreTerms ScoreTermsOf(const ContestRules& rules, Entrant entrant);

// No row: the end of a group's chain, or a contact not logged yet.
inline constexpr std::uint32_t kNoScoreRow = ~std::uint32_t{0};

// At most a station key, a county or prefix key, an entity's key and the
// own county's.
inline constexpr std::size_t kMostScoreKeys = 4;
using ScoreKeys = std::array<std::optional<ShortKey>, kMostScoreKeys>;

// A contact as the score weighs it, read from its row whenever its group
// changes: nothing of it is kept. Its multipliers by the numbers
// MultiplierKeys gives them.
struct ScoredContact {
  std::uint32_t row = 0;
  std::int32_t points = 0;
  std::int64_t minute = 0;  // as ContactMinute counts it
  std::uint16_t mode = 0;
  std::uint16_t window = 0;  // of its stage, when stages have windows
  std::uint8_t band = 0;
  std::uint8_t stage = 0;
  std::uint8_t key_count = 0;
  bool scores = false;
  std::array<std::uint32_t, kMostScoreKeys> keys{};
  // A listener's: the correspondent's number among the multiplier keys.
  std::uint32_t correspondent = 0;
};
using ScoreGroup = std::vector<ScoredContact>;  // by minute, then by row

// A contact that scores, as read: what it scores, the group it belongs
// to, and the keys its numbers stand for.
struct ScoreMember {
  ScoredContact scored;
  ShortKey group;
  ScoreKeys keys;
  // A listener's reception only: the station answering the one heard.
  std::optional<std::string_view> correspondent;
};

// What a row is to the score.
struct ScoreReading {
  std::optional<ScoreMember> member;
  bool outside_stages = false;
};

// The definition as it judges one contact at a time, for one entrant.
// `countries` tells entities and continents, for the rules that need them;
// without it only Romanian calls are known by their prefix.
class ContactScoring {
 public:
  ContactScoring(ContestRules rules,
                 std::shared_ptr<const CountryFile> countries, Entrant entrant);

  const ContestRules& rules() const { return rules_; }
  Entrant entrant() const { return entrant_; }
  bool listening() const { return entrant_ == Entrant::kListening; }

  ScoreReading Read(std::string_view row, std::uint32_t number) const;
  // The contact within `stage` as a member of its group, not numbered;
  // nothing when it cannot score: a mode or band the definition does not
  // score, a call too long, a reception without its correspondent.
  std::optional<ScoreMember> MemberOf(const ContestContact& contact,
                                      std::size_t stage) const;

  // Marks which contacts of the group score, by the duplicate scope.
  void MarkValid(ScoreGroup& group) const;
  // Whether a valid contact leaves `later`, of the same group, a duplicate.
  bool Excludes(const ScoredContact& earlier, const ScoredContact& later) const;

  // What a county code is to the definition, as score_keys' bits; 0 for
  // a code it does not name.
  std::uint8_t CountyKind(std::string_view code) const;

 private:
  std::optional<ShortKey> GroupKeyOf(std::string_view call,
                                     std::size_t stage) const;
  // The multiplier keys the contact with `other` brings, into `keys`; `own`
  // is the county sent, in capitals.
  void AddKeys(const ContestContact& contact, const ContestStation& other,
               std::string_view own, ScoreKeys& keys) const;

  ContestRules rules_;
  std::shared_ptr<const CountryFile> countries_;
  Entrant entrant_;
  // Per county code: kCounty, kMultiplier, kStationCounty.
  ShortKeyTable<std::uint8_t> county_kinds_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_SCORE_CONTACT_H_
