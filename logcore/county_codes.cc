// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/county_codes.h"

#include <algorithm>

#include "logcore/callsign.h"
#include "logcore/capitals.h"

namespace tavro {
bool IsCountyCode(std::string_view code) {
  return std::find(kCountyCodes.begin(), kCountyCodes.end(), code) !=
         kCountyCodes.end();
}

bool IsKnownCounty(std::string_view county, std::string_view call,
                   const std::vector<std::string>& codes) {
  const std::string capitals = Capitals(county);
  if (capitals.empty()) return false;
  const bool listed = codes.empty() ? IsCountyCode(capitals)
                                    : std::find(codes.begin(), codes.end(),
                                                capitals) != codes.end();
  if (listed) return true;
  // A foreign station sends its prefix where a Romanian one sends its
  // county.
  return !IsRomanianCall(call) && Capitals(call).starts_with(capitals);
}

}  // namespace tavro
