// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_EXCHANGE_ADIF_H_
#define TAVRO_EXCHANGE_ADIF_H_

#include <string>
#include <string_view>
#include <vector>

#include "logcore/log_rows.h"

namespace tavro {

// The ADIF band of a frequency column's text ("3500" is "80M"); empty for
// one off the QRG list.
std::string_view BandOf(std::string_view frequency);

// The ADIF mode of a mode column's text and the report that goes with it:
// PH is SSB with 59, CW 599, RY is RTTY with 599; any other text is its own
// mode with no report.
struct ModeFields {
  std::string_view mode;
  std::string_view rst_sent;
};
ModeFields ModeOf(std::string_view mode);

// The text with every "-" deleted.
std::string RemoveDashes(std::string_view text);

// The file name for a station callsign: the callsign trimmed, "_" and
// ".adi". A character no file name can hold becomes "_", so the file always
// lands in the program directory.
std::string AdifFileName(std::string_view station_callsign);

// One record line per row, blank rows too, with the date, time, call, band,
// mode and RST sent taken from the row's columns; no header.
std::string FormatAdif(const LogRows& rows);

// Creates or replaces the file as ReplaceFileDurably does, so a crash leaves
// the previous export whole; throws FileError.
void WriteAdif(const std::string& path, const LogRows& rows);

}  // namespace tavro

#endif  // TAVRO_EXCHANGE_ADIF_H_
