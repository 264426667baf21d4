// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/county_codes.h"

#include <algorithm>

#include "logcore/callsign.h"

namespace tavro {
namespace {

std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return capitals;
}

}  // namespace

bool IsCountyCode(std::string_view code) {
  return std::find(kCountyCodes.begin(), kCountyCodes.end(), code) !=
         kCountyCodes.end();
}

bool IsKnownCounty(std::string_view county, std::string_view call,
                   const std::vector<std::string>& codes) {
  const std::string capitals = Capitals(county);
  if (capitals.empty()) return false;
  const bool listed =
      codes.empty()
          ? IsCountyCode(capitals)
          : std::find(codes.begin(), codes.end(), capitals) != codes.end();
  if (listed) return true;
  // A foreign station sends its prefix where a Romanian one sends its
  // county.
  return !IsRomanianCall(call) && Capitals(call).starts_with(capitals);
}

}  // namespace tavro
