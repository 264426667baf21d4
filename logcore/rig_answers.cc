// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/rig_answers.h"

#include <algorithm>

#include "logcore/band_table.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

// Digits only, with no sign, and short enough not to overflow.
std::optional<std::int64_t> Number(std::string_view text) {
  // Fifteen digits reach at most 999,999,999,999,999, far below the limit of int64_t, so the loop
  // needs no overflow check. Leading zeros count toward the fifteen.
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseFrequencyAnswer(std::string_view line) {
  return Number(Trimmed(line));
}

std::optional<std::string> ParseModeAnswer(std::string_view mode_line,
                                           std::string_view passband_line) {
  const std::string_view mode = Trimmed(mode_line);
  // The passband is only checked, not returned: a mode followed by anything but plain digits, "-1"
  // included, gives nothing. A bare "RPRT" would pass the letter check below, so it has to be
  // refused here.
  if (mode.empty() || mode.substr(0, 4) == "RPRT" ||
      !Number(Trimmed(passband_line))) {
    return std::nullopt;
  }
  for (char c : mode) {
    // One character outside capitals and digits refuses the whole answer, a blank inside the name
    // included.
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return std::nullopt;
    }
  }
  return std::string(mode);
}

std::optional<std::string> QrgOfFrequency(std::int64_t hertz,
                                          const ContestRules* contest) {
  // Another band of the table is the operator's to choose.
  const Band* band = BandOfFrequency(hertz);
  if (!band) return std::nullopt;
  // A frequency can lie in a known band and still give nothing, when that band is not among those
  // offered.
  const bool offered =
      contest ? ContestUsesBand(*contest, band->qrg)
              : std::find(kDefaultBands.begin(), kDefaultBands.end(),
                          band->qrg) != kDefaultBands.end();
  if (!offered) return std::nullopt;
  return std::string(band->qrg);
}

std::optional<std::string> EntryModeOfRigMode(std::string_view rig_mode) {
  // Names are compared whole and by letter case: "CWR" needs its own test, and "cw" falls through
  // to nothing.
  if (rig_mode == "CW" || rig_mode == "CWR") return "CW";
  if (rig_mode == "USB" || rig_mode == "LSB" || rig_mode == "AM" ||
      rig_mode == "FM") {
    return "PH";
  }
  if (rig_mode == "RTTY" || rig_mode == "RTTYR") return "RY";
  if (rig_mode == "PKTUSB" || rig_mode == "PKTLSB" || rig_mode == "PKTFM") {
    return "DG";
  }
  return std::nullopt;
}

}  // namespace tavro
