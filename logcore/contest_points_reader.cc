// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_points_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "logcore/band_table.h"
#include "logcore/capitals.h"

namespace tavro {
namespace {

using Entry = DefinitionFile::Entry;
using Section = DefinitionFile::Section;

// The other sides of a points rule that are no group.
constexpr std::string_view kAnyName = "*";
constexpr std::string_view kSameCountryName = "ACEEASI-TARA";
constexpr std::string_view kSameContinentName = "ACELASI-CONTINENT";

constexpr int kMostPoints = 1000;
constexpr int kMostReceptions = 100000;

// Turns a group's name into its position in `rules.groups`, or into one of the negative constants.
// The reserved names are tried before the groups, and the same-country and same-continent ones
// only when `other_side` is set, since they compare the other station with the own one. An unknown
// name ends in Fail, so a caller only ever gets a usable answer.
int GroupIndex(const DefinitionFile& file, const ContestRules& rules,
               std::size_t line, std::string_view name, bool other_side) {
  const std::string capitals = Capitals(name);
  if (capitals == kAnyName) return kAnyStation;
  if (other_side && capitals == kSameCountryName) return kSameCountry;
  if (other_side && capitals == kSameContinentName) return kSameContinent;
  for (std::size_t i = 0; i < rules.groups.size(); ++i) {
    if (rules.groups[i].name == capitals) return int(i);
  }
  // The message offers just the names that would be accepted on this side of the rule.
  std::vector<std::string> names{std::string(kAnyName)};
  for (const StationGroup& group : rules.groups) names.push_back(group.name);
  if (other_side) {
    names.emplace_back(kSameCountryName);
    names.emplace_back(kSameContinentName);
  }
  file.Fail(line, "grupa necunoscuta " + DefinitionFile::Quoted(name) +
                      " (se poate: " + Listed(names) +
                      "; grupele se scriu in [Grupe])");
}

// "4" for every mode, or "CW:4 PH:2".
void ReadRulePoints(const DefinitionFile& file, const Entry& entry,
                    const std::vector<std::string_view>& words,
                    PointsRule& rule) {
  for (std::string_view word : words) {
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) {
      // A number without a mode stands for every mode, so it must be the only word: "4" is taken,
      // "4 PH:2" is refused.
      if (rule.points.other_modes || words.size() != 1) {
        file.Fail(entry.line, "punctele se scriu 4 sau CW:4 PH:2, nu " +
                                  DefinitionFile::Quoted(word));
      }
      rule.points.other_modes = file.Number(entry.line, word, 0, kMostPoints);
      continue;
    }
    const Mode* mode = FindMode(word.substr(0, colon));
    if (!mode) {
      file.Fail(entry.line, "mod necunoscut " +
                                DefinitionFile::Quoted(word.substr(0, colon)) +
                                " (se poate: " + Listed(kDefaultModes) + ")");
    }
    // The token of the mode table is kept, not the spelling in the file.
    rule.points.by_mode.emplace_back(
        mode->token,
        file.Number(entry.line, word.substr(colon + 1), 0, kMostPoints));
  }
}

// The points of a section's keys named after modes, and AlteModuri.
ModePoints ReadModePoints(const DefinitionFile& file, const Section& section) {
  ModePoints read;
  // Going by the mode table, not by the entries, leaves the section's other keys (JudetDublu,
  // RegulaN) alone. A mode without a key gets no pair, and ModePoints::In then answers with the
  // other modes' points or with nothing.
  for (const Mode& mode : kModeTable) {
    if (const Entry* entry = DefinitionFile::FindKey(&section, mode.token)) {
      read.by_mode.emplace_back(mode.token,
                                file.Number(*entry, 0, kMostPoints));
    }
  }
  if (const Entry* other = DefinitionFile::FindKey(&section, "AlteModuri")) {
    read.other_modes = file.Number(*other, 0, kMostPoints);
  }
  return read;
}

// Stations of the JudetDublu counties score double: a group and a rule as
// a definition could write them.
void ReadDoubledCounties(const DefinitionFile& file, const Entry& doubled,
                         ContestRules& rules) {
  StationGroup group{"JUDETDUBLU", StationGroup::Kind::kCode,
                     CountyList(file, rules, &doubled)};
  // With no counties named, neither a group nor a rule is added.
  if (group.values.empty()) return;
  PointsRule rule;
  // The position the group takes when it is pushed below; nothing may be added to the groups in
  // between. The own side stays kAnyStation.
  rule.other = int(rules.groups.size());
  const ModePoints& base = rules.points.base;
  // Doubled from the base points, so CW 4 and PH 2 become CW 8 and PH 4.
  for (const auto& [mode, points] : base.by_mode) {
    rule.points.by_mode.emplace_back(mode, points * 2);
  }
  if (base.other_modes) rule.points.other_modes = *base.other_modes * 2;
  rules.groups.push_back(std::move(group));
  rules.points.rules.push_back(std::move(rule));
}

}  // namespace

void ReadStationGroups(const DefinitionFile& file, ContestRules& rules) {
  const Section* section = file.FindSection("Grupe");
  if (!section) return;
  for (const Entry& entry : section->entries) {
    // GroupIndex answers these two names before it looks at the groups, so on the other side of a
    // rule a group called so could not be reached.
    if (entry.name == kSameCountryName || entry.name == kSameContinentName) {
      file.Fail(entry.line, "numele " + entry.name + " il are programul");
    }
    const auto words = Words(entry.value);
    if (words.size() < 2) {
      file.Fail(entry.line,
                "o grupa se scrie: cod, tara sau continent, apoi "
                "valorile (de exemplu DB=cod DB)");
    }
    StationGroup group;
    // GroupIndex searches in capitals and compares exactly, so it finds the group only by a name
    // that is in capitals here.
    group.name = entry.name;
    static constexpr std::array<std::string_view, 3> kKinds{"cod", "tara",
                                                            "continent"};
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](auto k) {
      return SameCapitals(k, words[0]);
    });
    if (kind == kKinds.end()) {
      file.Fail(entry.line, "fel de grupa necunoscut " +
                                DefinitionFile::Quoted(words[0]) +
                                " (se poate: " + Listed(kKinds) + ")");
    }
    // The position in kKinds is cast to the enum, so both must keep the same order: "tara" is at
    // 1, which is kCountry. A new kind goes into both at the same place.
    group.kind = StationGroup::Kind(kind - kKinds.begin());
    for (std::size_t i = 1; i < words.size(); ++i) {
      const bool code = group.kind == StationGroup::Kind::kCode;
      // The first word was the kind, so the values start at the second. A code has at most three
      // characters, a country or a continent at most six.
      if (words[i].size() > (code ? 3 : 6) ||
          !IsLettersOrDigits(words[i], code)) {
        file.Fail(entry.line,
                  "valoare gresita " + DefinitionFile::Quoted(words[i]));
      }
      // Stored in capitals because InGroup does not raise the values when it compares them.
      group.values.push_back(Capitals(words[i]));
    }
    rules.groups.push_back(std::move(group));
  }
}

void ReadContestPoints(const DefinitionFile& file, ContestRules& rules) {
  const Section& section = file.RequireSection("Puncte");
  // The base points come first: JudetDublu doubles them.
  rules.points.base = ReadModePoints(file, section);
  // Its rule goes in ahead of the numbered ones. QsoPoints takes the first rule that holds and has
  // points for the mode, so a doubled county wins over a RegulaN.
  if (const Entry* doubled = DefinitionFile::FindKey(&section, "JudetDublu")) {
    ReadDoubledCounties(file, *doubled, rules);
  }
  std::vector<std::pair<int, const Entry*>> numbered;
  for (const Entry& entry : section.entries) {
    if (const auto number = NumberedKey(entry.name, "Regula")) {
      numbered.emplace_back(*number, &entry);
    }
  }
  // The number decides which rule is tried first, not the place in the file: Regula2 comes before
  // Regula10 even when written after it.
  std::sort(numbered.begin(), numbered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [number, entry] : numbered) {
    const auto words = Words(entry->value);
    if (words.size() < 3) {
      file.Fail(entry->line,
                "o regula se scrie: grupa proprie, grupa lucrata, puncte (de "
                "exemplu DB * CW:8 PH:4)");
    }
    PointsRule rule;
    // With DB as the first group, "DB * CW:8 PH:4" gives own 0, other kAnyStation, and the points
    // from the third word on.
    rule.own = GroupIndex(file, rules, entry->line, words[0], false);
    rule.other = GroupIndex(file, rules, entry->line, words[1], true);
    ReadRulePoints(file, *entry, {words.begin() + 2, words.end()}, rule);
    rules.points.rules.push_back(std::move(rule));
  }
}

void ReadListenerPoints(const DefinitionFile& file, ContestRules& rules) {
  const Section* section = file.FindSection("SWL");
  if (!section) return;
  ListenerRules listener;
  listener.points = ReadModePoints(file, *section);
  if (const Entry* most = DefinitionFile::FindKey(section, "MaximPeStatie")) {
    listener.most_per_station = file.Number(*most, 0, kMostReceptions);
  }
  if (const Entry* multipliers =
          DefinitionFile::FindKey(section, "Multiplicatori")) {
    listener.multipliers = file.YesOrNo(*multipliers);
    // Without [Multiplicatori] the score is points only, so a yes here would have nothing to
    // count. The scope must be read by now, or a good definition would be refused.
    if (listener.multipliers &&
        rules.multipliers.scope == MultiplierScope::kNone) {
      file.Fail(multipliers->line,
                "Multiplicatori=da cere sectiunea [Multiplicatori]");
    }
  }
  // Stored before the check below, because ReceptionPoints looks at `rules.listener`.
  rules.listener = std::move(listener);
  for (const std::string& mode : rules.modes) {
    // Every mode of the contest needs points here, its own or AlteModuri. With modes CW and PH, a
    // section that gives only CW is refused for PH.
    if (!ReceptionPoints(rules, mode)) {
      file.Fail(section->line,
                "lipsesc punctele receptiilor in modul " + mode + " in [SWL]");
    }
  }
}

std::vector<int> GroupIndexes(const DefinitionFile& file,
                              const ContestRules& rules, const Entry* entry) {
  std::vector<int> groups;
  if (!entry) return groups;
  for (std::string_view word : Words(entry->value)) {
    const int index = GroupIndex(file, rules, entry->line, word, false);
    // "*" comes back from GroupIndex as kAnyStation, which is -1 and no position in the groups, so
    // it is refused here; the callers can use each result as an index.
    if (index < 0) {
      file.Fail(entry->line,
                "grupa necunoscuta " + DefinitionFile::Quoted(word));
    }
    groups.push_back(index);
  }
  return groups;
}

std::vector<std::string> CountyList(const DefinitionFile& file,
                                    const ContestRules& rules,
                                    const Entry* entry) {
  std::vector<std::string> counties;
  if (!entry) return counties;
  for (std::string_view word : Words(entry->value)) {
    std::string code = Capitals(word);
    // The exchange's counties must be read before this, or every code would be refused. IsCounty
    // compares exactly, hence the capitals. The order and any repeats stay as written in the file.
    if (!IsCounty(rules, code)) {
      file.Fail(entry->line,
                "judet necunoscut " + DefinitionFile::Quoted(word));
    }
    counties.push_back(std::move(code));
  }
  return counties;
}

}  // namespace tavro
