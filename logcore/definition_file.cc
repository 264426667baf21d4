// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/definition_file.h"

#include <algorithm>
#include <array>

#include "logcore/capitals.h"
#include "logcore/contact_rate.h"
#include "logcore/contest_rules.h"
#include "logcore/log_line.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"

namespace tavro {

// Reads a contest definition in ini form and refuses whatever it does not recognise. The
// constructor does the structural work: ReadSections matches each section and key against the
// SectionKinds table and stores them under the table's spelling, so the lookups by name can
// compare exactly. Number, YesOrNo, Choice and Day then turn stored text into values. Errors go
// through Fail, which throws with the file name and line; code after a failed check therefore
// relies on not being reached.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Checks nothing: the caller must pass digits only, and few enough for an int. The calls here
// allow at most three or seven. Empty text gives 0.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Empty text is refused, and lower case letters pass because each is raised first. '?' passes only
// with `wildcards`.
bool IsLettersOrDigits(std::string_view text, bool wildcards) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    c = Capital(c);
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (wildcards && c == '?');
  });
}

// The words are views into `text`, which must outlive them. Runs of spaces and tabs separate like
// a single one.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    // Trailing blanks leave `at` and `end` both at the end of the text; this test keeps that from
    // adding an empty word.
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// "etapa12" with the prefix "Etapa" gives 12, and "Etapa01" gives 1. The bare prefix, or more than
// three digits after it, gives nothing.
std::optional<int> NumberedKey(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() ||
      !SameCapitals(key.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  const std::string_view digits = key.substr(prefix.size());
  if (!IsDigits(digits) || digits.size() > 3) return std::nullopt;
  return DigitsValue(digits);
}

namespace {

struct SectionKind {
  std::string_view name;
  // The keys of fixed names the section takes; KnownKey adds the others.
  std::vector<std::string_view> keys;
};

// Built once and kept for the program's life, since ReadSections holds a pointer to one of the
// elements while it reads. Adding a key here is what makes a definition with that key acceptable,
// and the order is the one error messages list.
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
    // Rebuilding the key from its number gives "Etapa01" and "etapa1" the same name, so the check
    // for repeated keys catches the pair.
    if (const auto number = NumberedKey(key, "Etapa")) {
      return "Etapa" + std::to_string(*number);
    }
  }
  if (kind.name == "Puncte") {
    if (const auto number = NumberedKey(key, "Regula")) {
      return "Regula" + std::to_string(*number);
    }
  }
  // These two sections take names chosen by the definition, so the shape of the key is tested
  // instead of a list. Capitals make spellings in different case the same key.
  if ((kind.name == "AntetCabrillo" || kind.name == "Grupe") && IsTag(key)) {
    return Capitals(key);
  }
  return std::nullopt;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A name or value as a message shows it: a long one cut short, so that
// a wrong line of a hundred thousand characters gives a message that
// reads.
std::string Shortened(std::string_view text) {
  constexpr std::size_t kMostShown = 40;
  if (text.size() <= kMostShown) return std::string(text);
  return std::string(text.substr(0, kMostShown)) + "...";
}

}  // namespace

DefinitionFile::DefinitionFile(const std::string& file_name,
                               std::string_view bytes)
    : file_name_(file_name) {
  // Notepad saves UTF-8 with its mark; the mark is no part of the text.
  if (bytes.starts_with(kByteOrderMark)) {
    ReadSections(CodePageFromUtf8(bytes.substr(kByteOrderMark.size())));
  } else {
    // Without the mark the bytes are read as they stand, with no guess at their encoding.
    ReadSections(bytes);
  }
}

void DefinitionFile::Fail(std::size_t line, const std::string& reason) const {
  throw ContestRulesError(file_name_, line, reason);
}

std::string DefinitionFile::Quoted(std::string_view text) {
  std::string quoted = "\"" + Shortened(text) + "\"";
  // A cut text takes 45 characters with its dots and quotes, so the length is added for texts of
  // 44 characters or more.
  if (quoted.size() < text.size() + 2) {
    quoted += " (" + std::to_string(text.size()) + " de caractere)";
  }
  return quoted;
}

// `kind` and `section` describe the section being read and carry over from line to line; both are
// null until the first section header. Reading stops at the first error.
void DefinitionFile::ReadSections(std::string_view bytes) {
  const SectionKind* kind = nullptr;
  Section* section = nullptr;
  for (const IniFile::Line& line : IniFile::Parse(bytes).Lines()) {
    switch (line.kind) {
      case IniFile::Line::Kind::kBlank:
      case IniFile::Line::Kind::kComment:
        break;
      case IniFile::Line::Kind::kOther:
        // No break is needed, as Fail throws; if it returned, the line would be handled as a
        // section header.
        Fail(line.number, "rand de neinteles");
      case IniFile::Line::Kind::kSection: {
        // Cleared so that an unknown name is not taken for the section before it.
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
        // A repeated section is refused, not merged. The table's spelling is compared, so [etape]
        // after [Etape] is a repeat.
        if (sections_.count(name)) {
          Fail(line.number, "sectiunea [" + name + "] apare a doua oara");
        }
        section = &sections_[name];
        section->line = line.number;
        break;
      }
      case IniFile::Line::Kind::kKey: {
        // A key standing before the first section header has nowhere to go.
        if (!kind) {
          Fail(line.number,
               "cheia " + Quoted(line.name) + " nu e in nicio sectiune");
        }
        const auto key = KnownKey(*kind, line.name);
        if (!key) {
          std::string known = Listed(kind->keys);
          if (kind->name == "Etape") known += ", Etapa1, Etapa2...";
          if (kind->name == "Puncte") known += ", Regula1, Regula2...";
          Fail(line.number, "cheie necunoscuta " + Quoted(line.name) + " in [" +
                                std::string(kind->name) +
                                "] (se poate: " + known + ")");
        }
        for (const Entry& entry : section->entries) {
          if (entry.name == *key) {
            Fail(line.number, "cheia " + *key + " apare a doua oara");
          }
        }
        // The line number is kept so that a wrong value found later can still be reported at its
        // place.
        section->entries.push_back({*key, line.value, line.number});
        break;
      }
    }
  }
}

// `name` must be in the table's spelling, as the comparison is exact. Null means the file lacks
// the section.
const DefinitionFile::Section* DefinitionFile::FindSection(
    std::string_view name) const {
  const auto found = sections_.find(std::string(name));
  return found == sections_.end() ? nullptr : &found->second;
}

const DefinitionFile::Section& DefinitionFile::RequireSection(
    std::string_view name) const {
  const Section* section = FindSection(name);
  if (!section) {
    Fail(0, "lipseste sectiunea [" + std::string(name) + "]");
  }
  return *section;
}

// A null section is accepted, so the result of FindSection can be passed straight in for an
// optional section. A key with an empty value is still found, unlike in RequireKey.
const DefinitionFile::Entry* DefinitionFile::FindKey(const Section* section,
                                                     std::string_view key) {
  if (!section) return nullptr;
  for (const Entry& entry : section->entries) {
    if (entry.name == key) return &entry;
  }
  return nullptr;
}

const DefinitionFile::Entry& DefinitionFile::RequireKey(
    const Section& section, std::string_view key) const {
  const Entry* entry = FindKey(&section, key);
  // A missing key has no line of its own, so the message points to its section's header.
  if (!entry) Fail(section.line, "lipseste cheia " + std::string(key));
  if (entry->value.empty()) {
    Fail(entry->line, "lipseste valoarea cheii " + std::string(key));
  }
  return *entry;
}

int DefinitionFile::Number(std::size_t line, std::string_view text, int least,
                           int most) const {
  constexpr std::size_t kMostDigits = 7;
  // Seven digits at most keeps DigitsValue within an int before the range is tested. Signs and
  // blanks are refused here too.
  if (!IsDigits(text) || text.size() > kMostDigits) {
    Fail(line, "numar gresit " + Quoted(text));
  }
  const int value = DigitsValue(text);
  if (value < least || value > most) {
    Fail(line, "numar gresit " + Quoted(text));
  }
  return value;
}
int DefinitionFile::Number(const Entry& entry, int least, int most) const {
  return Number(entry.line, entry.value, least, most);
}

bool DefinitionFile::YesOrNo(const Entry& entry) const {
  if (SameCapitals(entry.value, "da")) return true;
  if (SameCapitals(entry.value, "nu")) return false;
  Fail(entry.line, "se asteapta da sau nu, nu " + Quoted(entry.value));
}

// The index in `choices` of the entry's value.
std::size_t DefinitionFile::Choice(
    const Entry& entry, std::initializer_list<std::string_view> choices,
    std::string_view what) const {
  // The result is a position, so reordering the choices changes what the same value returns.
  std::size_t index = 0;
  for (std::string_view choice : choices) {
    if (SameCapitals(entry.value, choice)) return index;
    ++index;
  }
  Fail(entry.line, std::string(what) + " necunoscut " + Quoted(entry.value) +
                       " (se poate: " + Listed(choices) + ")");
}

// A date written AAAA-LL-ZZ, in days from 1970-01-01.
std::optional<std::int64_t> DefinitionFile::Day(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  // Read as a log line's date column is, so both count days alike.
  const std::string line =
      std::string(log_column::kDate - 1, ' ') + std::string(text) + " 0000";
  // The time 0000 makes this the first minute of the day: 2024-05-11 gives 28589760, and dividing
  // by 1440 gives day 19854. Ten characters of text are required above so that the time lands in
  // its column.
  const auto minute = ContactMinute(line);
  if (!minute) return std::nullopt;
  return *minute / kMinutesPerDay;
}

}  // namespace tavro
