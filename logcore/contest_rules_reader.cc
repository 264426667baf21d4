// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "logcore/band_table.h"
#include "logcore/cabrillo_category.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/contact_rate.h"
#include "logcore/contest_rules.h"
#include "logcore/contest_stages_reader.h"
#include "logcore/county_codes.h"
#include "logcore/definition_file.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// The other sides of a points rule that are no group.
constexpr std::string_view kAnyName = "*";
constexpr std::string_view kSameCountryName = "ACEEASI-TARA";
constexpr std::string_view kSameContinentName = "ACELASI-CONTINENT";

class DefinitionReader : private DefinitionFile {
 public:
  DefinitionReader(const std::string& file_name, std::string_view bytes)
      : DefinitionFile(file_name, bytes), file_name_(file_name) {}

  ContestRules Read() {
    ContestRules rules;
    rules.file_name = file_name_;
    ReadCodes(rules);
    ReadContest(rules);
    ReadCabrillo(rules);
    ReadGroups(rules);
    ReadPoints(rules);
    ReadModes(rules);
    ReadBands(rules);
    ReadContestStages(*this, contest_day_, rules);
    ReadDuplicates(rules);
    ReadScore(rules);
    ReadMultipliers(rules);
    ReadListener(rules);
    return rules;
  }

 private:
  // The counties of the entry's value, each one of the definition's.
  std::vector<std::string> Counties(const ContestRules& rules,
                                    const Entry* entry) const {
    std::vector<std::string> counties;
    if (!entry) return counties;
    for (std::string_view word : Words(entry->value)) {
      std::string code = Capitals(word);
      if (!IsCounty(rules, code)) {
        Fail(entry->line, "judet necunoscut " + Quoted(word));
      }
      counties.push_back(std::move(code));
    }
    return counties;
  }

  // Codes of letters and digits, each once.
  std::vector<std::string> Codes(const Entry& entry, bool wildcards,
                                 const std::vector<std::string>& before) const {
    std::vector<std::string> codes;
    for (std::string_view word : Words(entry.value)) {
      if (word.size() > 3 || !IsLettersOrDigits(word, wildcards)) {
        Fail(entry.line, "cod gresit " + Quoted(word));
      }
      std::string code = Capitals(word);
      if (std::find(codes.begin(), codes.end(), code) != codes.end() ||
          std::find(before.begin(), before.end(), code) != before.end()) {
        Fail(entry.line, "codul " + code + " apare de doua ori");
      }
      codes.push_back(std::move(code));
    }
    return codes;
  }

  void ReadCodes(ContestRules& rules) const {
    const Section& section = RequireSection("Judete");
    const Entry* list = FindKey(&section, "Lista");
    if (!list) {
      rules.counties.assign(kCountyCodes.begin(), kCountyCodes.end());
    } else {
      if (list->value.empty())
        Fail(list->line, "lipseste valoarea cheii Lista");
      for (std::string_view word : Words(list->value)) {
        const bool letters = word.size() <= 3 &&
                             std::all_of(word.begin(), word.end(), [](char c) {
                               c = Capital(c);
                               return c >= 'A' && c <= 'Z';
                             });
        if (!letters) Fail(list->line, "cod de judet gresit " + Quoted(word));
        std::string code = Capitals(word);
        if (IsCounty(rules, code)) {
          Fail(list->line, "judetul " + code + " apare de doua ori");
        }
        rules.counties.push_back(std::move(code));
      }
    }
    if (const Entry* other = FindKey(&section, "AlteCoduri")) {
      rules.other_codes = Codes(*other, true, rules.counties);
    }
    if (const Entry* required = FindKey(&section, "Obligatoriu")) {
      rules.code_required = YesOrNo(*required);
    }
  }

  void ReadContest(ContestRules& rules) {
    const Section& section = RequireSection("Concurs");
    rules.name = RequireKey(section, "Nume").value;
    const Entry* date = FindKey(&section, "Data");
    if (date && !date->value.empty()) {
      contest_day_ = Day(date->value);
      if (!contest_day_) {
        Fail(date->line, "data imposibila " + Quoted(date->value));
      }
    }
  }

  void ReadCabrillo(ContestRules& rules) const {
    const Section& section = RequireSection("Cabrillo");
    const Entry& version = RequireKey(section, "Versiune");
    if (version.value != "2.0" && version.value != "3.0") {
      Fail(version.line, "versiune Cabrillo necunoscuta " +
                             Quoted(version.value) + " (se poate: 2.0, 3.0)");
    }
    rules.cabrillo_version = version.value;
    rules.cabrillo_contest = RequireKey(section, "Concurs").value;
    const Section* header = FindSection("AntetCabrillo");
    if (!header) return;
    // The lines the program writes from the log and the station itself.
    static constexpr std::array<std::string_view, 7> kWrittenByProgram{
        "START-OF-LOG",  "END-OF-LOG", "QSO",       "CONTEST",
        "CLAIMED-SCORE", "CALLSIGN",   "CREATED-BY"};
    for (const Entry& entry : header->entries) {
      if (std::find(kWrittenByProgram.begin(), kWrittenByProgram.end(),
                    entry.name) != kWrittenByProgram.end()) {
        Fail(entry.line, "randul " + entry.name + " il scrie programul");
      }
      // The robot takes a 3.0 file's categories only from its own list.
      if (rules.cabrillo_version == "3.0" &&
          entry.name.starts_with("CATEGORY-")) {
        const CabrilloCategory read = ReadCabrilloCategory(entry.value);
        const bool fits = read.accepted() && read.lines.size() == 1 &&
                          read.lines[0].first == entry.name;
        if (!fits) {
          const auto allowed = CabrilloCategoryValues(entry.name);
          Fail(entry.line,
               allowed.empty()
                   ? "robotul Cabrillo 3.0 nu cunoaste randul " + entry.name
                   : "valoare nepermisa " + Quoted(entry.value) + " pentru " +
                         entry.name + " (se poate: " + Listed(allowed) + ")");
        }
      }
      rules.cabrillo_header.emplace_back(entry.name, entry.value);
    }
  }

  std::optional<std::string_view> HeaderValue(const ContestRules& rules,
                                              std::string_view tag) const {
    for (const auto& [key, value] : rules.cabrillo_header) {
      if (key == tag) return std::string_view(value);
    }
    return std::nullopt;
  }

  void ReadGroups(ContestRules& rules) const {
    const Section* section = FindSection("Grupe");
    if (!section) return;
    for (const Entry& entry : section->entries) {
      if (entry.name == kSameCountryName || entry.name == kSameContinentName) {
        Fail(entry.line, "numele " + entry.name + " il are programul");
      }
      const auto words = Words(entry.value);
      if (words.size() < 2) {
        Fail(entry.line,
             "o grupa se scrie: cod, tara sau continent, apoi "
             "valorile (de exemplu DB=cod DB)");
      }
      StationGroup group;
      group.name = entry.name;
      static constexpr std::array<std::string_view, 3> kKinds{"cod", "tara",
                                                              "continent"};
      const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](auto k) {
        return SameCapitals(k, words[0]);
      });
      if (kind == kKinds.end()) {
        Fail(entry.line, "fel de grupa necunoscut " + Quoted(words[0]) +
                             " (se poate: " + Listed(kKinds) + ")");
      }
      group.kind = StationGroup::Kind(kind - kKinds.begin());
      for (std::size_t i = 1; i < words.size(); ++i) {
        const bool code = group.kind == StationGroup::Kind::kCode;
        if (words[i].size() > (code ? 3 : 6) ||
            !IsLettersOrDigits(words[i], code)) {
          Fail(entry.line, "valoare gresita " + Quoted(words[i]));
        }
        group.values.push_back(Capitals(words[i]));
      }
      rules.groups.push_back(std::move(group));
    }
  }

  int GroupIndex(const ContestRules& rules, std::size_t line,
                 std::string_view name, bool other_side) const {
    const std::string capitals = Capitals(name);
    if (capitals == kAnyName) return kAnyStation;
    if (other_side && capitals == kSameCountryName) return kSameCountry;
    if (other_side && capitals == kSameContinentName) return kSameContinent;
    for (std::size_t i = 0; i < rules.groups.size(); ++i) {
      if (rules.groups[i].name == capitals) return int(i);
    }
    std::vector<std::string> names{std::string(kAnyName)};
    for (const StationGroup& group : rules.groups) names.push_back(group.name);
    if (other_side) {
      names.emplace_back(kSameCountryName);
      names.emplace_back(kSameContinentName);
    }
    Fail(line, "grupa necunoscuta " + Quoted(name) + " (se poate: " +
                   Listed(names) + "; grupele se scriu in [Grupe])");
  }

  static constexpr int kMostPoints = 1000;

  // "4" for every mode, or "CW:4 PH:2".
  void ReadRulePoints(const Entry& entry,
                      const std::vector<std::string_view>& words,
                      PointsRule& rule) const {
    for (std::string_view word : words) {
      const std::size_t colon = word.find(':');
      if (colon == std::string_view::npos) {
        if (rule.points_any_mode || words.size() != 1) {
          Fail(entry.line,
               "punctele se scriu 4 sau CW:4 PH:2, nu " + Quoted(word));
        }
        rule.points_any_mode = Number(entry.line, word, 0, kMostPoints);
        continue;
      }
      const Mode* mode = FindMode(word.substr(0, colon));
      if (!mode) {
        Fail(entry.line, "mod necunoscut " + Quoted(word.substr(0, colon)) +
                             " (se poate: " + Listed(kDefaultModes) + ")");
      }
      rule.points_by_mode.emplace_back(
          mode->token,
          Number(entry.line, word.substr(colon + 1), 0, kMostPoints));
    }
  }

  void ReadPoints(ContestRules& rules) const {
    const Section& section = RequireSection("Puncte");
    for (const Mode& mode : kModeTable) {
      if (const Entry* entry = FindKey(&section, mode.token)) {
        rules.points_by_mode.emplace_back(mode.token,
                                          Number(*entry, 0, kMostPoints));
      }
    }
    if (const Entry* other = FindKey(&section, "AlteModuri")) {
      rules.points_other_modes = Number(*other, 0, kMostPoints);
    }
    if (const Entry* doubled = FindKey(&section, "JudetDublu")) {
      // Stations of these counties score double: a group and a rule as a
      // definition could write them.
      StationGroup group{"JUDETDUBLU", StationGroup::Kind::kCode,
                         Counties(rules, doubled)};
      if (!group.values.empty()) {
        PointsRule rule;
        rule.other = int(rules.groups.size());
        for (const auto& [mode, points] : rules.points_by_mode) {
          rule.points_by_mode.emplace_back(mode, points * 2);
        }
        if (rules.points_other_modes) {
          rule.points_any_mode = *rules.points_other_modes * 2;
        }
        rules.groups.push_back(std::move(group));
        rules.points_rules.push_back(std::move(rule));
      }
    }
    std::vector<std::pair<int, const Entry*>> numbered;
    for (const Entry& entry : section.entries) {
      if (const auto number = NumberedKey(entry.name, "Regula")) {
        numbered.emplace_back(*number, &entry);
      }
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, entry] : numbered) {
      const auto words = Words(entry->value);
      if (words.size() < 3) {
        Fail(entry->line,
             "o regula se scrie: grupa proprie, grupa lucrata, puncte (de "
             "exemplu DB * CW:8 PH:4)");
      }
      PointsRule rule;
      rule.own = GroupIndex(rules, entry->line, words[0], false);
      rule.other = GroupIndex(rules, entry->line, words[1], true);
      ReadRulePoints(*entry, {words.begin() + 2, words.end()}, rule);
      rules.points_rules.push_back(std::move(rule));
    }
  }

  void ReadModes(ContestRules& rules) const {
    const Section& contest = RequireSection("Concurs");
    if (const Entry* modes = FindKey(&contest, "Moduri")) {
      rules.modes = ModeList(*modes);
    } else {
      // CW and SSB unless the Cabrillo category names one, and any other
      // mode the points name.
      const auto category = HeaderValue(rules, "CATEGORY-MODE");
      for (const Mode& mode : kModeTable) {
        const bool named = std::any_of(
            rules.points_by_mode.begin(), rules.points_by_mode.end(),
            [&](const auto& p) { return p.first == mode.token; });
        bool offered = named || mode.token == "CW" || mode.token == "PH" ||
                       rules.points_other_modes.has_value();
        if (category == "CW") offered = mode.token == "CW";
        if (category == "SSB") offered = mode.token == "PH";
        if (offered) rules.modes.emplace_back(mode.token);
      }
    }
    const Section& points = RequireSection("Puncte");
    for (const std::string& mode : rules.modes) {
      if (!QsoPoints(rules, mode, "")) {
        Fail(points.line, "lipsesc punctele pentru modul " + mode);
      }
    }
  }

  std::vector<std::string> ModeList(const Entry& entry) const {
    std::vector<std::string> modes;
    for (std::string_view word : Words(entry.value)) {
      const Mode* mode = FindMode(word);
      if (!mode) {
        Fail(entry.line, "mod necunoscut " + Quoted(word) +
                             " (se poate: " + Listed(kDefaultModes) + ")");
      }
      if (std::find(modes.begin(), modes.end(), mode->token) == modes.end()) {
        modes.emplace_back(mode->token);
      }
    }
    if (modes.empty()) Fail(entry.line, "lipseste valoarea cheii Moduri");
    return modes;
  }

  void ReadBands(ContestRules& rules) const {
    const Section& contest = RequireSection("Concurs");
    if (const Entry* bands = FindKey(&contest, "Benzi")) {
      std::vector<std::string_view> known;
      for (const Band& band : kBandTable) known.push_back(band.qrg);
      for (std::string_view word : Words(bands->value)) {
        if (!FindBand(word)) {
          Fail(bands->line, "banda necunoscuta " + Quoted(word) +
                                " (se poate: " + Listed(known) + ")");
        }
        rules.bands.emplace_back(word);
      }
      if (rules.bands.empty()) {
        Fail(bands->line, "lipseste valoarea cheii Benzi");
      }
      return;
    }
    // The one band the Cabrillo category names, or the usual list.
    const auto category = HeaderValue(rules, "CATEGORY-BAND");
    for (const Band& band : kBandTable) {
      if (category == band.cabrillo_category) {
        rules.bands.emplace_back(band.qrg);
        return;
      }
    }
    rules.bands.assign(kDefaultBands.begin(), kDefaultBands.end());
  }

  void ReadDuplicates(ContestRules& rules) const {
    const Section& section = RequireSection("Dubluri");
    const Entry& scope = RequireKey(section, "Domeniu");
    rules.duplicate_scope = DuplicateScope(
        Choice(scope, {"etapa", "mod_etapa", "banda_mod"}, "domeniu"));
    if (const Entry* gap = FindKey(&section, "PauzaMinute")) {
      if (rules.duplicate_scope != DuplicateScope::kModeInStage) {
        Fail(gap->line, "PauzaMinute cere Domeniu=mod_etapa");
      }
      rules.mode_gap_minutes = Number(*gap, 0, kMinutesPerDay);
    }
    if (const Entry* window = FindKey(&section, "FereastraMinute")) {
      if (rules.duplicate_scope == DuplicateScope::kBandAndMode) {
        Fail(window->line, "FereastraMinute cere Domeniu=etapa sau mod_etapa");
      }
      rules.window_minutes = Number(*window, 0, kMinutesPerDay);
    }
    if (const Entry* gap = FindKey(&section, "PauzaEtape")) {
      if (rules.duplicate_scope == DuplicateScope::kBandAndMode) {
        Fail(gap->line, "PauzaEtape cere Domeniu=etapa sau mod_etapa");
      }
      rules.stage_gap_minutes = Number(*gap, 0, kMinutesPerDay);
    }
  }

  void ReadScore(ContestRules& rules) const {
    const Entry& method = RequireKey(RequireSection("Scor"), "Mod");
    rules.score_method = ScoreMethod(
        Choice(method,
               {"suma_produselor", "puncte_ori_multiplicatori",
                "puncte_ori_etape", "suma_punctelor", "produse_ori_etape"},
               "mod de scor"));
    const Section* multipliers = FindSection("Multiplicatori");
    const bool needs_multipliers =
        rules.score_method != ScoreMethod::kPointsOnly &&
        rules.score_method != ScoreMethod::kPointsTimesStagesWorked;
    if (!needs_multipliers && multipliers &&
        rules.score_method == ScoreMethod::kPointsOnly) {
      Fail(method.line,
           "sectiunea [Multiplicatori] nu are rost cu Mod=suma_punctelor");
    }
    if (needs_multipliers && !multipliers) {
      Fail(method.line,
           "Mod=" + method.value + " cere sectiunea [Multiplicatori]");
    }
  }

  std::vector<int> Groups(const ContestRules& rules, const Entry* entry) const {
    std::vector<int> groups;
    if (!entry) return groups;
    for (std::string_view word : Words(entry->value)) {
      const int index = GroupIndex(rules, entry->line, word, false);
      if (index < 0) Fail(entry->line, "grupa necunoscuta " + Quoted(word));
      groups.push_back(index);
    }
    return groups;
  }

  void ReadMultipliers(ContestRules& rules) const {
    const Section* section = FindSection("Multiplicatori");
    if (!section) return;
    const Entry& scope = RequireKey(*section, "Domeniu");
    rules.multiplier_scope = MultiplierScope(
        1 + Choice(scope, {"etapa", "banda", "concurs"}, "domeniu"));
    if (rules.multiplier_scope == MultiplierScope::kContest &&
        (rules.score_method == ScoreMethod::kSumOfStageProducts ||
         rules.score_method == ScoreMethod::kProductsTimesStagesWorked)) {
      Fail(scope.line,
           "cu Domeniu=concurs etapele nu au multiplicatori: "
           "Mod=puncte_ori_multiplicatori");
    }
    if (const Entry* own = FindKey(section, "JudetPropriu")) {
      rules.own_county = OwnCounty(
          Choice(*own, {"nu", "lucrat", "din_oficiu"}, "judet propriu"));
    }
    const Entry* counties = FindKey(section, "Judete");
    if (!counties || SameCapitals(counties->value, "toate")) {
      rules.multiplier_counties = rules.counties;
    } else if (!SameCapitals(counties->value, "nu")) {
      const auto chosen = Counties(rules, counties);
      for (const std::string& code : rules.counties) {
        if (std::find(chosen.begin(), chosen.end(), code) != chosen.end()) {
          rules.multiplier_counties.push_back(code);
        }
      }
    }
    rules.station_counties = Counties(rules, FindKey(section, "StatiiJudet"));
    if (const Entry* too = FindKey(section, "StatiiJudetSiJudetul")) {
      rules.station_county_counts_too = YesOrNo(*too);
    }
    rules.station_groups = Groups(rules, FindKey(section, "StatiiGrupe"));
    if (const Entry* codes = FindKey(section, "AlteCoduri")) {
      rules.other_codes_count = YesOrNo(*codes);
    }
    if (const Entry* prefixes = FindKey(section, "PrefixeStraine")) {
      rules.foreign_prefixes = YesOrNo(*prefixes);
    }
    if (const Entry* countries = FindKey(section, "Tari")) {
      rules.country_multipliers = CountryMultipliers(
          Choice(*countries, {"nu", "da", "pe_mod"}, "fel de tari"));
    }
    if (const Entry* left_out = FindKey(section, "TariFara")) {
      for (std::string_view word : Words(left_out->value)) {
        if (word.size() > 6 || !IsLettersOrDigits(word, false)) {
          Fail(left_out->line, "prefix gresit " + Quoted(word));
        }
        rules.countries_left_out.push_back(Capitals(word));
      }
    }
  }

  void ReadListener(ContestRules& rules) const {
    const Section* section = FindSection("SWL");
    if (!section) return;
    ListenerRules listener;
    for (const Mode& mode : kModeTable) {
      if (const Entry* entry = FindKey(section, mode.token)) {
        listener.points_by_mode.emplace_back(mode.token,
                                             Number(*entry, 0, kMostPoints));
      }
    }
    if (const Entry* other = FindKey(section, "AlteModuri")) {
      listener.points_other_modes = Number(*other, 0, kMostPoints);
    }
    if (const Entry* most = FindKey(section, "MaximPeStatie")) {
      listener.most_per_station = Number(*most, 0, kMostReceptions);
    }
    if (const Entry* multipliers = FindKey(section, "Multiplicatori")) {
      listener.multipliers = YesOrNo(*multipliers);
      if (listener.multipliers &&
          rules.multiplier_scope == MultiplierScope::kNone) {
        Fail(multipliers->line,
             "Multiplicatori=da cere sectiunea [Multiplicatori]");
      }
    }
    rules.listener = std::move(listener);
    for (const std::string& mode : rules.modes) {
      if (!ReceptionPoints(rules, mode)) {
        Fail(section->line,
             "lipsesc punctele receptiilor in modul " + mode + " in [SWL]");
      }
    }
  }

  static constexpr int kMostReceptions = 100000;

  const std::string& file_name_;
  std::optional<std::int64_t> contest_day_;
};

std::string Located(const std::string& file_name, std::size_t line,
                    const std::string& reason) {
  if (line == 0) return file_name + ": " + reason;
  return file_name + ", linia " + std::to_string(line) + ": " + reason;
}

}  // namespace

ContestRulesError::ContestRulesError(std::string file_name, std::size_t line,
                                     std::string reason)
    : std::runtime_error(Located(file_name, line, reason)),
      file_name_(std::move(file_name)),
      line_(line),
      reason_(std::move(reason)) {}

ContestRules ParseContestRules(const std::string& file_name,
                               std::string_view bytes) {
  return DefinitionReader(file_name, bytes).Read();
}

}  // namespace tavro
