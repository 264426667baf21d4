// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_LOG_LINE_H_
#define TAVRO_LOGCORE_LOG_LINE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro {

// The thirteen entry texts a log line is built from.
struct QsoEntry {
  std::string frequency;
  std::string mode;
  std::string date_text;
  std::string hour;
  std::string minute;
  std::string station_callsign;
  std::string rst_sent;
  std::string code_sent;
  std::string county_sent;
  std::string call;
  std::string rst_received;
  std::string code_received;
  std::string county_received;
};

// Spaces appended until the text is at least `width` long; never shortens.
std::string PadSpaceRight(std::string_view text, std::uint8_t width);
// Zeros put in front until the text is at least `width` long; never shortens.
std::string PadZeroLeft(std::string_view text, std::uint8_t width);

// A code received of one character gets "00" in front, of two "0"; any
// other length is left as it is.
std::string NormaliseCodeReceived(std::string_view code);

// The fixed-column log line, nominally 74 characters. It only concatenates
// and pads, so a value longer than its column moves every later column.
std::string ComposeLogLine(const QsoEntry& entry);

// Column positions of the log line, 1-based, shared by every reader.
namespace log_column {
inline constexpr std::size_t kFrequency = 1;
inline constexpr std::size_t kMode = 6;
inline constexpr std::size_t kDate = 9;
inline constexpr std::size_t kHour = 20;
inline constexpr std::size_t kCall = 50;
inline constexpr std::size_t kLineWidth = 74;
}  // namespace log_column

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_LINE_H_
