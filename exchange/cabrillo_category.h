// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_EXCHANGE_CABRILLO_CATEGORY_H_
#define TAVRO_EXCHANGE_CABRILLO_CATEGORY_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro {

// The CATEGORY-* lines of a Cabrillo 3.0 header, as {tag, value}, that the
// station's one category text stands for.
//
// When every blank-separated word of the text is a value of a 3.0 category
// tag, in any letter case, and no tag gets two of them, each word becomes
// the line of its tag, spelt as the tag's list spells it, in the tags'
// alphabetical order: "single-op all low" gives CATEGORY-BAND: ALL,
// CATEGORY-OPERATOR: SINGLE-OP, CATEGORY-POWER: LOW. Any other text, such
// as "SO-CW", is one CATEGORY-OPERATOR line with the trimmed text, so the
// operator's words still reach the organisers. An empty text gives none.
std::vector<std::pair<std::string, std::string>> CabrilloCategoryLines(
    std::string_view category);

}  // namespace tavro

#endif  // TAVRO_EXCHANGE_CABRILLO_CATEGORY_H_
