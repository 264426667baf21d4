// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_COUNTY_CODES_H_
#define TAVRO_LOGCORE_COUNTY_CODES_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// The codes of the 41 counties and Bucharest, as Romanian stations send
// them when no contest definition names its own list.
inline constexpr std::array<std::string_view, 42> kCountyCodes{
    "AB", "AR", "AG", "BC", "BH", "BN", "BT", "BV", "BR", "BZ", "CS",
    "CL", "CJ", "CT", "CV", "DB", "DJ", "GL", "GR", "GJ", "HR", "HD",
    "IL", "IS", "IF", "MM", "MH", "MS", "NT", "OT", "PH", "SM", "SJ",
    "SB", "SV", "TR", "TM", "TL", "VS", "VL", "VN", "BU"};

// Whether `code`, in capitals, is one of kCountyCodes.
bool IsCountyCode(std::string_view code);

// Whether `county` is one a station of `call` may send: a code of `codes`
// (kCountyCodes when empty), or for a foreign call the prefix it begins
// with. Letters are compared in capitals.
bool IsKnownCounty(std::string_view county, std::string_view call,
                   const std::vector<std::string>& codes);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_COUNTY_CODES_H_
