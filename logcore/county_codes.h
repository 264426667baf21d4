// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_COUNTY_CODES_H_
#define TAVRO_LOGCORE_COUNTY_CODES_H_

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tavro {

// The 42 county codes, Bucharest's BU included: what the program knows of
// counties when no contest definition brings its own list.
inline constexpr std::string_view kRomanianCounties[] = {
    "AB", "AR", "AG", "BC", "BH", "BN", "BT", "BV", "BR", "BZ", "CS",
    "CL", "CJ", "CT", "CV", "DB", "DJ", "GL", "GR", "GJ", "HR", "HD",
    "IL", "IS", "IF", "MM", "MH", "MS", "NT", "OT", "PH", "SM", "SJ",
    "SB", "SV", "TR", "TM", "TL", "VS", "VL", "VN", "BU"};

// In capitals, as the list is.
inline bool IsRomanianCounty(std::string_view code) {
  return std::find(std::begin(kRomanianCounties), std::end(kRomanianCounties),
                   code) != std::end(kRomanianCounties);
}

}  // namespace tavro

#endif  // TAVRO_LOGCORE_COUNTY_CODES_H_
