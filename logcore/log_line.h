// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_LOG_LINE_H_
#define TAVRO_LOGCORE_LOG_LINE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The log line's columns, 1-based, and their widths: the one table every
// reader takes a row's fields from. They hold for a row whose frequency has
// four characters; ReadLogLine moves every later column one to the right
// for a frequency of five (14000 and up).
namespace log_column {
inline constexpr std::size_t kFrequency = 1;
inline constexpr std::size_t kFrequencyWidth = 4;
inline constexpr std::size_t kMode = 6;
inline constexpr std::size_t kModeWidth = 2;
inline constexpr std::size_t kDate = 9;
inline constexpr std::size_t kDateWidth = 10;
// The hour and the minute, as one field of four characters.
inline constexpr std::size_t kHour = 20;
inline constexpr std::size_t kHourWidth = 2;
inline constexpr std::size_t kTimeWidth = 4;
inline constexpr std::size_t kStationCallsign = 25;
inline constexpr std::size_t kStationCallsignWidth = 14;
inline constexpr std::size_t kRstSent = 39;
inline constexpr std::size_t kRstSentWidth = 4;
inline constexpr std::size_t kCodeSent = 43;
inline constexpr std::size_t kCodeSentWidth = 4;
inline constexpr std::size_t kCountySent = 47;
inline constexpr std::size_t kCountySentWidth = 3;
inline constexpr std::size_t kCall = 50;
inline constexpr std::size_t kCallWidth = 14;
inline constexpr std::size_t kRstReceived = 64;
inline constexpr std::size_t kRstReceivedWidth = 4;
inline constexpr std::size_t kCodeReceived = 68;
inline constexpr std::size_t kCodeReceivedWidth = 4;
inline constexpr std::size_t kCountyReceived = 72;
inline constexpr std::size_t kCountyReceivedWidth = 3;
inline constexpr std::size_t kLineWidth = 74;
}  // namespace log_column

// A row of the log as every view, export and check reads it: each field is
// its columns trimmed, a view into the row, which must outlive it.
struct LogLine {
  std::string_view frequency;
  std::string_view mode;
  std::string_view date;
  // The hour and minute together, and the hour alone.
  std::string_view time;
  std::string_view hour;
  std::string_view station_callsign;
  std::string_view rst_sent;
  std::string_view code_sent;
  std::string_view county_sent;
  std::string_view call;
  std::string_view rst_received;
  std::string_view code_received;
  std::string_view county_received;
  // Minutes from 1970-01-01 00:00 to the contact, when the date is
  // "YYYY-MM-DD" and the time four digits of a real hour and minute.
  std::optional<std::int64_t> minute;
  // Where the nominal line ends: kLineWidth, one more after a frequency of
  // five characters.
  std::size_t width = log_column::kLineWidth;
};

// Never fails: a row too short for a field gives what its columns hold.
LogLine ReadLogLine(std::string_view row);
// Single fields read as ReadLogLine reads them, for the views that follow
// every change of a row and need only these of it.
std::string_view ReadLogCall(std::string_view row);
std::string_view ReadLogHour(std::string_view row);
std::optional<std::int64_t> ReadLogMinute(std::string_view row);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_LINE_H_
