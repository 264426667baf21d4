// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/band_table.h"

#include "logcore/capitals.h"

namespace tavro {

// Scans the constant band and mode tables from the top; the pointers handed back point into those
// tables, so nobody frees them and BandIndex can subtract to get a place.
const Band* FindBand(std::string_view qrg) {
  for (const Band& band : kBandTable) {
    if (band.qrg == qrg) return &band;
  }
  return nullptr;
}

const Band* BandOfFrequency(std::int64_t hertz) {
  for (const Band& band : kBandTable) {
    if (hertz >= band.low_hertz && hertz < band.high_hertz) return &band;
  }
  return nullptr;
}

std::size_t BandIndex(std::string_view qrg) {
  const Band* band = FindBand(qrg);
  // "7000" gives 2, an unknown text 6.
  return band ? std::size_t(band - kBandTable.data()) : kBandTable.size();
}

const Mode* FindMode(std::string_view token) {
  for (const Mode& mode : kModeTable) {
    if (SameCapitals(mode.token, token)) return &mode;
  }
  return nullptr;
}

}  // namespace tavro
