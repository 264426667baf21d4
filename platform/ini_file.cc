// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ini_file.h"

#include <cctype>
#include <climits>
#include <utility>

#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

// Reads and edits INI text as a plain list of lines, with no parsed table beside it. Load or Parse
// fills the list; each lookup scans it afresh, finding the section's first header and then the
// first matching key before the next header. Reads convert the value found and fall back when it
// is missing or unfit. Writes change or insert lines, so an index taken before an insert may be
// stale after it. Edits stay in memory until Save writes the joined lines to disk.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values, which bytes above 127
    // are where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // Text after the first "]" is ignored: "[ Log ] x" names the section "Log".
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = TrimBlanks(line.substr(0, equals));
  if (key.empty() || key.front() == ';') return std::nullopt;
  return KeyLine{key, line.substr(equals + 1)};
}

std::string_view Unquote(std::string_view value) {
  value = TrimBlanks(value);
  // The size test keeps a lone quotation mark from counting as both ends. Blanks inside the quotes
  // survive, since trimming came before.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniFile IniFile::Load(const std::string& path, std::uint64_t max_bytes) {
  if (!FileExists(path)) return IniFile();
  // Parsing runs inside the guard too, because splitting the text into lines also takes memory.
  return ReadWithinMemory(
      path, [&] { return Parse(ReadFileBytes(path, max_bytes)); });
}

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile file;
  file.lines_ = SplitRows(bytes);
  return file;
}

std::optional<size_t> IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    // A later section of the same name is never reached, so its keys stay invisible to reads and
    // writes.
    if (name && SameName(*name, section)) return i;
  }
  return std::nullopt;
}

size_t IniFile::SectionEnd(size_t section_line) const {
  size_t i = section_line + 1;
  while (i < lines_.size() && !SectionName(lines_[i])) ++i;
  return i;
}

std::optional<size_t> IniFile::FindKey(std::string_view section,
                                       std::string_view key) const {
  const auto start = FindSection(section);
  if (!start) return std::nullopt;
  const size_t end = SectionEnd(*start);
  for (size_t i = *start + 1; i < end; ++i) {
    const auto line = SplitKeyLine(lines_[i]);
    if (line && SameName(line->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::ReadText(std::string_view section,
                                             std::string_view key) const {
  const auto index = FindKey(section, key);
  if (!index) return std::nullopt;
  // FindKey returns only lines that SplitKeyLine accepts, so the second split cannot come back
  // empty.
  return std::string(Unquote(SplitKeyLine(lines_[*index])->value));
}

std::string IniFile::ReadText(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
  auto value = ReadText(section, key);
  return value ? *value : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key,
                         int fallback) const {
  const auto value = ReadText(section, key);
  if (!value) return fallback;
  std::string_view text = *value;
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long long number = 0;
  size_t digits = 0;
  while (digits < text.size() &&
         std::isdigit(static_cast<unsigned char>(text[digits]))) {
    number = number * 10 + (text[digits] - '0');
    // Checked after each digit, so a long row of digits cannot overflow. 2147483648 passes here
    // because "-2147483648" is valid; without the minus sign the range check below refuses it.
    if (number > static_cast<long long>(INT_MAX) + 1) return fallback;
    ++digits;
  }
  // "12abc" is not a number: the default, as for any other text.
  if (digits == 0 || digits != text.size()) return fallback;
  if (negative) number = -number;
  if (number > INT_MAX || number < INT_MIN) return fallback;
  return static_cast<int>(number);
}

bool IniFile::ReadBoolean(std::string_view section, std::string_view key,
                          bool fallback) const {
  // Any non-zero number is true; a word such as "yes" is no number and gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteText(std::string_view section, std::string_view key,
                        std::string_view value) {
  if (const auto index = FindKey(section, key)) {
    std::string& line = lines_[*index];
    // Keeps the line up to the "=" that SplitKeyLine split at, with its indentation and key
    // spelling; blanks and quotes around the old value go. Writing 7 over "Port = 5" gives "Port
    // =7".
    line.resize(line.find('=') + 1);
    line.append(value);
    return;
  }
  const std::string new_line = std::string(key) + "=" + std::string(value);
  const auto start = FindSection(section);
  if (!start) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(new_line);
    return;
  }
  // After the section's last non-blank line, so blank lines that separate it
  // from the next section stay where they are.
  size_t at = SectionEnd(*start);
  while (at > *start + 1 && TrimBlanks(lines_[at - 1]).empty()) --at;
  // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, the new line
  // goes in at 2 and the blank moves to 3.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), new_line);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key,
                           int value) {
  WriteText(section, key, std::to_string(value));
}

void IniFile::WriteBoolean(std::string_view section, std::string_view key,
                           bool value) {
  WriteText(section, key, value ? "1" : "0");
}

std::vector<IniFile::Line> IniFile::Lines() const {
  std::vector<Line> lines;
  lines.reserve(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line line;
    line.number = i + 1;
    const std::string_view text = TrimBlanks(lines_[i]);
    if (text.empty()) {
      line.kind = Line::Kind::kBlank;
    } else if (text.front() == ';') {
      line.kind = Line::Kind::kComment;
    } else if (const auto section = SectionName(text)) {
      // Tested before the key, so "[a=b]" is a header here just as it is for FindSection and
      // SectionEnd.
      line.kind = Line::Kind::kSection;
      line.name = std::string(*section);
    } else if (const auto key_line = SplitKeyLine(text)) {
      line.kind = Line::Kind::kKey;
      line.name = std::string(key_line->key);
      line.value = std::string(Unquote(key_line->value));
    } else {
      // Lines such as "abc", "=5" or an unclosed "[abc" end here, with name and value left empty.
      line.kind = Line::Kind::kOther;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string IniFile::Serialize() const {
  std::string bytes;
  for (const auto& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void IniFile::Save(const std::string& path) const {
  // The POSIX version syncs a temporary file and renames it over the path, so a failed write
  // leaves the old file in place.
  ReplaceFileDurably(path, Serialize());
}

}  // namespace tavro
