// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CABRILLO_CATEGORY_H_
#define TAVRO_LOGCORE_CABRILLO_CATEGORY_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro {

// The station's one category text read as the CATEGORY-* lines of the
// national championships' Cabrillo 3.0 robot, which takes only these
// values:
//   CATEGORY-BAND         160M 80M 40M 20M 15M 10M ALL
//   CATEGORY-MODE         SSB CW PY RY MIXED
//   CATEGORY-OPERATOR     SINGLE-OP JUNIOR-OP MULTI-OP CHECKLOG
//   CATEGORY-POWER        HIGH LOW QRP
//   CATEGORY-STATION      FIXED MOBILE PORTABLE
//   CATEGORY-TRANSMITTER  ONE SWL
// The robot's own list has PY for a mode and no ALL; RY (the RTTY contacts'
// token), MIXED (a contest of two modes) and ALL (one of several bands) are
// taken too, as a multi-mode or multi-band entry needs them.
struct CabrilloCategory {
  // {tag, value} for each word, spelt as the list spells it, in the order
  // of the tags above.
  std::vector<std::pair<std::string, std::string>> lines;
  // Words no tag takes, in capitals, and the tags given a second value.
  std::vector<std::string> unknown_words;
  std::vector<std::string> repeated_tags;

  bool accepted() const {
    return unknown_words.empty() && repeated_tags.empty();
  }
};

// Splits the text at blanks; words in any letter case. An empty text is
// accepted and gives no line.
CabrilloCategory ReadCabrilloCategory(std::string_view category);

// Whether the station is a listener (CATEGORY-TRANSMITTER SWL): then every
// row of its log is a reception, whatever the row holds.
bool IsListenerCategory(std::string_view category);

// The values the robot takes for a tag ("CATEGORY-BAND"); none for a tag
// that is not one of its categories.
std::vector<std::string_view> CabrilloCategoryValues(std::string_view tag);

// Why the station dialog refuses the text, with every allowed value listed;
// empty when it is accepted.
std::string CabrilloCategoryRefusal(std::string_view category);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CABRILLO_CATEGORY_H_
