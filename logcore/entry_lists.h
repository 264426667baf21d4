// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_ENTRY_LISTS_H_
#define TAVRO_LOGCORE_ENTRY_LISTS_H_

#include <algorithm>
#include <array>
#include <string_view>

namespace tavro {

// The bands of the QRG list and the modes of the mode list: a log line
// carries one of each in its fixed columns, so nothing else is logged.
inline constexpr std::array<std::string_view, 3> kBands{"1800", "3500", "7000"};
inline constexpr std::array<std::string_view, 2> kModes{"CW", "PH"};
// The digital modes, by the Cabrillo's codes: RTTY, and every other one.
inline constexpr std::array<std::string_view, 2> kDigitalModes{"RY", "DG"};

inline bool IsListedBand(std::string_view qrg) {
  return std::find(kBands.begin(), kBands.end(), qrg) != kBands.end();
}
inline bool IsDigitalMode(std::string_view mode) {
  return std::find(kDigitalModes.begin(), kDigitalModes.end(), mode) !=
         kDigitalModes.end();
}
inline bool IsListedMode(std::string_view mode) {
  return std::find(kModes.begin(), kModes.end(), mode) != kModes.end() ||
         IsDigitalMode(mode);
}

}  // namespace tavro

#endif  // TAVRO_LOGCORE_ENTRY_LISTS_H_
