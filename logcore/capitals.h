// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CAPITALS_H_
#define TAVRO_LOGCORE_CAPITALS_H_

#include <string>
#include <string_view>

namespace tavro {

// Calls and codes compare in capitals; only a-z change, so the code page's
// own letters stay as they were typed.
inline char Capital(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

inline std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = Capital(c);
  return capitals;
}

inline bool SameCapitals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Capital(a[i]) != Capital(b[i])) return false;
  }
  return true;
}

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CAPITALS_H_
