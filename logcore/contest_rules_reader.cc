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
#include "logcore/county_codes.h"
#include "logcore/log_line.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"

namespace tavro {
namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsLettersOrDigits(std::string_view text, bool wildcards) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    c = Capital(c);
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (wildcards && c == '?');
  });
}

// Words apart by blanks, as a list of codes is written.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

template <typename List>
std::string Listed(const List& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ", ";
    text += word;
  }
  return text;
}

// A key line of a section, as the file has it.
struct Entry {
  std::string name;  // as the section's list of keys spells it
  std::string value;
  std::size_t line = 0;
};

struct Section {
  std::size_t line = 0;
  std::vector<Entry> entries;
};

struct SectionKind {
  std::string_view name;
  // The keys of fixed names the section takes; KnownKey adds the others.
  std::vector<std::string_view> keys;
};

const std::array<SectionKind, 11>& SectionKinds() {
  static const std::array<SectionKind, 11> kinds{{
      {"Concurs", {"Nume", "Data", "Benzi", "Moduri"}},
      {"Cabrillo", {"Versiune", "Concurs"}},
      {"AntetCabrillo", {}},
      {"Etape", {"Start", "Durata", "Numar", "Zile"}},
      {"Dubluri", {"Domeniu", "PauzaMinute", "FereastraMinute", "PauzaEtape"}},
      {"Grupe", {}},
      {"Puncte", {"CW", "PH", "RY", "DG", "AlteModuri", "JudetDublu"}},
      {"Multiplicatori",
       {"Domeniu", "JudetPropriu", "Judete", "StatiiJudet",
        "StatiiJudetSiJudetul", "StatiiGrupe", "AlteCoduri", "PrefixeStraine",
        "Tari", "TariFara"}},
      {"Scor", {"Mod"}},
      {"SWL",
       {"CW", "PH", "RY", "DG", "AlteModuri", "MaximPeStatie",
        "Multiplicatori"}},
      {"Judete", {"Lista", "AlteCoduri", "Obligatoriu"}},
  }};
  return kinds;
}

// The number of a key made of `prefix` and digits ("Etapa3", "Regula2").
std::optional<int> NumberedKey(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() ||
      !SameCapitals(key.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  const std::string_view digits = key.substr(prefix.size());
  if (!IsDigits(digits) || digits.size() > 3) return std::nullopt;
  return DigitsValue(digits);
}

// A Cabrillo header tag or a group's name: capitals, digits and hyphens.
bool IsTag(std::string_view key) {
  return std::all_of(key.begin(), key.end(), [](char c) {
    c = Capital(c);
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// The spelling the section's list gives the key, or nothing when the
// section does not take it.
std::optional<std::string> KnownKey(const SectionKind& kind,
                                    std::string_view key) {
  for (std::string_view known : kind.keys) {
    if (SameCapitals(known, key)) return std::string(known);
  }
  if (kind.name == "Etape") {
    if (const auto number = NumberedKey(key, "Etapa")) {
      return "Etapa" + std::to_string(*number);
    }
  }
  if (kind.name == "Puncte") {
    if (const auto number = NumberedKey(key, "Regula")) {
      return "Regula" + std::to_string(*number);
    }
  }
  if ((kind.name == "AntetCabrillo" || kind.name == "Grupe") && IsTag(key)) {
    return Capitals(key);
  }
  return std::nullopt;
}

// The other sides of a points rule that are no group.
constexpr std::string_view kAnyName = "*";
constexpr std::string_view kSameCountryName = "ACEEASI-TARA";
constexpr std::string_view kSameContinentName = "ACELASI-CONTINENT";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class DefinitionReader {
 public:
  DefinitionReader(const std::string& file_name, std::string_view bytes)
      : file_name_(file_name) {
    // Notepad saves UTF-8 with its mark; the mark is no part of the text.
    if (bytes.starts_with(kByteOrderMark)) {
      ReadSections(CodePageFromUtf8(bytes.substr(kByteOrderMark.size())));
    } else {
      ReadSections(bytes);
    }
  }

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
    ReadStages(rules);
    ReadDuplicates(rules);
    ReadScore(rules);
    ReadMultipliers(rules);
    ReadListener(rules);
    return rules;
  }

 private:
  [[noreturn]] void Fail(std::size_t line, const std::string& reason) const {
    throw ContestRulesError(file_name_, line, reason);
  }

  // A name or value as a message shows it: a long one cut short, so that
  // a wrong line of a hundred thousand characters gives a message that
  // reads.
  static std::string Shortened(std::string_view text) {
    constexpr std::size_t kMostShown = 40;
    if (text.size() <= kMostShown) return std::string(text);
    return std::string(text.substr(0, kMostShown)) + "...";
  }

  static std::string Quoted(std::string_view text) {
    std::string quoted = "\"" + Shortened(text) + "\"";
    if (quoted.size() < text.size() + 2) {
      quoted += " (" + std::to_string(text.size()) + " de caractere)";
    }
    return quoted;
  }

  void ReadSections(std::string_view bytes) {
    const SectionKind* kind = nullptr;
    Section* section = nullptr;
    for (const IniFile::Line& line : IniFile::Parse(bytes).Lines()) {
      switch (line.kind) {
        case IniFile::Line::Kind::kBlank:
        case IniFile::Line::Kind::kComment:
          break;
        case IniFile::Line::Kind::kOther:
          Fail(line.number, "rand de neinteles");
        case IniFile::Line::Kind::kSection: {
          kind = nullptr;
          for (const SectionKind& known : SectionKinds()) {
            if (SameCapitals(known.name, line.name)) kind = &known;
          }
          if (!kind) {
            std::vector<std::string> names;
            for (const SectionKind& known : SectionKinds()) {
              names.push_back("[" + std::string(known.name) + "]");
            }
            Fail(line.number, "sectiune necunoscuta [" + Shortened(line.name) +
                                  "] (se poate: " + Listed(names) + ")");
          }
          const std::string name(kind->name);
          if (sections_.count(name)) {
            Fail(line.number, "sectiunea [" + name + "] apare a doua oara");
          }
          section = &sections_[name];
          section->line = line.number;
          break;
        }
        case IniFile::Line::Kind::kKey: {
          if (!kind) {
            Fail(line.number,
                 "cheia " + Quoted(line.name) + " nu e in nicio sectiune");
          }
          const auto key = KnownKey(*kind, line.name);
          if (!key) {
            std::string known = Listed(kind->keys);
            if (kind->name == "Etape") known += ", Etapa1, Etapa2...";
            if (kind->name == "Puncte") known += ", Regula1, Regula2...";
            Fail(line.number, "cheie necunoscuta " + Quoted(line.name) +
                                  " in [" + std::string(kind->name) +
                                  "] (se poate: " + known + ")");
          }
          for (const Entry& entry : section->entries) {
            if (entry.name == *key) {
              Fail(line.number, "cheia " + *key + " apare a doua oara");
            }
          }
          section->entries.push_back({*key, line.value, line.number});
          break;
        }
      }
    }
  }

  const Section* FindSection(std::string_view name) const {
    const auto found = sections_.find(std::string(name));
    return found == sections_.end() ? nullptr : &found->second;
  }

  const Section& RequireSection(std::string_view name) const {
    const Section* section = FindSection(name);
    if (!section) {
      Fail(0, "lipseste sectiunea [" + std::string(name) + "]");
    }
    return *section;
  }

  static const Entry* FindKey(const Section* section, std::string_view key) {
    if (!section) return nullptr;
    for (const Entry& entry : section->entries) {
      if (entry.name == key) return &entry;
    }
    return nullptr;
  }

  const Entry& RequireKey(const Section& section, std::string_view key) const {
    const Entry* entry = FindKey(&section, key);
    if (!entry) Fail(section.line, "lipseste cheia " + std::string(key));
    if (entry->value.empty()) {
      Fail(entry->line, "lipseste valoarea cheii " + std::string(key));
    }
    return *entry;
  }

  int Number(std::size_t line, std::string_view text, int least,
             int most) const {
    constexpr std::size_t kMostDigits = 7;
    if (!IsDigits(text) || text.size() > kMostDigits) {
      Fail(line, "numar gresit " + Quoted(text));
    }
    const int value = DigitsValue(text);
    if (value < least || value > most) {
      Fail(line, "numar gresit " + Quoted(text));
    }
    return value;
  }
  int Number(const Entry& entry, int least, int most) const {
    return Number(entry.line, entry.value, least, most);
  }

  bool YesOrNo(const Entry& entry) const {
    if (SameCapitals(entry.value, "da")) return true;
    if (SameCapitals(entry.value, "nu")) return false;
    Fail(entry.line, "se asteapta da sau nu, nu " + Quoted(entry.value));
  }

  // The index in `choices` of the entry's value.
  std::size_t Choice(const Entry& entry,
                     std::initializer_list<std::string_view> choices,
                     std::string_view what) const {
    std::size_t index = 0;
    for (std::string_view choice : choices) {
      if (SameCapitals(entry.value, choice)) return index;
      ++index;
    }
    Fail(entry.line, std::string(what) + " necunoscut " + Quoted(entry.value) +
                         " (se poate: " + Listed(choices) + ")");
  }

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

  // A date written AAAA-LL-ZZ, in days from 1970-01-01.
  std::optional<std::int64_t> Day(std::string_view text) const {
    if (text.size() != 10) return std::nullopt;
    // Read as a log line's date column is, so both count days alike.
    const std::string line =
        std::string(log_column::kDate - 1, ' ') + std::string(text) + " 0000";
    const auto minute = ContactMinute(line);
    if (!minute) return std::nullopt;
    return *minute / kMinutesPerDay;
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

  // "HH:MM" or "HH:MM:SS" (also "HH.MM.SS"), in minutes; an end written as
  // its last minute or second ("15:59", "16.29.59") is the next minute.
  std::optional<int> Clock(std::size_t line, std::string_view text,
                           bool end) const {
    std::vector<std::string_view> parts;
    const char separator = text.find('.') != std::string_view::npos ? '.' : ':';
    std::size_t at = 0;
    while (true) {
      const std::size_t next = text.find(separator, at);
      parts.push_back(text.substr(at, next - at));
      if (next == std::string_view::npos) break;
      at = next + 1;
    }
    if (separator == '.' && parts.size() == 2) {
      Fail(line, "orele se scriu cu doua puncte: " + std::string(parts[0]) +
                     ":" + std::string(parts[1]) + ", nu " + Quoted(text));
    }
    if (parts.size() < 2 || parts.size() > 3 || parts[0].size() > 2 ||
        parts[1].size() != 2 || (parts.size() == 3 && parts[2].size() != 2)) {
      return std::nullopt;
    }
    for (std::string_view part : parts) {
      if (!IsDigits(part)) return std::nullopt;
    }
    const int hours = DigitsValue(parts[0]);
    const int minutes = DigitsValue(parts[1]);
    const int seconds = parts.size() == 3 ? DigitsValue(parts[2]) : 0;
    if (minutes >= 60 || hours > 24 || (hours == 24 && (minutes || seconds))) {
      return std::nullopt;
    }
    int minute = hours * 60 + minutes;
    if (parts.size() == 3) {
      if (seconds == 59 && end) {
        ++minute;
      } else if (seconds != 0) {
        return std::nullopt;
      }
    } else if (end && minutes % 10 == 9) {
      ++minute;
    }
    if (minute > (end ? kMinutesPerDay : kMinutesPerDay - 1)) {
      return std::nullopt;
    }
    return minute;
  }

  // "[AAAA-LL-ZZ] HH:MM-HH:MM [MODURI]".
  ContestStage StagePeriod(const ContestRules& rules, const Entry& entry,
                           std::optional<std::int64_t>& day) const {
    std::vector<std::string_view> words = Words(entry.value);
    day = contest_day_;
    if (!words.empty() && words[0].size() == 10 &&
        words[0].find(':') == std::string_view::npos &&
        words[0].find('.') == std::string_view::npos) {
      day = Day(words[0]);
      if (!day) Fail(entry.line, "data imposibila " + Quoted(words[0]));
      words.erase(words.begin());
    }
    ContestStage stage;
    while (!words.empty() && IsLettersOrDigits(words.back(), false) &&
           !IsDigits(words.back())) {
      const Mode* mode = FindMode(words.back());
      if (!mode) {
        Fail(entry.line, "mod necunoscut " + Quoted(words.back()) +
                             " (se poate: " + Listed(kDefaultModes) + ")");
      }
      if (std::find(rules.modes.begin(), rules.modes.end(), mode->token) ==
          rules.modes.end()) {
        Fail(entry.line, "modul " + std::string(mode->token) +
                             " nu e intre Moduri din [Concurs]");
      }
      stage.modes.insert(stage.modes.begin(), std::string(mode->token));
      words.pop_back();
    }
    std::string period;
    for (std::string_view word : words) period += word;
    const std::size_t dash = period.find('-');
    if (dash == std::string::npos) {
      Fail(entry.line, "etapa imposibila " + Quoted(entry.value));
    }
    const auto start =
        Clock(entry.line, std::string_view(period).substr(0, dash), false);
    const auto end =
        Clock(entry.line, std::string_view(period).substr(dash + 1), true);
    if (!start || !end) {
      Fail(entry.line, "etapa imposibila " + Quoted(entry.value));
    }
    stage.start = *start;
    stage.end = *end;
    if (stage.end <= stage.start) {
      // Only a dated stage can say which midnight it crosses.
      if (!day) Fail(entry.line, "etapa imposibila " + Quoted(entry.value));
      stage.end += kMinutesPerDay;
    }
    return stage;
  }

  void ReadStages(ContestRules& rules) const {
    const Section* section = FindSection("Etape");
    const Entry* start = FindKey(section, "Start");
    const Entry* length = FindKey(section, "Durata");
    const Entry* count = FindKey(section, "Numar");
    const Entry* days = FindKey(section, "Zile");
    std::vector<std::pair<int, const Entry*>> numbered;
    if (section) {
      for (const Entry& entry : section->entries) {
        if (const auto number = NumberedKey(entry.name, "Etapa")) {
          numbered.emplace_back(*number, &entry);
        }
      }
    }
    if (!numbered.empty() && (start || length || count || days)) {
      // Blamed where the second way first shows.
      std::size_t first_equal = SIZE_MAX;
      for (const Entry* entry : {start, length, count, days}) {
        if (entry) first_equal = std::min(first_equal, entry->line);
      }
      Fail(std::max(first_equal, numbered.front().second->line),
           "etapele se dau fie ca EtapaN, fie ca Start, Durata si Numar");
    }
    if (start || length || count || days) {
      ReadEqualStages(*section, rules);
    } else if (!numbered.empty()) {
      ReadNumberedStages(numbered, rules);
    } else {
      rules.dated = contest_day_.has_value();
      const std::int64_t base =
          rules.dated ? *contest_day_ * kMinutesPerDay : 0;
      rules.stages.push_back({base, base + kMinutesPerDay, {}});
    }
  }

  void ReadEqualStages(const Section& section, ContestRules& rules) const {
    const Entry& start_entry = RequireKey(section, "Start");
    const Entry& length_entry = RequireKey(section, "Durata");
    const Entry& count_entry = RequireKey(section, "Numar");
    const auto start = Clock(start_entry.line, start_entry.value, false);
    if (!start) {
      Fail(start_entry.line, "ora imposibila " + Quoted(start_entry.value));
    }
    const int length = Number(length_entry, 1, kMinutesPerDay);
    const int count = Number(count_entry, 1, kMostContestStages);
    std::vector<std::int64_t> days;
    if (const Entry* listed = FindKey(&section, "Zile")) {
      for (std::string_view word : Words(listed->value)) {
        const auto day = Day(word);
        if (!day) Fail(listed->line, "data imposibila " + Quoted(word));
        if (!days.empty() && *day <= days.back()) {
          Fail(listed->line, "zilele se scriu in ordine, fiecare o data");
        }
        days.push_back(*day);
      }
      if (days.empty()) Fail(listed->line, "lipseste valoarea cheii Zile");
    } else if (contest_day_) {
      days.push_back(*contest_day_);
    }
    rules.dated = !days.empty();
    if (*start + length * count > kMinutesPerDay &&
        (!rules.dated || days.size() > 1)) {
      Fail(std::max(length_entry.line, count_entry.line),
           "etapele trec de ora 24:00");
    }
    if (days.empty()) days.push_back(0);
    if (count * days.size() > std::size_t(kMostContestStages)) {
      Fail(count_entry.line, "prea multe etape (cel mult " +
                                 std::to_string(kMostContestStages) + ")");
    }
    for (std::int64_t day : days) {
      const std::int64_t base = rules.dated ? day * kMinutesPerDay : 0;
      for (int i = 0; i < count; ++i) {
        rules.stages.push_back(
            {base + *start + i * length, base + *start + (i + 1) * length, {}});
      }
    }
  }

  void ReadNumberedStages(std::vector<std::pair<int, const Entry*>> numbered,
                          ContestRules& rules) const {
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::optional<std::int64_t>> days;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
      const auto& [number, entry] = numbered[i];
      if (number > kMostContestStages) {
        Fail(entry->line, "prea multe etape (cel mult " +
                              std::to_string(kMostContestStages) + ")");
      }
      if (number != int(i) + 1) {
        Fail(entry->line, "lipseste Etapa" + std::to_string(i + 1));
      }
      std::optional<std::int64_t> day;
      ContestStage stage = StagePeriod(rules, *entry, day);
      if (i > 0 && day.has_value() != days.back().has_value()) {
        Fail(entry->line, "fie toate etapele au data, fie niciuna");
      }
      days.push_back(day);
      if (day) {
        stage.start += *day * kMinutesPerDay;
        stage.end += *day * kMinutesPerDay;
      }
      if (!rules.stages.empty()) {
        const ContestStage& before = rules.stages.back();
        if (stage.start < before.end && stage.end > before.start) {
          Fail(entry->line, "etapele " + std::to_string(number - 1) + " si " +
                                std::to_string(number) + " se suprapun");
        }
        if (stage.start < before.start) {
          Fail(entry->line, "etapa " + std::to_string(number) +
                                " este inaintea etapei " +
                                std::to_string(number - 1));
        }
      }
      rules.stages.push_back(std::move(stage));
    }
    rules.dated = days.front().has_value();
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
  std::map<std::string, Section> sections_;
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
