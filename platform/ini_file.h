// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_INI_FILE_H_
#define TAVRO_PLATFORM_INI_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace tavro {

// An INI text kept line by line, so that every line the program does not
// change (other sections, other keys, comments, blank lines) is written back
// as it was. Section and key names match without regard to letter case; the
// first section and the first key of a name win, as with the Windows profile
// functions.
class IniFile {
 public:
  // Reads the file; a missing file reads as an empty one. Throws FileError
  // when the file cannot be read or is larger than `max_bytes`.
  static IniFile Load(const std::string& path,
                      std::uint64_t max_bytes = kMaxFileBytes);
  static IniFile Parse(std::string_view bytes);

  // The value with blanks around it and one pair of enclosing quotation
  // marks removed, or nothing when the key is missing.
  std::optional<std::string> ReadText(std::string_view section,
                                      std::string_view key) const;
  std::string ReadText(std::string_view section, std::string_view key,
                       std::string_view fallback) const;
  // A decimal whole number with optional sign; the fallback when the value
  // is anything else or the number does not fit in 32 bits.
  int ReadInteger(std::string_view section, std::string_view key,
                  int fallback) const;
  bool ReadBoolean(std::string_view section, std::string_view key,
                   bool fallback) const;

  // Changes the value of the key's line, or adds the key at the end of its
  // section, or the section at the end of the text. The value is written as
  // it stands.
  void WriteText(std::string_view section, std::string_view key,
                 std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBoolean(std::string_view section, std::string_view key, bool value);

  // One line as the reader takes it, for a caller that must account for
  // every line, such as a file that refuses any name it does not know.
  struct Line {
    enum class Kind { kBlank, kComment, kSection, kKey, kOther };
    Kind kind = Kind::kBlank;
    std::size_t number = 0;  // 1-based
    std::string name;        // a section line's section, a key line's key
    std::string value;       // a key line's value, as ReadText gives it
  };
  // Every line in order; a comment line begins with ';' after any blanks.
  std::vector<Line> Lines() const;

  // The whole text, every line ended by CR LF.
  std::string Serialize() const;
  // Writes the text durably; throws FileError.
  void Save(const std::string& path) const;

 private:
  // Index of the line "[section]", or nothing.
  std::optional<size_t> FindSection(std::string_view section) const;
  // End of the section's lines: the next section line, or the end.
  size_t SectionEnd(size_t section_line) const;
  std::optional<size_t> FindKey(std::string_view section,
                                std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace tavro

#endif  // TAVRO_PLATFORM_INI_FILE_H_
