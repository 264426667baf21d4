// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/log_line.h"

namespace tavro {

// Composes the fixed-width text of one contact by joining its entry texts, each padded with blanks
// to its column. Widths are minimums throughout: a text already wide enough goes through whole.
std::string PadSpaceRight(std::string_view text, std::uint8_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string PadZeroLeft(std::string_view text, std::uint8_t width) {
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), '0') + std::string(text);
}

std::string NormaliseCodeReceived(std::string_view code) {
  if (code.size() == 1) return "00" + std::string(code);
  if (code.size() == 2) return "0" + std::string(code);
  return std::string(code);
}

std::string ComposeLogLine(const QsoEntry& entry) {
  std::string line;
  line.reserve(80);
  line += entry.frequency;
  line += ' ';
  line += entry.mode;
  line += ' ';
  line += entry.date_text;
  line += ' ';
  line += entry.hour;
  line += entry.minute;
  line += ' ';
  // From here no separate blank is written, since each width includes the gap after its text. With
  // four-character frequency, two-character mode and ten-character date, this text starts at
  // column 25, and 14 + 4 + 4 + 3 puts the call at 50, as log_column::kCall expects.
  line += PadSpaceRight(entry.station_callsign, 14);
  line += PadSpaceRight(entry.rst_sent, 4);
  line += PadSpaceRight(entry.code_sent, 4);
  line += PadSpaceRight(entry.county_sent, 3);
  line += PadSpaceRight(entry.call, 14);
  line += PadSpaceRight(entry.rst_received, 4);
  line += PadSpaceRight(NormaliseCodeReceived(entry.code_received), 4);
  line += PadSpaceRight(entry.county_received, 3);
  return line;
}

}  // namespace tavro
