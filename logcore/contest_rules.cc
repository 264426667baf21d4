// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/contact_rate.h"
#include "logcore/entry_lists.h"
#include "logcore/log_line.h"
#include "platform/ini_file.h"

namespace tavro {
namespace {

// Columns of the log line the other readers in logcore do not need.
constexpr std::size_t kCountySent = 47;
constexpr std::size_t kCountyReceived = 72;

// Also the end of a stage that runs to midnight: 24:00 is minute 1440, one past the day's last
// minute, 1439.
constexpr int kMinutesPerDay = 24 * 60;

// Compares without regard to letter case. The sizes go first because std::equal is given no end
// for `b` and would read past a shorter one.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return Capital(x) == Capital(y); });
}

// An empty text does not count as digits, so callers that check here first cannot read a missing
// number as 0.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Takes digits alone and has no overflow check: callers limit the length first, to 2 digits for a
// clock, 3 for a stage key and 7 for other numbers. "207" goes 2, 20, 207.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The comparison is exact, so `code` must already be in capitals, as the list is.
bool IsCountyCode(const ContestRules& rules, std::string_view code) {
  return std::find(rules.counties.begin(), rules.counties.end(), code) !=
         rules.counties.end();
}

// Words apart by blanks, as a list of counties is written.
std::vector<std::string_view> Words(std::string_view text) {
  // The words are views into `text`, which must outlive them.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    // Blanks at the end of the text leave an empty stretch here, which is not a word.
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// A key line of a section, as the file has it.
struct Entry {
  std::string name;  // as the section's list of keys spells it
  std::string value;
  std::size_t line = 0;
};

// The heading's own line is kept so that a missing key, which has no line, can be reported there.
struct Section {
  std::size_t line = 0;
  std::vector<Entry> entries;
};

struct SectionKind {
  std::string_view name;
  // The keys of fixed names the section takes; KnownKey adds the others.
  std::vector<std::string_view> keys;
};

// The spellings here are the ones sections and keys are stored under, and later lookups compare
// them exactly; a name changed here must change in the Read methods too. Being static, the table
// stays in place while ReadSections points into it.
const std::array<SectionKind, 9>& SectionKinds() {
  static const std::array<SectionKind, 9> kinds{{
      {"Concurs", {"Nume", "Data"}},
      {"Cabrillo", {"Versiune", "Concurs"}},
      {"AntetCabrillo", {}},
      {"Etape", {"Start", "Durata", "Numar"}},
      {"Dubluri", {"Domeniu", "PauzaMinute"}},
      {"Puncte", {"CW", "PH", "AlteModuri", "JudetDublu"}},
      {"Multiplicatori",
       {"Domeniu", "JudetPropriu", "Judete", "StatiiJudet",
        "StatiiJudetSiJudetul", "PrefixeStraine"}},
      {"Scor", {"Mod"}},
      {"Judete", {"Lista"}},
  }};
  return kinds;
}

// The number of an "EtapaN" key.
std::optional<int> StageKeyNumber(std::string_view key) {
  constexpr std::string_view kPrefix = "Etapa";
  if (key.size() <= kPrefix.size() ||
      !SameName(key.substr(0, kPrefix.size()), kPrefix)) {
    return std::nullopt;
  }
  const std::string_view digits = key.substr(kPrefix.size());
  // Three digits fit an int easily. "Etapa0" and "Etapa999" pass here and are refused later, in
  // ReadNumberedStages.
  if (!IsDigits(digits) || digits.size() > 3) return std::nullopt;
  return DigitsValue(digits);
}

// A Cabrillo header tag: capitals, digits and hyphens.
bool IsHeaderTag(std::string_view key) {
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
    if (SameName(known, key)) return std::string(known);
  }
  if (kind.name == "Etape") {
    if (const auto number = StageKeyNumber(key)) {
      // Built again from the number, so "etapa01" and "Etapa1" become one key and the second of
      // them is refused as a repeat.
      return "Etapa" + std::to_string(*number);
    }
  }
  if (kind.name == "AntetCabrillo" && IsHeaderTag(key)) return Capitals(key);
  return std::nullopt;
}

// Turns a definition into rules in two passes. The constructor sorts the lines into sections and
// refuses unknown or repeated names; Read then takes the values section by section, checking
// ranges and how the sections agree. Lookups in the second pass can rely on unique keys in the
// table's spelling. The first fault in either pass throws, so no half-filled rules come out.
class DefinitionReader {
 public:
  DefinitionReader(const std::string& file_name, std::string_view bytes)
      : file_name_(file_name) {
    ReadSections(bytes);
  }

  ContestRules Read() {
    ContestRules rules;
    rules.file_name = file_name_;
    // Must come first: the points and the multipliers name counties, which Counties checks against
    // this list.
    ReadCounties(rules);
    ReadContest(rules);
    ReadCabrillo(rules);
    ReadStages(rules);
    ReadDuplicates(rules);
    ReadPoints(rules);
    // Settles whether [Multiplicatori] has to be there or must not be, so ReadMultipliers can take
    // its absence as correct.
    ReadScore(rules);
    ReadMultipliers(rules);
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
    // True when the text was cut by enough to matter: a cut text takes 45 bytes with its dots and
    // quotes, so the length is added from 44 bytes on (45 < 46).
    if (quoted.size() < text.size() + 2) {
      quoted += " (" + std::to_string(text.size()) + " de caractere)";
    }
    return quoted;
  }

  // `kind` and `section` move together at each heading: `kind` says which keys are taken,
  // `section` is where they go. Both are null until the first heading, so a key before it is
  // refused.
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
          // Cleared first, or an unknown heading would pass as the section before it.
          kind = nullptr;
          for (const SectionKind& known : SectionKinds()) {
            if (SameName(known.name, line.name)) kind = &known;
          }
          if (!kind) {
            Fail(line.number,
                 "sectiune necunoscuta [" + Shortened(line.name) + "]");
          }
          // Stored under the table's spelling, so "[CONCURS]" and "[Concurs]" are the same section
          // and FindSection can look up exactly.
          const std::string name(kind->name);
          if (sections_.count(name)) {
            Fail(line.number, "sectiunea [" + name + "] apare a doua oara");
          }
          // The heading alone creates the section, even with no keys below it. An empty
          // [Multiplicatori] therefore counts as present and then fails for want of Domeniu.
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
            Fail(line.number, "cheie necunoscuta " + Quoted(line.name) +
                                  " in [" + std::string(kind->name) + "]");
          }
          for (const Entry& entry : section->entries) {
            // Both names are in the form KnownKey gives, so "data" after "Data" is caught as a
            // repeat.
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

  // Accepts a null section and finds nothing in it, so keys of an optional section can be looked
  // up without a separate test. The entry returned belongs to the reader.
  static const Entry* FindKey(const Section* section, std::string_view key) {
    if (!section) return nullptr;
    for (const Entry& entry : section->entries) {
      if (entry.name == key) return &entry;
    }
    return nullptr;
  }

  // A missing key is reported at the section's heading, an empty value at the key's own line.
  const Entry& RequireKey(const Section& section, std::string_view key) const {
    const Entry* entry = FindKey(&section, key);
    if (!entry) Fail(section.line, "lipseste cheia " + std::string(key));
    if (entry->value.empty()) {
      Fail(entry->line, "lipseste valoarea cheii " + std::string(key));
    }
    return *entry;
  }

  int Number(const Entry& entry, int least, int most) const {
    constexpr std::size_t kMostDigits = 7;
    // The length is checked before the conversion: 7 digits give at most 9999999, which fits an
    // int. A sign or an inner blank fails as a non-digit, and leading zeros count towards the 7.
    if (!IsDigits(entry.value) || entry.value.size() > kMostDigits) {
      Fail(entry.line, "numar gresit " + Quoted(entry.value));
    }
    const int value = DigitsValue(entry.value);
    if (value < least || value > most) {
      Fail(entry.line, "numar gresit " + Quoted(entry.value));
    }
    return value;
  }

  bool YesOrNo(const Entry& entry) const {
    if (SameName(entry.value, "da")) return true;
    if (SameName(entry.value, "nu")) return false;
    Fail(entry.line, "se asteapta da sau nu, nu " + Quoted(entry.value));
  }

  // The index in `choices` of the entry's value.
  std::size_t Choice(const Entry& entry,
                     std::initializer_list<std::string_view> choices,
                     std::string_view what) const {
    // Callers cast this index to an enum, so the words they pass must stay in the order of that
    // enum's values.
    std::size_t index = 0;
    for (std::string_view choice : choices) {
      if (SameName(entry.value, choice)) return index;
      ++index;
    }
    Fail(entry.line, std::string(what) + " necunoscut " + Quoted(entry.value));
  }

  // The counties of the entry's value, each one of the definition's.
  std::vector<std::string> Counties(const ContestRules& rules,
                                    const Entry* entry) const {
    std::vector<std::string> counties;
    // A key left out means no counties, not an error.
    if (!entry) return counties;
    for (std::string_view word : Words(entry->value)) {
      // Put in capitals before the check, because IsCountyCode compares exactly.
      std::string code = Capitals(word);
      if (!IsCountyCode(rules, code)) {
        Fail(entry->line, "judet necunoscut " + Quoted(word));
      }
      counties.push_back(std::move(code));
    }
    return counties;
  }

  void ReadCounties(ContestRules& rules) const {
    const Entry& list = RequireKey(RequireSection("Judete"), "Lista");
    for (std::string_view word : Words(list.value)) {
      const bool letters =
          word.size() <= 3 && std::all_of(word.begin(), word.end(), [](char c) {
            c = Capital(c);
            return c >= 'A' && c <= 'Z';
          });
      // A county has three columns in the log line, so a longer code could never match one read
      // from a row.
      if (!letters) Fail(list.line, "cod de judet gresit " + Quoted(word));
      std::string code = Capitals(word);
      // Checked against the codes added so far, which is how a repeat within the list is found.
      if (IsCountyCode(rules, code)) {
        Fail(list.line, "judetul " + code + " apare de doua ori");
      }
      rules.counties.push_back(std::move(code));
    }
  }

  void ReadContest(ContestRules& rules) const {
    const Section& section = RequireSection("Concurs");
    rules.name = RequireKey(section, "Nume").value;
    const Entry* date = FindKey(&section, "Data");
    // A missing or empty date leaves `day` unset, and StageOf then takes contacts of whatever
    // date.
    if (date && !date->value.empty()) {
      // Read as a log line's date column is, so both count days alike.
      const std::string line =
          std::string(log_column::kDate - 1, ' ') + date->value + " 0000";
      const auto minute = ContactMinute(line);
      // Exactly 10 characters, so that the date fills its columns and the hour read is the "0000"
      // added above. A value such as "2024-01-01 1200" would otherwise put its own hour there.
      if (!minute || date->value.size() != 10) {
        Fail(date->line, "data imposibila " + Quoted(date->value));
      }
      // The time is midnight, so the division leaves no remainder: 1970-01-02 is minute 1440, day
      // 1.
      rules.day = *minute / kMinutesPerDay;
    }
  }

  void ReadCabrillo(ContestRules& rules) const {
    const Section& section = RequireSection("Cabrillo");
    const Entry& version = RequireKey(section, "Versiune");
    if (version.value != "2.0" && version.value != "3.0") {
      Fail(version.line,
           "versiune Cabrillo necunoscuta " + Quoted(version.value));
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
      // KnownKey has put the tags in capitals, so this exact comparison also catches "qso".
      if (std::find(kWrittenByProgram.begin(), kWrittenByProgram.end(),
                    entry.name) != kWrittenByProgram.end()) {
        Fail(entry.line, "randul " + entry.name + " il scrie programul");
      }
      // Kept in the order of the file, with the value as it stands, even when empty.
      rules.cabrillo_header.emplace_back(entry.name, entry.value);
    }
  }

  // "HH:MM", with 24:00 only where `end_of_day` allows it.
  static std::optional<int> Clock(std::string_view text, bool end_of_day) {
    const std::size_t colon = text.find(':');
    // One or two digits of hour and exactly two of minutes: "8:30" has its colon at 1 and size 4,
    // so it passes; "8:5" does not.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 ||
        text.size() != colon + 3) {
      return std::nullopt;
    }
    const std::string_view hours = text.substr(0, colon);
    const std::string_view minutes = text.substr(colon + 1);
    if (!IsDigits(hours) || !IsDigits(minutes)) return std::nullopt;
    const int minute = DigitsValue(hours) * 60 + DigitsValue(minutes);
    // The minutes need their own test, or "23:60" would pass as 24:00. The hours need none: 24:00
    // is already 1440, above the 1439 allowed for a start.
    if (DigitsValue(minutes) >= 60 ||
        minute > (end_of_day ? kMinutesPerDay : kMinutesPerDay - 1)) {
      return std::nullopt;
    }
    return minute;
  }

  // "HH:MM-HH:MM", ending after it starts.
  static std::optional<ContestStage> StagePeriod(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto start = Clock(Trimmed(text.substr(0, dash)), false);
    const auto end = Clock(Trimmed(text.substr(dash + 1)), true);
    // A stage cannot run over midnight: "22:00-02:00" gives 1320 and 120 and is refused. One that
    // lasts to the end of the day is written with 24:00.
    if (!start || !end || *end <= *start) return std::nullopt;
    return ContestStage{*start, *end};
  }

  // Stages come in one of three ways: equal ones from Start, Durata and Numar; single ones from
  // EtapaN keys; or, with neither, one stage of the whole day. The first two cannot be mixed.
  void ReadStages(ContestRules& rules) const {
    const Section* section = FindSection("Etape");
    const Entry* start = FindKey(section, "Start");
    const Entry* length = FindKey(section, "Durata");
    const Entry* count = FindKey(section, "Numar");
    std::vector<std::pair<int, const Entry*>> numbered;
    if (section) {
      for (const Entry& entry : section->entries) {
        if (const auto number = StageKeyNumber(entry.name)) {
          numbered.emplace_back(*number, &entry);
        }
      }
    }
    if (!numbered.empty() && (start || length || count)) {
      // Blamed where the second way first shows.
      std::size_t first_equal = SIZE_MAX;
      for (const Entry* entry : {start, length, count}) {
        if (entry) first_equal = std::min(first_equal, entry->line);
      }
      Fail(std::max(first_equal, numbered.front().second->line),
           "etapele se dau fie ca EtapaN, fie ca Start, Durata si Numar");
    }
    // One of the three keys is enough to choose this way; ReadEqualStages then demands the others.
    // A key was found, so `section` is not null here.
    if (start || length || count) {
      ReadEqualStages(*section, rules);
    } else if (!numbered.empty()) {
      ReadNumberedStages(numbered, rules);
    } else {
      // The whole day is a real stage, so StageOf gives index 0 for a contact rather than nothing.
      rules.stages.push_back({0, kMinutesPerDay});
    }
  }

  void ReadEqualStages(const Section& section, ContestRules& rules) const {
    const Entry& start_entry = RequireKey(section, "Start");
    const Entry& length_entry = RequireKey(section, "Durata");
    const Entry& count_entry = RequireKey(section, "Numar");
    const auto start = Clock(start_entry.value, false);
    if (!start) {
      Fail(start_entry.line, "ora imposibila " + Quoted(start_entry.value));
    }
    const int length = Number(length_entry, 1, kMinutesPerDay);
    const int count = Number(count_entry, 1, kMostContestStages);
    // Ending exactly at 24:00 is allowed. Two stages of 60 minutes from 23:00 would end at 1380 +
    // 120 = 1500, past 1440, and are refused. The ranges above keep the product small enough for
    // an int.
    if (*start + length * count > kMinutesPerDay) {
      Fail(std::max(length_entry.line, count_entry.line),
           "etapele trec de ora 24:00");
    }
    for (int i = 0; i < count; ++i) {
      // Each stage starts where the one before ends: from 08:00, three of 60 minutes are 480-540,
      // 540-600 and 600-660. A contact at minute 540 belongs to the second.
      rules.stages.push_back({*start + i * length, *start + (i + 1) * length});
    }
  }

  void ReadNumberedStages(std::vector<std::pair<int, const Entry*>> numbered,
                          ContestRules& rules) const {
    // The file may list the stages in any order. No two numbers are equal, since ReadSections
    // refused repeats.
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < numbered.size(); ++i) {
      const auto& [number, entry] = numbered[i];
      if (number > kMostContestStages) {
        Fail(entry->line, "prea multe etape (cel mult " +
                              std::to_string(kMostContestStages) + ")");
      }
      // The numbers must run 1, 2, 3 without a gap. With Etapa1 and Etapa3, the second has number
      // 3 where 2 is due, so Etapa2 is reported missing at the line of Etapa3. Etapa0 fails here
      // as well.
      if (number != int(i) + 1) {
        Fail(entry->line, "lipseste Etapa" + std::to_string(i + 1));
      }
      const auto stage = StagePeriod(entry->value);
      if (!stage) Fail(entry->line, "etapa imposibila " + Quoted(entry->value));
      if (!rules.stages.empty()) {
        const ContestStage& before = rules.stages.back();
        // Ends are exclusive, so a stage starting at 600 after one ending at 600 does not overlap
        // it.
        if (stage->start < before.end && stage->end > before.start) {
          Fail(entry->line, "etapele " + std::to_string(number - 1) + " si " +
                                std::to_string(number) + " se suprapun");
        }
        // Overlap is ruled out by now, so an earlier start means the stage lies wholly before the
        // last one. Together the two tests keep the list ordered, which the binary search in
        // StageOf depends on.
        if (stage->start < before.start) {
          Fail(entry->line, "etapa " + std::to_string(number) +
                                " este inaintea etapei " +
                                std::to_string(number - 1));
        }
      }
      rules.stages.push_back(*stage);
    }
  }

  void ReadDuplicates(ContestRules& rules) const {
    const Section& section = RequireSection("Dubluri");
    const Entry& scope = RequireKey(section, "Domeniu");
    rules.duplicate_scope = DuplicateScope(
        Choice(scope, {"etapa", "mod_etapa", "banda_mod"}, "domeniu"));
    if (const Entry* gap = FindKey(&section, "PauzaMinute")) {
      // The pause is between contacts in different modes, which means something just where modes
      // are told apart within a stage.
      if (rules.duplicate_scope != DuplicateScope::kModeInStage) {
        Fail(gap->line, "PauzaMinute cere Domeniu=mod_etapa");
      }
      // 0 is accepted and equals leaving the key out.
      rules.mode_gap_minutes = Number(*gap, 0, kMinutesPerDay);
    }
  }

  void ReadPoints(ContestRules& rules) const {
    const Section& section = RequireSection("Puncte");
    constexpr int kMostPoints = 1000;
    for (std::string_view mode : kModes) {
      if (const Entry* entry = FindKey(&section, mode)) {
        rules.points_by_mode.emplace_back(mode, Number(*entry, 0, kMostPoints));
      }
    }
    if (const Entry* other = FindKey(&section, "AlteModuri")) {
      rules.points_other_modes = Number(*other, 0, kMostPoints);
    }
    // Without AlteModuri, each mode of the program's list needs points of its own. QsoPoints is
    // asked on the half-read rules, which works because the points are already in; a mode given 0
    // counts as scored.
    if (!rules.points_other_modes) {
      for (std::string_view mode : kModes) {
        if (!QsoPoints(rules, mode, "")) {
          Fail(section.line,
               "lipsesc punctele pentru modul " + std::string(mode));
        }
      }
    }
    rules.double_points_counties =
        Counties(rules, FindKey(&section, "JudetDublu"));
  }

  void ReadScore(ContestRules& rules) const {
    const Entry& method = RequireKey(RequireSection("Scor"), "Mod");
    rules.score_method =
        ScoreMethod(Choice(method,
                           {"suma_produselor", "puncte_ori_multiplicatori",
                            "puncte_ori_etape", "suma_punctelor"},
                           "mod de scor"));
    const Section* multipliers = FindSection("Multiplicatori");
    // The method and the section must agree in both directions: points alone take no multipliers,
    // and the other methods cannot do without them.
    if (rules.score_method == ScoreMethod::kPointsOnly && multipliers) {
      Fail(method.line,
           "sectiunea [Multiplicatori] nu are rost cu Mod=suma_punctelor");
    }
    if (rules.score_method != ScoreMethod::kPointsOnly && !multipliers) {
      Fail(method.line,
           "Mod=" + method.value + " cere sectiunea [Multiplicatori]");
    }
  }

  void ReadMultipliers(ContestRules& rules) const {
    const Section* section = FindSection("Multiplicatori");
    // ReadScore has already checked that the method needs no multipliers, so the scope stays
    // kNone.
    if (!section) return;
    // The 1 skips kNone, which has no word in the file: "etapa" is index 0 and becomes kStage,
    // "banda" is 1 and becomes kBand.
    rules.multiplier_scope =
        MultiplierScope(1 + Choice(RequireKey(*section, "Domeniu"),
                                   {"etapa", "banda"}, "domeniu"));
    // Without the key the default in ContestRules stays, and the own county counts when worked.
    if (const Entry* own = FindKey(section, "JudetPropriu")) {
      rules.own_county = OwnCounty(
          Choice(*own, {"nu", "lucrat", "din_oficiu"}, "judet propriu"));
    }
    const Entry* counties = FindKey(section, "Judete");
    // Leaving the key out means the same as "toate".
    if (!counties || SameName(counties->value, "toate")) {
      rules.multiplier_counties = rules.counties;
    } else {
      const auto chosen = Counties(rules, counties);
      // Goes through the definition's list rather than the chosen one, which keeps its order and
      // drops repeats: with counties A B C, a choice of "B A B" gives A, B.
      for (const std::string& code : rules.counties) {
        if (std::find(chosen.begin(), chosen.end(), code) != chosen.end()) {
          rules.multiplier_counties.push_back(code);
        }
      }
    }
    rules.station_counties = Counties(rules, FindKey(section, "StatiiJudet"));
    // Left out, this stays true and PrefixeStraine below stays false, as ContestRules sets them.
    if (const Entry* too = FindKey(section, "StatiiJudetSiJudetul")) {
      rules.station_county_counts_too = YesOrNo(*too);
    }
    if (const Entry* prefixes = FindKey(section, "PrefixeStraine")) {
      rules.foreign_prefixes = YesOrNo(*prefixes);
    }
  }

  // A reference, so the name passed in must outlive the reader; ParseContestRules uses the reader
  // within one expression.
  const std::string& file_name_;
  std::map<std::string, Section> sections_;
};

// Gives "file, linia 12: reason", or "file: reason" when the line is 0 and there is none to show.
std::string Located(const std::string& file_name, std::size_t line,
                    const std::string& reason) {
  if (line == 0) return file_name + ": " + reason;
  return file_name + ", linia " + std::to_string(line) + ": " + reason;
}

}  // namespace

// The base class is built first, so Located reads the name and the reason before they are moved
// into the members.
ContestRulesError::ContestRulesError(std::string file_name, std::size_t line,
                                     std::string reason)
    : std::runtime_error(Located(file_name, line, reason)),
      file_name_(std::move(file_name)),
      line_(line),
      reason_(std::move(reason)) {}

ContestRules ParseContestRules(const std::string& file_name,
                               std::string_view bytes) {
  // The rules hold their own strings, so `bytes` need not outlive the call.
  return DefinitionReader(file_name, bytes).Read();
}

std::optional<ContestContact> ReadContestContact(std::string_view row) {
  const auto minute = ContactMinute(row);
  ContestContact contact;
  contact.band = Trimmed(TakeColumns(row, log_column::kFrequency, 4));
  contact.mode = Trimmed(TakeColumns(row, log_column::kMode, 2));
  contact.call = Trimmed(TakeColumns(row, log_column::kCall, 14));
  // Date and time, band, mode and call are what make a contact; the counties read below may be
  // empty.
  if (!minute || !IsListedBand(contact.band) || contact.mode.empty() ||
      contact.call.empty()) {
    return std::nullopt;
  }
  contact.minute = *minute;
  contact.county_sent = Trimmed(TakeColumns(row, kCountySent, 3));
  contact.county_received = Trimmed(TakeColumns(row, kCountyReceived, 3));
  return contact;
}

std::optional<std::size_t> StageOf(const ContestRules& rules,
                                   std::int64_t minute) {
  // Division rounds towards zero, so minute -1 would pass as day 0 with a remainder of -1 instead
  // of the day before.
  if (minute < 0) return std::nullopt;
  if (rules.day && minute / kMinutesPerDay != *rules.day) return std::nullopt;
  // Minute 1500 is day 1, minute 60 of that day, the scale the stages are in.
  const int minute_of_day = int(minute % kMinutesPerDay);
  // The stages are in order of time: the last one starting at or before the
  // minute is the only one that can hold it.
  const auto after = std::upper_bound(
      rules.stages.begin(), rules.stages.end(), minute_of_day,
      [](int m, const ContestStage& stage) { return m < stage.start; });
  // Nothing holds a minute before the first stage or in a gap. With stages 480-540 and 600-660,
  // minute 550 finds the first stage, whose end it has passed.
  if (after == rules.stages.begin() || minute_of_day >= std::prev(after)->end) {
    return std::nullopt;
  }
  // Counted from 0, so Etapa1 is index 0.
  return std::size_t(std::prev(after) - rules.stages.begin());
}

std::optional<int> QsoPoints(const ContestRules& rules, std::string_view mode,
                             std::string_view county_received) {
  // The points for other modes are the starting value, replaced when the mode has its own. With
  // CW=2 and AlteModuri=1, CW gives 2 and an unlisted mode gives 1; with neither kind set, the
  // mode is not scored.
  std::optional<int> points = rules.points_other_modes;
  for (const auto& [scored_mode, mode_points] : rules.points_by_mode) {
    if (SameName(scored_mode, mode)) points = mode_points;
  }
  if (!points) return std::nullopt;
  const auto& doubled = rules.double_points_counties;
  if (std::find(doubled.begin(), doubled.end(), county_received) !=
      doubled.end()) {
    // Doubled once, whichever kind of points applied; a mode worth 0 stays 0.
    return *points * 2;
  }
  return points;
}

}  // namespace tavro
