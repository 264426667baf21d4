// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_rules.h"

#include <algorithm>

#include "logcore/band_table.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/contact_rate.h"
#include "logcore/country_file.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// Judges contacts by a definition already read: the stage that holds them, whether they repeat an
// earlier one, and the points they bring. ReadContestContact makes a contact of a row, StageOf
// finds its stage from the minute, and DuplicatePlaceOf turns both into the place that
// RepeatsContact compares. QsoPoints tries the points rules in order, through SidesMatch and
// InGroup, before it falls back to the base points. Stage and group indexes are used unchecked, so
// they must come from the same ContestRules.
bool Holds(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A code of a list, where '?' stands for any one character.
bool MatchesCode(std::string_view pattern, std::string_view code) {
  // The lengths must agree: "D?" matches "DB" but not "D". Only the code is raised to capitals, so
  // the pattern must hold them already.
  if (pattern.size() != code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != Capital(code[i])) return false;
  }
  return true;
}

bool MatchesAnyCode(const std::vector<std::string>& patterns,
                    std::string_view code) {
  return std::any_of(
      patterns.begin(), patterns.end(),
      [&](const std::string& p) { return MatchesCode(p, code); });
}

bool SidesMatch(const ContestRules& rules, const PointsRule& rule,
                const ContestStation& own, const ContestStation& other,
                const CountryFile* countries) {
  // On the own side kAnyStation is the one negative value allowed; another would be cast to a huge
  // index.
  if (rule.own != kAnyStation &&
      !InGroup(rules.groups[std::size_t(rule.own)], own, countries)) {
    return false;
  }
  if (rule.other == kSameCountry || rule.other == kSameContinent) {
    const Whereabouts a = WhereaboutsOf(own.call, countries);
    const Whereabouts b = WhereaboutsOf(other.call, countries);
    if (rule.other == kSameCountry) {
      // Two calls of unknown country both come back empty and must not pass for the same country.
      return !a.country.empty() && a.country == b.country;
    }
    return !a.continent.empty() && a.continent == b.continent;
  }
  return rule.other == kAnyStation ||
         InGroup(rules.groups[std::size_t(rule.other)], other, countries);
}

}  // namespace

Whereabouts WhereaboutsOf(std::string_view call, const CountryFile* countries) {
  if (countries) {
    const CountryFile::Answer answer = countries->Find(call);
    // When there is a country file its answer is final: a call it does not know stays unknown,
    // even a Romanian one. The prefix test below serves only without the file.
    if (answer.country) return {answer.country->prefix, answer.continent};
    return {};
  }
  if (IsRomanianCall(call)) return {"YO", "EU"};
  return {};
}

std::optional<int> ModePoints::In(std::string_view mode) const {
  for (const auto& [scored_mode, points] : by_mode) {
    // A mode listed with 0 points answers 0; other_modes is only for modes not listed.
    if (SameCapitals(scored_mode, mode)) return points;
  }
  return other_modes;
}

bool ContestRules::NeedsCountries() const {
  if (multipliers.countries != CountryMultipliers::kNone) return true;
  for (const PointsRule& rule : points.rules) {
    if (rule.other == kSameCountry || rule.other == kSameContinent) {
      return true;
    }
  }
  // A group by country or continent asks for the file even when no rule names it.
  return std::any_of(groups.begin(), groups.end(), [](const StationGroup& g) {
    return g.kind != StationGroup::Kind::kCode;
  });
}

std::optional<ContestContact> ReadContestContact(std::string_view row) {
  const LogLine line = ReadLogLine(row);
  if (!line.minute || !FindBand(line.frequency) || line.mode.empty() ||
      line.call.empty()) {
    return std::nullopt;
  }
  return ContestContact{line.frequency, line.mode,        line.station_callsign,
                        line.call,      line.county_sent, line.county_received,
                        *line.minute};
}

std::optional<std::size_t> StageOf(const ContestRules& rules,
                                   std::int64_t minute) {
  if (minute < 0 || rules.stages.empty()) return std::nullopt;
  // The stages are in order of time: the last one starting at or before the
  // minute is the only one that can hold it.
  auto holding = [&](std::int64_t m) -> std::optional<std::size_t> {
    // This finds the first stage that starts after the minute, so the one before it is the
    // candidate, if there is one. The end is not part of the stage: 60 to 120 holds 119 but not
    // 120.
    const auto after =
        std::upper_bound(rules.stages.begin(), rules.stages.end(), m,
                         [](std::int64_t t, const ContestStage& stage) {
                           return t < stage.start;
                         });
    if (after == rules.stages.begin() || m >= std::prev(after)->end) {
      return std::nullopt;
    }
    return std::size_t(std::prev(after) - rules.stages.begin());
  };
  if (rules.dated) return holding(minute);
  // A stage from 22:00 to 02:00 runs from 1320 to 1560. A contact at 00:30 is minute 30, which it
  // does not hold, but 30 + 1440 = 1470 falls inside.
  const std::int64_t of_day = minute % kMinutesPerDay;
  if (const auto stage = holding(of_day)) return stage;
  // The part after midnight of a stage that crosses it.
  return holding(of_day + kMinutesPerDay);
}

DuplicatePlace DuplicatePlaceOf(const ContestRules& rules, std::size_t stage,
                                std::int64_t minute) {
  DuplicatePlace place{minute, stage, 0};
  if (rules.duplicates.window_minutes > 0) {
    const std::int64_t start = rules.stages[stage].start;
    // Undated, the start is a time of day and the difference may be negative, so it is brought
    // into 0 to 1439. For a start at 1320 and a contact at minute 30, -1290 becomes 150; with
    // windows of 60 minutes that is window 2.
    const std::int64_t into =
        rules.dated ? minute - start
                    : ((minute - start) % kMinutesPerDay + kMinutesPerDay) %
                          kMinutesPerDay;
    place.window = into / rules.duplicates.window_minutes;
  }
  return place;
}

bool RepeatsContact(const ContestRules& rules, const DuplicatePlace& earlier,
                    const DuplicatePlace& later, bool same_mode,
                    bool same_band) {
  // Once per band and mode holds over the whole contest, so stages, windows and gaps are passed
  // over. In the other scopes a different stage leaves only the stage gap to decide, and a
  // different window ends the matter. `later` must not come before `earlier`, or the negative
  // difference would fall under any gap.
  if (rules.duplicates.scope != DuplicateScope::kBandAndMode) {
    if (earlier.stage != later.stage) {
      return later.minute - earlier.minute < rules.duplicates.stage_gap_minutes;
    }
    if (earlier.window != later.window) return false;
  }
  switch (rules.duplicates.scope) {
    case DuplicateScope::kStage:
      return true;
    // With a mode gap of 10, another mode 9 minutes later is a duplicate and 10 minutes later is
    // not.
    case DuplicateScope::kModeInStage:
      return same_mode ||
             later.minute - earlier.minute < rules.duplicates.mode_gap_minutes;
    case DuplicateScope::kBandAndMode:
      return same_mode && same_band;
  }
  return true;
}

bool ContestUsesBand(const ContestRules& rules, std::string_view band) {
  return Holds(rules.bands, band);
}

bool ContestUsesMode(const ContestRules& rules, std::string_view mode) {
  return Holds(rules.modes, Capitals(mode));
}

bool StageAllowsMode(const ContestRules& rules, std::size_t stage,
                     std::string_view mode) {
  const auto& modes = rules.stages[stage].modes;
  // The contest's own modes are asked first, so a stage's list can narrow them but not add to
  // them.
  return ContestUsesMode(rules, mode) &&
         (modes.empty() || Holds(modes, Capitals(mode)));
}

bool IsCounty(const ContestRules& rules, std::string_view code) {
  return Holds(rules.exchange.counties, code);
}

bool IsContestCode(const ContestRules& rules, std::string_view code) {
  return IsCounty(rules, code) ||
         MatchesAnyCode(rules.exchange.other_codes, code);
}

bool InGroup(const StationGroup& group, const ContestStation& station,
             const CountryFile* countries) {
  switch (group.kind) {
    case StationGroup::Kind::kCode:
      // A station that sent no code belongs to no group of codes.
      return !station.code.empty() &&
             MatchesAnyCode(group.values, station.code);
    case StationGroup::Kind::kCountry:
      return Holds(group.values,
                   WhereaboutsOf(station.call, countries).country);
    case StationGroup::Kind::kContinent:
      return Holds(group.values,
                   WhereaboutsOf(station.call, countries).continent);
  }
  return false;
}

std::optional<int> QsoPoints(const ContestRules& rules, std::string_view mode,
                             const ContestStation& own,
                             const ContestStation& other,
                             const CountryFile* countries) {
  const std::optional<int> base = rules.points.base.In(mode);
  // The base points decide whether the mode is scored at all: a rule with points for PH brings
  // nothing when the base has none for PH.
  if (!base) return std::nullopt;
  for (const PointsRule& rule : rules.points.rules) {
    if (!SidesMatch(rules, rule, own, other, countries)) continue;
    // A rule that holds but has no points for this mode does not end the search. With base CW 4
    // and PH 2 and a matching rule of CW:8, CW brings 8 and PH goes on to 2.
    if (const auto points = rule.points.In(mode)) return points;
  }
  return base;
}

std::optional<int> ReceptionPoints(const ContestRules& rules,
                                   std::string_view mode) {
  if (!rules.listener) return std::nullopt;
  return rules.listener->points.In(mode);
}

std::optional<int> QsoPoints(const ContestRules& rules, std::string_view mode,
                             std::string_view county_received) {
  // The own station has no code and neither side has a call, so a rule whose own side is a group
  // of codes never holds here.
  return QsoPoints(rules, mode, ContestStation{},
                   ContestStation{county_received, {}}, nullptr);
}

}  // namespace tavro
