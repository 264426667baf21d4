// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/cabrillo_category.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "logcore/capitals.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

// Sorts the words of a free category text under six CATEGORY-* tags, each taking at most one
// value. ReadCabrilloCategory does the splitting and matching, and both the listener test and the
// refusal text start from its result. The tables here decide what is accepted and also supply the
// values shown to the operator, so a change to them reaches both.
constexpr std::string_view kBand[] = {"160M", "80M", "40M", "20M",
                                      "15M",  "10M", "ALL"};
constexpr std::string_view kMode[] = {"SSB", "CW", "PY", "RY", "MIXED"};
constexpr std::string_view kOperator[] = {"SINGLE-OP", "JUNIOR-OP", "MULTI-OP",
                                          "CHECKLOG"};
constexpr std::string_view kPower[] = {"HIGH", "LOW", "QRP"};
constexpr std::string_view kStation[] = {"FIXED", "MOBILE", "PORTABLE"};
constexpr std::string_view kTransmitter[] = {"ONE", "SWL"};

struct CategoryTag {
  std::string_view tag;
  std::span<const std::string_view> values;
};

// In the order the lines are written. No value belongs to two tags, so a
// word names its tag.
constexpr std::array<CategoryTag, 6> kCategoryTags{{
    {"CATEGORY-BAND", kBand},
    {"CATEGORY-MODE", kMode},
    {"CATEGORY-OPERATOR", kOperator},
    {"CATEGORY-POWER", kPower},
    {"CATEGORY-STATION", kStation},
    {"CATEGORY-TRANSMITTER", kTransmitter},
}};

// One past the last tag: compare with it before using a tag as an index.
constexpr std::size_t kNoTag = kCategoryTags.size();

// The match is exact, so the word must already be in capitals.
std::size_t TagOf(std::string_view capitals) {
  for (std::size_t tag = 0; tag < kCategoryTags.size(); ++tag) {
    const auto& values = kCategoryTags[tag].values;
    if (std::find(values.begin(), values.end(), capitals) != values.end()) {
      return tag;
    }
  }
  return kNoTag;
}

// Without the cast, bytes above 127 would be negative where char is signed and would split a word.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

CabrilloCategory ReadCabrilloCategory(std::string_view category) {
  CabrilloCategory read;
  std::array<std::string, kCategoryTags.size()> chosen{};
  // Trimmed has to remove every leading blank that IsBlank stops at; one left in front would give
  // an empty word and a loop that never advances.
  for (std::string_view rest = Trimmed(category); !rest.empty();) {
    const auto word_end = std::find_if(rest.begin(), rest.end(), IsBlank);
    std::string word = Capitals(std::string_view(rest.begin(), word_end));
    rest = Trimmed(std::string_view(word_end, rest.end()));
    const std::size_t tag = TagOf(word);
    if (tag == kNoTag) {
      read.unknown_words.push_back(std::move(word));
    } else if (!chosen[tag].empty()) {
      // The first value stays and the tag is noted, even for the same word twice: "LOW HIGH" keeps
      // LOW and reports CATEGORY-POWER.
      read.repeated_tags.emplace_back(kCategoryTags[tag].tag);
    } else {
      chosen[tag] = std::move(word);
    }
  }
  // Walking the tags, not the words, gives the table's order: "low single-op" yields the operator
  // line before the power line.
  for (std::size_t tag = 0; tag < kCategoryTags.size(); ++tag) {
    if (!chosen[tag].empty()) {
      read.lines.emplace_back(kCategoryTags[tag].tag, std::move(chosen[tag]));
    }
  }
  return read;
}

// Works on refused texts too: an unknown word beside SWL changes nothing, but in "ONE SWL" the
// first value wins and the answer is no.
bool IsListenerCategory(std::string_view category) {
  const CabrilloCategory read = ReadCabrilloCategory(category);
  return std::any_of(read.lines.begin(), read.lines.end(), [](const auto& l) {
    return l.first == "CATEGORY-TRANSMITTER" && l.second == "SWL";
  });
}

std::vector<std::string_view> CabrilloCategoryValues(std::string_view tag) {
  for (const CategoryTag& known : kCategoryTags) {
    if (known.tag == tag) return {known.values.begin(), known.values.end()};
  }
  return {};
}

std::string CabrilloCategoryRefusal(std::string_view category) {
  const CabrilloCategory read = ReadCabrilloCategory(category);
  // Past this point there is at least one reason, so the message never has an empty list of them.
  if (read.accepted()) return {};
  std::string reasons;
  auto add = [&](const std::string& reason) {
    if (!reasons.empty()) reasons += "; ";
    reasons += reason;
  };
  for (const auto& word : read.unknown_words) {
    add("\"" + word + "\" nu e o valoare permisa");
  }
  for (const auto& tag : read.repeated_tags) add(tag + " are doua valori");
  std::string text = "Categoria \"" + std::string(Trimmed(category)) +
                     "\" nu e primita de robotul Cabrillo 3.0: " + reasons +
                     ". Scrieti, despartite prin spatii, cel mult o valoare "
                     "din fiecare rand (de exemplu \"SINGLE-OP LOW\"):";
  for (const CategoryTag& tag : kCategoryTags) {
    text += "\n";
    text += tag.tag;
    text += ":";
    for (std::string_view value : tag.values) {
      text += " ";
      text += value;
    }
  }
  return text;
}

}  // namespace tavro
