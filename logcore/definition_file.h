// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_DEFINITION_FILE_H_
#define TAVRO_LOGCORE_DEFINITION_FILE_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

bool IsDigits(std::string_view text);
int DigitsValue(std::string_view digits);
// Letters and digits, with '?' too when `wildcards`.
bool IsLettersOrDigits(std::string_view text, bool wildcards);
// Words apart by blanks, as a list of codes is written.
std::vector<std::string_view> Words(std::string_view text);
// "a, b, c", as a message lists the values allowed.
template <typename List>
std::string Listed(const List& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ", ";
    text += word;
  }
  return text;
}
// The number of a key made of `prefix` and digits ("Etapa3", "Regula2").
std::optional<int> NumberedKey(std::string_view key, std::string_view prefix);

// A contest definition file read into its sections, each key one the
// section takes and given once; the readings of its values refuse a wrong
// one with ContestRulesError, naming the file, the line and the reason.
class DefinitionFile {
 public:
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

  // Code page 1250 bytes, or UTF-8 with its mark; `file_name` names the
  // file in errors and must outlive the object.
  DefinitionFile(const std::string& file_name, std::string_view bytes);

  [[noreturn]] void Fail(std::size_t line, const std::string& reason) const;
  // A value as a message shows it: a long one cut short, so that a wrong
  // line of a hundred thousand characters gives a message that reads.
  static std::string Quoted(std::string_view text);

  const Section* FindSection(std::string_view name) const;
  const Section& RequireSection(std::string_view name) const;
  static const Entry* FindKey(const Section* section, std::string_view key);
  // A key that is there and has a value.
  const Entry& RequireKey(const Section& section, std::string_view key) const;

  int Number(std::size_t line, std::string_view text, int least,
             int most) const;
  int Number(const Entry& entry, int least, int most) const;
  bool YesOrNo(const Entry& entry) const;
  // The index in `choices` of the entry's value.
  std::size_t Choice(const Entry& entry,
                     std::initializer_list<std::string_view> choices,
                     std::string_view what) const;
  // A date written AAAA-LL-ZZ, in days from 1970-01-01.
  static std::optional<std::int64_t> Day(std::string_view text);

 private:
  void ReadSections(std::string_view bytes);

  const std::string& file_name_;
  std::map<std::string, Section> sections_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_DEFINITION_FILE_H_
