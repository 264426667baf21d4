// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_COLUMNS_H_
#define TAVRO_LOGCORE_COLUMNS_H_

#include <cstddef>
#include <string_view>

namespace tavro {

// `count` characters from 1-based column `first`: what there is when the
// text is shorter, the empty text when it starts past the end.
std::string_view TakeColumns(std::string_view text, std::size_t first,
                             std::size_t count);

// The text without its leading and trailing characters of code 32 or below.
std::string_view Trimmed(std::string_view text);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_COLUMNS_H_
