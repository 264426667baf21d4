// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_score.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "logcore/band_table.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"

namespace tavro {
namespace {

// What a county code is to the definition, as bits.
constexpr std::uint8_t kCounty = 1;
constexpr std::uint8_t kMultiplier = 2;
constexpr std::uint8_t kStationCounty = 4;

// The first letter of a multiplier key tells its kind, so that a station,
// a county and a prefix of the same letters stay apart.
constexpr char kCountyKey = 'J';
constexpr char kStationKey = 'S';
constexpr char kPrefixKey = 'P';
constexpr char kCountryKey = 'T';
constexpr char kCorrespondentKey = 'C';

// A correspondent the log has not heard yet.
constexpr std::uint32_t kNewCorrespondent =
    std::numeric_limits<std::uint32_t>::max();

// Row orders leave this much room between rows, so that rows put in
// between rarely make the orders be handed out anew.
constexpr std::uint64_t kOrderSpacing = std::uint64_t{1} << 32;

ShortKey TaggedKey(char tag, std::string_view text) {
  ShortKey key{std::string_view(&tag, 1)};
  for (char c : text) key.Append(Capital(c));
  return key;
}

std::uint16_t ModeCode(std::string_view mode) {
  std::uint16_t code = 0;
  for (char c : mode.substr(0, 2)) code = std::uint16_t(code << 8 | Capital(c));
  return code;
}

}  // namespace

ContestScore::ContestScore(ContestRules rules,
                           std::shared_ptr<const CountryFile> countries,
                           Entrant entrant)
    : rules_(std::move(rules)),
      countries_(std::move(countries)),
      entrant_(entrant),
      multiplier_scope_(rules_.multiplier_scope),
      score_method_(rules_.score_method) {
  if (listening() && !(rules_.listener && rules_.listener->multipliers)) {
    multiplier_scope_ = MultiplierScope::kNone;
    score_method_ =
        score_method_ == ScoreMethod::kProductsTimesStagesWorked ||
                score_method_ == ScoreMethod::kPointsTimesStagesWorked
            ? ScoreMethod::kPointsTimesStagesWorked
            : ScoreMethod::kPointsOnly;
  }
  for (const std::string& code : rules_.counties) {
    county_kinds_[ShortKey(code)] |= kCounty;
  }
  for (const std::string& code : rules_.multiplier_counties) {
    county_kinds_[ShortKey(code)] |= kMultiplier;
  }
  for (const std::string& code : rules_.station_counties) {
    county_kinds_[ShortKey(code)] |= kStationCounty;
  }
  Reset({});
}

std::size_t ContestScore::UnitOf(std::size_t stage, std::size_t band) const {
  switch (multiplier_scope_) {
    case MultiplierScope::kBand:
      return stage * kBandTable.size() + band;
    case MultiplierScope::kContest:
      return 0;
    default:
      return stage;
  }
}

std::optional<ShortKey> ContestScore::GroupKeyOf(std::string_view call,
                                                 std::size_t stage) const {
  if (call.size() + 1 > kMaxShortKeySize) return std::nullopt;
  ShortKey key{std::string_view()};
  for (char c : call) key.Append(Capital(c));
  // A station's contacts form one group over the whole contest when
  // duplicates count over it, or when a contact's worth depends on the
  // contacts of the stage before; a heard station's always do, as its
  // receptions count only so many times over the contest.
  if (rules_.duplicate_scope != DuplicateScope::kBandAndMode &&
      rules_.stage_gap_minutes == 0 && !listening()) {
    key.Append(char(stage));
  }
  return key;
}

std::uint32_t ContestScore::KeyNumber(const ShortKey& key) {
  std::uint32_t& number = key_numbers_[key];
  if (number == 0) {
    numbered_keys_.push_back(key);
    number = std::uint32_t(numbered_keys_.size());
  }
  return number;
}

std::optional<ContestScore::Scored> ContestScore::ScoredOf(
    const ContestContact& contact, std::size_t stage, Keys& keys) const {
  const std::string county = Capitals(contact.county_received);
  const std::string own = Capitals(contact.county_sent);
  const ContestStation own_station{own, contact.own_call};
  const ContestStation other{county, contact.call};
  const auto points = listening() ? ReceptionPoints(rules_, contact.mode)
                                  : QsoPoints(rules_, contact.mode, own_station,
                                              other, countries_.get());
  const std::size_t band = BandIndex(contact.band);
  if (!points || !ContestUsesBand(rules_, contact.band) ||
      !StageAllowsMode(rules_, stage, contact.mode) ||
      contact.call.size() >= kMaxShortKeySize) {
    return std::nullopt;
  }
  // A reception is complete only with the call of the station answering.
  if (listening() && (contact.own_call.empty() ||
                      contact.own_call.size() >= kMaxShortKeySize)) {
    return std::nullopt;
  }
  Scored scored;
  scored.minute = contact.minute;
  scored.mode = ModeCode(contact.mode);
  scored.band = std::uint8_t(band);
  scored.stage = std::uint8_t(stage);
  scored.points = *points;
  if (rules_.window_minutes > 0) {
    const std::int64_t start = rules_.stages[stage].start;
    const std::int64_t into =
        rules_.dated
            ? contact.minute - start
            : ((contact.minute - start) % kMinutesPerDay + kMinutesPerDay) %
                  kMinutesPerDay;
    scored.window = std::uint16_t(into / rules_.window_minutes);
  }
  if (multiplier_scope_ == MultiplierScope::kNone) return scored;

  std::size_t count = 0;
  auto add_key = [&](const ShortKey& key) {
    for (std::size_t i = 0; i < count; ++i) {
      if (*keys[i] == key) return;
    }
    keys[count++] = key;
  };
  auto kind_of = [&](std::string_view code) -> std::uint8_t {
    if (code.empty() || code.size() > 3) return 0;
    const std::uint8_t* kind = county_kinds_.Find(ShortKey(code));
    return kind ? *kind : 0;
  };
  const std::uint8_t kind = kind_of(county);
  if (kind & kCounty) {
    bool county_counts = (kind & kMultiplier) != 0;
    if (kind & kStationCounty) {
      add_key(TaggedKey(kStationKey, contact.call));
      county_counts = county_counts && rules_.station_county_counts_too;
    }
    // A listener's row holds no county of the listener's own.
    if (county == own && rules_.own_county == OwnCounty::kNotCounted &&
        !listening()) {
      county_counts = false;
    }
    if (county_counts) add_key(TaggedKey(kCountyKey, county));
  } else if (rules_.other_codes_count && IsContestCode(rules_, county)) {
    add_key(TaggedKey(kCountyKey, county));
  } else if (!county.empty() && rules_.foreign_prefixes &&
             !IsContestCode(rules_, county) && !IsRomanianCall(contact.call)) {
    // A Romanian call's text that is no code of the contest is a mistyped
    // county, not a prefix.
    add_key(TaggedKey(kPrefixKey, county));
  }
  for (int group : rules_.station_groups) {
    if (InGroup(rules_.groups[std::size_t(group)], other, countries_.get())) {
      add_key(TaggedKey(kStationKey, contact.call));
    }
  }
  if (rules_.country_multipliers != CountryMultipliers::kNone) {
    std::string_view country;
    if (countries_) {
      const CountryFile::Answer answer = countries_->Find(contact.call);
      if (answer.country) country = answer.country->prefix;
    } else if (IsRomanianCall(contact.call)) {
      country = "YO";
    }
    if (!country.empty() && country.size() <= 8 &&
        std::find(rules_.countries_left_out.begin(),
                  rules_.countries_left_out.end(),
                  country) == rules_.countries_left_out.end()) {
      std::string key(1, kCountryKey);
      if (rules_.country_multipliers == CountryMultipliers::kPerMode) {
        key += Capitals(contact.mode.substr(0, 2));
        key += ' ';
      }
      key += country;
      add_key(ShortKey(key));
    }
  }
  if (rules_.own_county == OwnCounty::kAlwaysCounted && !listening() &&
      (kind_of(own) & kMultiplier)) {
    add_key(TaggedKey(kCountyKey, own));
  }
  return scored;
}

void ContestScore::Reset(const LogRows& rows) {
  CountBuild();
  group_indexes_.Clear();
  groups_.clear();
  stages_.assign(rules_.stages.size(), StageScore());
  std::size_t units = 0;
  switch (multiplier_scope_) {
    case MultiplierScope::kNone:
      break;
    case MultiplierScope::kStage:
      units = rules_.stages.size();
      break;
    case MultiplierScope::kBand:
      units = rules_.stages.size() * kBandTable.size();
      break;
    case MultiplierScope::kContest:
      units = 1;
      break;
  }
  multiplier_counts_.assign(units, ShortKeyTable<std::uint32_t>());
  total_multipliers_ = 0;
  outside_count_ = 0;
  orders_.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    orders_[i] = (i + 1) * kOrderSpacing;
    AddRow(rows[i], orders_[i]);
  }
  groups_.shrink_to_fit();
}

void ContestScore::Changed(const LogRows& rows, const RowChange& change) {
  const std::size_t first = change.first;
  const std::size_t removed = change.removed.size();
  for (std::size_t i = 0; i < removed; ++i) {
    RemoveRow(change.removed[i], orders_[first + i]);
  }
  // The rows put in place of removed ones take their orders; only the rest
  // need new ones between their neighbours'.
  const std::size_t kept = std::min(removed, change.inserted);
  const auto at = orders_.begin() + std::ptrdiff_t(first + kept);
  if (removed > kept) {
    orders_.erase(at, at + std::ptrdiff_t(removed - kept));
  } else if (change.inserted > kept) {
    const std::uint64_t count = change.inserted - kept;
    const std::uint64_t low = at == orders_.begin() ? 0 : *std::prev(at);
    std::uint64_t step = kOrderSpacing;
    if (at != orders_.end()) {
      step = (*at - low) / (count + 1);
    } else if (low > std::numeric_limits<std::uint64_t>::max() -
                         count * kOrderSpacing) {
      step = 0;
    }
    if (step == 0) {
      Reset(rows);
      return;
    }
    std::vector<std::uint64_t> orders(count);
    for (std::uint64_t i = 0; i < count; ++i) orders[i] = low + step * (i + 1);
    orders_.insert(at, orders.begin(), orders.end());
  }
  for (std::size_t i = first; i < first + change.inserted; ++i) {
    AddRow(rows[i], orders_[i]);
  }
}

ContestScore::Group& ContestScore::GroupOf(const ShortKey& key) {
  std::uint32_t& index = group_indexes_[key];
  if (index == 0) {
    groups_.emplace_back();
    index = std::uint32_t(groups_.size());
  }
  return groups_[index - 1];
}

void ContestScore::AddRow(std::string_view row, std::uint64_t order) {
  const auto contact = ReadContestContact(row);
  if (!contact) return;
  const auto stage = StageOf(rules_, contact->minute);
  if (!stage) {
    ++outside_count_;
    return;
  }
  Keys keys;
  auto scored = ScoredOf(*contact, *stage, keys);
  if (!scored) return;
  scored->order = order;
  for (const auto& key : keys) {
    if (key) scored->keys[scored->key_count++] = KeyNumber(*key);
  }
  if (listening()) {
    scored->correspondent =
        KeyNumber(TaggedKey(kCorrespondentKey, contact->own_call));
  }
  Group& group = GroupOf(*GroupKeyOf(contact->call, *stage));
  Withdraw(group);
  const auto later =
      std::find_if(group.rbegin(), group.rend(), [&](const Scored& s) {
        return s.minute < scored->minute ||
               (s.minute == scored->minute && s.order < order);
      });
  // A group holds a station's few contacts: making room for just one more
  // (libstdc++ reserves what is asked) costs a copy of those few, where
  // doubling leaves about a quarter of the score's memory unused.
  const std::ptrdiff_t at = later.base() - group.begin();
  group.reserve(group.size() + 1);
  group.insert(group.begin() + at, *scored);
  Deposit(group);
}

void ContestScore::RemoveRow(std::string_view row, std::uint64_t order) {
  const auto contact = ReadContestContact(row);
  if (!contact) return;
  const auto stage = StageOf(rules_, contact->minute);
  if (!stage) {
    --outside_count_;
    return;
  }
  Keys keys;
  if (!ScoredOf(*contact, *stage, keys)) return;
  Group& group = GroupOf(*GroupKeyOf(contact->call, *stage));
  Withdraw(group);
  group.erase(std::find_if(group.begin(), group.end(),
                           [&](const Scored& s) { return s.order == order; }));
  Deposit(group);
}

void ContestScore::Withdraw(const Group& group) {
  for (const Scored& contact : group) {
    if (contact.scores) Count(contact, -1);
  }
}

void ContestScore::Deposit(Group& group) {
  MarkValid(group);
  for (const Scored& contact : group) {
    if (contact.scores) Count(contact, +1);
  }
}

void ContestScore::Count(const Scored& contact, int sign) {
  StageScore& stage = stages_[contact.stage];
  stage.qsos += sign;
  stage.points += sign * contact.points;
  if (contact.key_count == 0) return;
  auto& counts = multiplier_counts_[UnitOf(contact.stage, contact.band)];
  // Multipliers of the whole contest belong to no stage.
  const int stage_share =
      multiplier_scope_ == MultiplierScope::kContest ? 0 : 1;
  for (std::size_t i = 0; i < contact.key_count; ++i) {
    std::uint32_t& count = counts[numbered_keys_[contact.keys[i] - 1]];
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

bool ContestScore::Excludes(const Scored& earlier, const Scored& later) const {
  if (earlier.correspondent != later.correspondent) return false;
  if (rules_.duplicate_scope != DuplicateScope::kBandAndMode) {
    if (earlier.stage != later.stage) {
      return later.minute - earlier.minute < rules_.stage_gap_minutes;
    }
    if (earlier.window != later.window) return false;
  }
  switch (rules_.duplicate_scope) {
    case DuplicateScope::kStage:
      return true;
    case DuplicateScope::kModeInStage:
      return earlier.mode == later.mode ||
             later.minute - earlier.minute < rules_.mode_gap_minutes;
    case DuplicateScope::kBandAndMode:
      return earlier.mode == later.mode && earlier.band == later.band;
  }
  return true;
}

void ContestScore::MarkValid(Group& group) const {
  // The valid contacts so far: one per mode, or per band and mode, at most
  // (and per correspondent, for a listener).
  std::vector<const Scored*> valid;
  const std::size_t most =
      listening() && rules_.listener && rules_.listener->most_per_station > 0
          ? std::size_t(rules_.listener->most_per_station)
          : SIZE_MAX;
  for (Scored& contact : group) {
    contact.scores =
        valid.size() < most &&
        std::none_of(valid.begin(), valid.end(), [&](const Scored* earlier) {
          return Excludes(*earlier, contact);
        });
    if (contact.scores) valid.push_back(&contact);
  }
}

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

ContestScore::TypedCheck ContestScore::Check(
    const ContestContact& typed) const {
  TypedCheck check;
  const auto stage = StageOf(rules_, typed.minute);
  if (!stage) {
    check.outside_stages = true;
    return check;
  }
  Keys keys;
  auto scored = ScoredOf(typed, *stage, keys);
  const auto group_key = GroupKeyOf(typed.call, *stage);
  if (!scored || !group_key) return check;
  // The group as it would stand with the contact logged after every row.
  scored->order = std::numeric_limits<std::uint64_t>::max();
  if (listening()) {
    const std::uint32_t* number =
        key_numbers_.Find(TaggedKey(kCorrespondentKey, typed.own_call));
    scored->correspondent = number ? *number : kNewCorrespondent;
  }
  Group group;
  if (const std::uint32_t* index = group_indexes_.Find(*group_key)) {
    group = groups_[*index - 1];
  }
  const auto later = std::upper_bound(
      group.begin(), group.end(), scored->minute,
      [](std::int64_t minute, const Scored& s) { return minute < s.minute; });
  const Scored& added = *group.insert(later, *scored);
  MarkValid(group);
  if (!added.scores) {
    for (const Scored& earlier : group) {
      if (&earlier != &added && earlier.scores && Excludes(earlier, added)) {
        check.earlier_row = std::size_t(
            std::lower_bound(orders_.begin(), orders_.end(), earlier.order) -
            orders_.begin());
      }
    }
    // No earlier reception excludes one beyond a heard station's limit.
    check.duplicate = check.earlier_row.has_value();
    check.over_station_limit = !check.duplicate;
  }
  if (added.scores && !multiplier_counts_.empty()) {
    const auto& counts = multiplier_counts_[UnitOf(added.stage, added.band)];
    for (const auto& key : keys) {
      if (!key) continue;
      const std::uint32_t* count = counts.Find(*key);
      if (!count || *count == 0) check.new_multiplier = true;
    }
  }
  return check;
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
