// SPDX-License-Identifier: GPL-3.0-or-later
// What one contact is to the contest score: its group, points, window and
// multiplier keys, read from its row.

#include <algorithm>
#include <array>
#include <limits>

#include "logcore/band_table.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/contest_score.h"
#include "logcore/contest_score_keys.h"

namespace tavro {
namespace {

using namespace score_keys;

// The byte that marks a stage at the end of a group key, one for each
// stage: the first stages' are characters a packed key holds, so that the
// table of groups keeps most keys in its smaller slots.
char StageMark(std::size_t stage) {
  static constexpr std::array<char, 256> kMarks = [] {
    std::array<char, 256> marks{};
    std::size_t next = 0;
    for (const char c : PackedKey::kCharacters) marks[next++] = c;
    for (int byte = 0; byte < 256; ++byte) {
      if (PackedKey::kCharacters.find(char(byte)) == std::string_view::npos) {
        marks[next++] = char(byte);
      }
    }
    return marks;
  }();
  return kMarks[stage];
}

std::uint16_t ModeCode(std::string_view mode) {
  std::uint16_t code = 0;
  for (char c : mode.substr(0, 2)) code = std::uint16_t(code << 8 | Capital(c));
  return code;
}

}  // namespace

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
    key.Append(StageMark(stage));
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

void ContestScore::Number(const Member& member) {
  for (const auto& key : member.keys) {
    if (key) KeyNumber(*key);
  }
  if (listening()) {
    KeyNumber(TaggedKey(kCorrespondentKey, member.correspondent));
  }
}

ContestScore::Scored ContestScore::Numbered(const Member& member) const {
  // A key the log never held: a correspondent not heard yet.
  constexpr std::uint32_t kNew = std::numeric_limits<std::uint32_t>::max();
  auto number = [&](const ShortKey& key) {
    const std::uint32_t* found = key_numbers_.Find(key);
    return found ? *found : kNew;
  };
  Scored scored = member.scored;
  for (const auto& key : member.keys) {
    if (key) scored.keys[scored.key_count++] = number(*key);
  }
  if (listening()) {
    scored.correspondent =
        number(TaggedKey(kCorrespondentKey, member.correspondent));
  }
  return scored;
}

ContestScore::RowReading ContestScore::Read(std::string_view row,
                                            std::uint32_t number) const {
  RowReading reading;
  const auto contact = ReadContestContact(row);
  if (!contact) return reading;
  const auto stage = StageOf(rules_, contact->minute);
  if (!stage) {
    reading.outside_stages = true;
    return reading;
  }
  Keys keys;
  auto scored = ScoredOf(*contact, *stage, keys);
  if (!scored) return reading;
  scored->row = number;
  // ScoredOf takes only calls that fit a group's key.
  reading.member = Member{*scored, *GroupKeyOf(contact->call, *stage), keys,
                          contact->own_call};
  return reading;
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
  scored.window =
      std::uint16_t(DuplicatePlaceOf(rules_, stage, contact.minute).window);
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
    const std::string_view country =
        WhereaboutsOf(contact.call, countries_.get()).country;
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

}  // namespace tavro
