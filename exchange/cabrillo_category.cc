// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/cabrillo_category.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "logcore/columns.h"

namespace tavro {
namespace {

// The values of each Cabrillo 3.0 category tag. JUNIOR-OP is no general
// value, but the robot of the national HF championships takes it.
constexpr std::string_view kAssisted[] = {"ASSISTED", "NON-ASSISTED"};
constexpr std::string_view kBand[] = {
    "ALL",  "160M", "80M",  "40M",   "20M",        "15M",        "10M",
    "6M",   "4M",   "2M",   "222",   "432",        "902",        "1.2G",
    "2.3G", "3.4G", "5.7G", "10G",   "24G",        "47G",        "75G",
    "122G", "134G", "241G", "Light", "VHF-3-BAND", "VHF-FM-ONLY"};
constexpr std::string_view kMode[] = {"CW",   "DIGI", "FM",
                                      "RTTY", "SSB",  "MIXED"};
constexpr std::string_view kOperator[] = {"SINGLE-OP", "MULTI-OP", "CHECKLOG",
                                          "JUNIOR-OP"};
constexpr std::string_view kOverlay[] = {"CLASSIC", "ROOKIE",      "TB-WIRES",
                                         "YOUTH",   "NOVICE-TECH", "OVER-50"};
constexpr std::string_view kPower[] = {"HIGH", "LOW", "QRP"};
constexpr std::string_view kStation[] = {
    "DISTRIBUTED", "FIXED",         "MOBILE",          "PORTABLE",
    "ROVER",       "ROVER-LIMITED", "ROVER-UNLIMITED", "EXPEDITION",
    "HQ",          "SCHOOL",        "EXPLORER"};
constexpr std::string_view kTime[] = {"6-HOURS", "8-HOURS", "12-HOURS",
                                      "24-HOURS"};
constexpr std::string_view kTransmitter[] = {"ONE", "TWO", "LIMITED",
                                             "UNLIMITED", "SWL"};

// The span views one of the arrays above, so lists of 2 to 27 values fit one table without
// copying.
struct CategoryTag {
  std::string_view tag;
  std::span<const std::string_view> values;
};

// In the order the lines are written. No value belongs to two tags, so a
// word names its tag.
constexpr std::array<CategoryTag, 9> kCategoryTags{{
    {"CATEGORY-ASSISTED", kAssisted},
    {"CATEGORY-BAND", kBand},
    {"CATEGORY-MODE", kMode},
    {"CATEGORY-OPERATOR", kOperator},
    {"CATEGORY-OVERLAY", kOverlay},
    {"CATEGORY-POWER", kPower},
    {"CATEGORY-STATION", kStation},
    {"CATEGORY-TIME", kTime},
    {"CATEGORY-TRANSMITTER", kTransmitter},
}};

// Changes only a to z, whatever the locale: 'a' (97) becomes 'A' (65). Digits, hyphens and bytes
// above 127 pass unchanged.
char AsciiCapital(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// Passing both ends to std::equal makes words of different length unequal, so "SINGLE" does not
// match "SINGLE-OP".
bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return AsciiCapital(x) == AsciiCapital(y);
  });
}

// Without the cast, bytes above 127 would be negative where char is signed, and accented letters
// would split words.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The tag is an index into kCategoryTags and equally into the chosen array of
// CabrilloCategoryLines. The value views the constant table, not the typed text.
struct TagValue {
  std::size_t tag;
  std::string_view value;
};

std::optional<TagValue> FindTagValue(std::string_view word) {
  for (std::size_t tag = 0; tag < kCategoryTags.size(); ++tag) {
    for (std::string_view value : kCategoryTags[tag].values) {
      // Returns the table's spelling rather than the typed one, so "LIGHT" comes back as "Light".
      if (SameWord(word, value)) return TagValue{tag, value};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> CabrilloCategoryLines(
    std::string_view category) {
  const std::string_view text = Trimmed(category);
  if (text.empty()) return {};
  // Built before the loop because one unusable word anywhere discards the words already matched:
  // "LOW CW foo" is kept whole, not as two lines and a remainder.
  const std::vector<std::pair<std::string, std::string>> as_typed{
      {"CATEGORY-OPERATOR", std::string(text)}};

  // An empty view marks a tag no word has claimed yet. This works because no listed value is
  // empty.
  std::array<std::string_view, kCategoryTags.size()> chosen{};
  for (std::string_view rest = text; !rest.empty();) {
    const auto word_end = std::find_if(rest.begin(), rest.end(), IsBlank);
    const std::optional<TagValue> found =
        FindTagValue(std::string_view(rest.begin(), word_end));
    // Repeating a word counts as a second value too: "LOW LOW" falls back to the text as typed.
    if (!found || !chosen[found->tag].empty()) return as_typed;
    chosen[found->tag] = found->value;
    // Trimming the remainder makes a run of blanks one separator. A blank left in front would give
    // an empty word, which matches no value.
    rest = Trimmed(std::string_view(word_end, rest.end()));
  }

  std::vector<std::pair<std::string, std::string>> lines;
  // Walks the table, not the typed words, so the order of the lines does not depend on the order
  // of typing.
  for (std::size_t tag = 0; tag < kCategoryTags.size(); ++tag) {
    if (chosen[tag].empty()) continue;
    lines.emplace_back(kCategoryTags[tag].tag, chosen[tag]);
  }
  return lines;
}

}  // namespace tavro
