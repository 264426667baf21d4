// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_score_contact.h"

#include <algorithm>
#include <array>

#include "logcore/band_table.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/contest_score_keys.h"

namespace tavro {
namespace {

using namespace score_keys;

// The byte that marks a stage at the end of a group key, one for each
// stage: the first stages' are characters a packed key holds, so that the
// table of groups keeps most keys in its smaller slots.
char StageMark(std::size_t stage) {
  // Built at compile time as a list of all 256 bytes: the packed key's characters in their own
  // order, then the remaining bytes ascending. No byte comes twice, so two stages never share a
  // mark.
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
  // There is no range check here: the stage must be below 256, which is also what ScoredContact's
  // one-byte stage can hold.
  return kMarks[stage];
}

// Packs the first two characters, in capitals, into one number with the first in the high byte:
// "cw" becomes 0x4357. Modes that share their first two letters compare equal, and an empty mode
// is 0.
std::uint16_t ModeCode(std::string_view mode) {
  std::uint16_t code = 0;
  for (char c : mode.substr(0, 2)) code = std::uint16_t(code << 8 | Capital(c));
  return code;
}

}  // namespace

// Starts from the definition's terms and changes them only for a listener to whom the definition
// gives no multipliers.
ScoreTerms ScoreTermsOf(const ContestRules& rules, Entrant entrant) {
  ScoreTerms terms{rules.multipliers.scope, rules.score_method};
  if (entrant == Entrant::kListening &&
      !(rules.listener && rules.listener->multipliers)) {
    terms.multiplier_scope = MultiplierScope::kNone;
    // The factor for stages worked survives the loss of the multipliers:
    // kProductsTimesStagesWorked becomes kPointsTimesStagesWorked, while kSumOfStageProducts falls
    // back to kPointsOnly.
    terms.score_method =
        terms.score_method == ScoreMethod::kProductsTimesStagesWorked ||
                terms.score_method == ScoreMethod::kPointsTimesStagesWorked
            ? ScoreMethod::kPointsTimesStagesWorked
            : ScoreMethod::kPointsOnly;
  }
  return terms;
}

ContactScoring::ContactScoring(ContestRules rules,
                               std::shared_ptr<const CountryFile> countries,
                               Entrant entrant)
    : rules_(std::move(rules)),
      countries_(std::move(countries)),
      entrant_(entrant) {
  // Reads rules_, as the parameter has been moved from. The bits are ORed in, so a code on all
  // three lists ends as 1 | 2 | 4 = 7, whatever the order of the loops.
  for (const std::string& code : rules_.exchange.counties) {
    county_kinds_[ShortKey(code)] |= kCounty;
  }
  for (const std::string& code : rules_.multipliers.counties) {
    county_kinds_[ShortKey(code)] |= kMultiplier;
  }
  for (const std::string& code : rules_.multipliers.station_counties) {
    county_kinds_[ShortKey(code)] |= kStationCounty;
  }
}

std::uint8_t ContactScoring::CountyKind(std::string_view code) const {
  // Texts of one to three bytes are looked up; anything else is answered with 0 before a key is
  // built, so free text from a row can be passed in.
  if (code.empty() || code.size() > 3) return 0;
  const std::uint8_t* kind = county_kinds_.Find(ShortKey(code));
  return kind ? *kind : 0;
}

std::optional<ShortKey> ContactScoring::GroupKeyOf(std::string_view call,
                                                   std::size_t stage) const {
  // Room for the stage mark is demanded even when none is added, so the longest call accepted does
  // not depend on the duplicate rules. MemberOf applies the same limit before it dereferences the
  // result.
  if (call.size() + 1 > kMaxShortKeySize) return std::nullopt;
  ShortKey key{std::string_view()};
  for (char c : call) key.Append(Capital(c));
  // A station's contacts form one group over the whole contest when
  // duplicates count over it, or when a contact's worth depends on the
  // contacts of the stage before; a heard station's always do, as its
  // receptions count only so many times over the contest.
  if (rules_.duplicates.scope != DuplicateScope::kBandAndMode &&
      rules_.duplicates.stage_gap_minutes == 0 && !listening()) {
    // With the mark, a station worked in stages 0 and 1 has two groups whose keys differ in the
    // last byte, and MarkValid never compares contacts across them.
    key.Append(StageMark(stage));
  }
  return key;
}

// Tells three failures apart: an unreadable row gives an empty reading, a time outside the stages
// sets outside_stages, and a contact that cannot score has neither member nor flag.
ScoreReading ContactScoring::Read(std::string_view row,
                                  std::uint32_t number) const {
  ScoreReading reading;
  const auto contact = ReadContestContact(row);
  if (!contact) return reading;
  const auto stage = StageOf(rules_, contact->minute);
  if (!stage) {
    reading.outside_stages = true;
    return reading;
  }
  reading.member = MemberOf(*contact, *stage);
  // MemberOf leaves the row at 0, so the number is filled in here.
  if (reading.member) reading.member->scored.row = number;
  return reading;
}

std::optional<ScoreMember> ContactScoring::MemberOf(
    const ContestContact& contact, std::size_t stage) const {
  // Both codes are put in capitals once, as AddKeys compares them byte by byte.
  const std::string county = Capitals(contact.county_received);
  const std::string own = Capitals(contact.county_sent);
  const ContestStation own_station{own, contact.own_call};
  const ContestStation other{county, contact.call};
  // A reception is worth points by its mode alone; a contact's points may also depend on both
  // stations and on the country file.
  const auto points = listening() ? ReceptionPoints(rules_, contact.mode)
                                  : QsoPoints(rules_, contact.mode, own_station,
                                              other, countries_.get());
  // A band not in the table gives an index past its end, so the value is stored only after the
  // checks below have passed.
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
  // Calls that fit a score key fit a group's.
  ScoreMember member{{}, *GroupKeyOf(contact.call, stage), {}, std::nullopt};
  // This is a view, not a copy: the text behind own_call has to outlive the member.
  if (listening()) member.correspondent = contact.own_call;
  ScoredContact& scored = member.scored;
  scored.minute = contact.minute;
  scored.mode = ModeCode(contact.mode);
  scored.band = std::uint8_t(band);
  scored.stage = std::uint8_t(stage);
  scored.points = *points;
  scored.window =
      std::uint16_t(DuplicatePlaceOf(rules_, stage, contact.minute).window);
  // Asks for the entrant's terms, not the definition's, so a listener without multipliers brings
  // no keys even where transmitting stations do.
  if (ScoreTermsOf(rules_, entrant_).multiplier_scope !=
      MultiplierScope::kNone) {
    AddKeys(contact, other, own, member.keys);
  }
  return member;
}

void ContactScoring::AddKeys(const ContestContact& contact,
                             const ContestStation& other, std::string_view own,
                             ScoreKeys& keys) const {
  const std::string_view county = other.code;
  std::size_t count = 0;
  // Dropping repeats also keeps the count within the array, which is not checked: a station in
  // three station groups still brings one station key, beside at most one county or prefix key,
  // one country key and the own county's.
  auto add_key = [&](const ShortKey& key) {
    for (std::size_t i = 0; i < count; ++i) {
      if (*keys[i] == key) return;
    }
    keys[count++] = key;
  };
  const std::uint8_t kind = CountyKind(county);
  if (kind & kCounty) {
    bool county_counts = (kind & kMultiplier) != 0;
    // A station county brings the station's key, and the county's as well only if
    // station_county_counts_too. With kind 7 and that rule off, the contact adds 'S' and the call
    // but no 'J' key.
    if (kind & kStationCounty) {
      add_key(TaggedKey(kStationKey, contact.call));
      county_counts =
          county_counts && rules_.multipliers.station_county_counts_too;
    }
    // A listener's row holds no county of the listener's own.
    if (county == own &&
        rules_.multipliers.own_county == OwnCounty::kNotCounted &&
        !listening()) {
      county_counts = false;
    }
    if (county_counts) add_key(TaggedKey(kCountyKey, county));
  } else if (rules_.multipliers.other_codes_count &&
             IsContestCode(rules_, county)) {
    add_key(TaggedKey(kCountyKey, county));
  } else if (!county.empty() && rules_.multipliers.foreign_prefixes &&
             !IsContestCode(rules_, county) && !IsRomanianCall(contact.call)) {
    // A Romanian call's text that is no code of the contest is a mistyped
    // county, not a prefix.
    add_key(TaggedKey(kPrefixKey, county));
  }
  for (int group : rules_.multipliers.station_groups) {
    if (InGroup(rules_.groups[std::size_t(group)], other, countries_.get())) {
      add_key(TaggedKey(kStationKey, contact.call));
    }
  }
  if (rules_.multipliers.countries != CountryMultipliers::kNone) {
    const std::string_view country =
        WhereaboutsOf(contact.call, countries_.get()).country;
    // The limit of 8 bounds the key at 12 bytes: the kind's letter, two of the mode, a space and
    // the country.
    if (!country.empty() && country.size() <= 8 &&
        std::find(rules_.multipliers.countries_left_out.begin(),
                  rules_.multipliers.countries_left_out.end(),
                  country) == rules_.multipliers.countries_left_out.end()) {
      std::string key(1, kCountryKey);
      // Per mode, "SSB" and country "DL" make "TSS DL", so the same country in CW is another key;
      // otherwise the key is "TDL".
      if (rules_.multipliers.countries == CountryMultipliers::kPerMode) {
        key += Capitals(contact.mode.substr(0, 2));
        key += ' ';
      }
      key += country;
      add_key(ShortKey(key));
    }
  }
  // The own county is credited whatever the other station sent. If that station sent the same
  // county and it was added above, add_key drops the repeat.
  if (rules_.multipliers.own_county == OwnCounty::kAlwaysCounted &&
      !listening() && (CountyKind(own) & kMultiplier)) {
    add_key(TaggedKey(kCountyKey, own));
  }
}

bool ContactScoring::Excludes(const ScoredContact& earlier,
                              const ScoredContact& later) const {
  // For a transmitting station both numbers are 0 and the test passes through. For a listener, one
  // station heard answering two correspondents gives two receptions that do not exclude each
  // other.
  if (earlier.correspondent != later.correspondent) return false;
  return RepeatsContact(rules_, {earlier.minute, earlier.stage, earlier.window},
                        {later.minute, later.stage, later.window},
                        earlier.mode == later.mode, earlier.band == later.band);
}

// Goes through the group once in its order, so the group must already be sorted by minute and row:
// the earlier contact wins. A contact is compared with valid ones only, so a duplicate does not
// exclude those after it.
void ContactScoring::MarkValid(ScoreGroup& group) const {
  // The valid contacts so far: one per mode, or per band and mode, at most
  // (and per correspondent, for a listener).
  std::vector<const ScoredContact*> valid;
  // A limit of 0 means no limit. With a limit of 2, the third reception of a station does not
  // score even if its correspondent is new.
  const std::size_t most =
      listening() && rules_.listener && rules_.listener->most_per_station > 0
          ? std::size_t(rules_.listener->most_per_station)
          : SIZE_MAX;
  for (ScoredContact& contact : group) {
    // The flag is written afresh for each contact, so a group can be marked again after it
    // changes.
    contact.scores = valid.size() < most &&
                     std::none_of(valid.begin(), valid.end(),
                                  [&](const ScoredContact* earlier) {
                                    return Excludes(*earlier, contact);
                                  });
    if (contact.scores) valid.push_back(&contact);
  }
}

}  // namespace tavro
