// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_COLUMNS_H_
#define TAVRO_LOGCORE_COLUMNS_H_

#include <cstddef>
#include <string_view>

namespace tavro {

// Both are inline: the exports call them several times for every row.

// `count` characters from 1-based column `first`: what there is when the
// text is shorter, the empty text when it starts past the end.
inline std::string_view TakeColumns(std::string_view text, std::size_t first,
                                    std::size_t count) {
  if (first == 0 || first > text.size()) return {};
  return text.substr(first - 1, count);
}

// The text without its leading and trailing characters of code 32 or below.
inline std::string_view Trimmed(std::string_view text) {
  auto blank_or_control = [](char c) {
    return static_cast<unsigned char>(c) <= 32;
  };
  while (!text.empty() && blank_or_control(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank_or_control(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace tavro

#endif  // TAVRO_LOGCORE_COLUMNS_H_
