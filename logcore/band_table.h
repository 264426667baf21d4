// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_BAND_TABLE_H_
#define TAVRO_LOGCORE_BAND_TABLE_H_

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavro {

// A band a contest is worked on. `qrg` is what the QRG list holds and the
// log line's frequency column carries: the band's lower edge in kilohertz,
// as Cabrillo writes it.
struct Band {
  std::string_view qrg;
  std::int64_t low_hertz;
  std::int64_t high_hertz;             // not included
  std::string_view cabrillo_category;  // CATEGORY-BAND
  std::string_view adif;               // ADIF's BAND
  std::string_view megahertz;          // as the UDP contact record gives it
};

inline constexpr std::array<Band, 6> kBandTable{{
    {"1800", 1'800'000, 2'000'000, "160M", "160M", "1.8"},
    {"3500", 3'500'000, 4'000'000, "80M", "80M", "3.5"},
    {"7000", 7'000'000, 7'300'000, "40M", "40M", "7"},
    {"14000", 14'000'000, 14'350'000, "20M", "20M", "14"},
    {"21000", 21'000'000, 21'450'000, "15M", "15M", "21"},
    {"28000", 28'000'000, 29'700'000, "10M", "10M", "28"},
}};

// The QRG list when no contest definition names its bands.
inline constexpr std::array<std::string_view, 3> kDefaultBands{"1800", "3500",
                                                               "7000"};

// A mode a contact is made in. `token` is what the mode list holds and the
// log line's mode column carries: Cabrillo's own mode token.
struct Mode {
  std::string_view token;
  std::string_view rst;   // the report a contact in the mode starts with
  std::string_view adif;  // ADIF's MODE
  std::string_view adif_submode;
  bool digital;  // keyed as text through a decoding program
};

inline constexpr std::array<Mode, 4> kModeTable{{
    {"CW", "599", "CW", "", false},
    {"PH", "59", "SSB", "", false},
    {"RY", "599", "RTTY", "", true},
    {"DG", "599", "PSK", "PSK63", true},
}};

// The mode list when no contest definition names its modes.
inline constexpr std::array<std::string_view, 4> kDefaultModes{"CW", "PH", "RY",
                                                               "DG"};

// The band of that QRG text, or of the band holding that frequency; null
// for none.
const Band* FindBand(std::string_view qrg);
const Band* BandOfFrequency(std::int64_t hertz);
// The band's place in kBandTable; kBandTable.size() for none.
std::size_t BandIndex(std::string_view qrg);

// The mode of that token, in any letter case; null for none.
const Mode* FindMode(std::string_view token);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_BAND_TABLE_H_
