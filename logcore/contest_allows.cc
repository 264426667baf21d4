// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_allows.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace tavro {
namespace {

// Decides whether a contest is worked on a band or in a mode by looking up CATEGORY lines in the
// definition's Cabrillo header; a mode must also score points. A missing tag, or a value the
// comparisons do not handle, limits nothing.
std::optional<std::string_view> HeaderValue(const ContestRules& rules,
                                            std::string_view name) {
  for (const auto& [key, value] : rules.cabrillo_header) {
    if (key == name) return std::string_view(value);
  }
  return std::nullopt;
}

}  // namespace

bool ContestAllowsBand(const ContestRules& rules, std::string_view band) {
  const auto category = HeaderValue(rules, "CATEGORY-BAND");
  if (!category) return true;
  constexpr std::array<std::pair<std::string_view, std::string_view>, 3>
      kBandNames{{{"160M", "1800"}, {"80M", "3500"}, {"40M", "7000"}}};
  for (const auto& [name, qrg] : kBandNames) {
    if (*category == name) return band == qrg;
  }
  return true;  // ALL, or a band the QRG list does not hold
}

bool ContestAllowsMode(const ContestRules& rules, std::string_view mode) {
  // The presence of points is what counts: a mode scored 0 passes, since the optional still holds
  // a value.
  if (!QsoPoints(rules, mode, "")) return false;
  const auto category = HeaderValue(rules, "CATEGORY-MODE");
  if (!category) return true;
  if (*category == "CW") return mode == "CW";
  if (*category == "SSB") return mode == "PH";
  return true;
}

}  // namespace tavro
