// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/log_line.h"

#include "logcore/columns.h"

namespace tavro {
namespace {

// The number of `count` digits from `at`, or -1 when one is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  // The digits are read unchecked, so the caller makes sure first that the text reaches `at +
  // count`, as MinuteOf does with its length tests.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the last months of the year before, which puts a leap day at the
  // very end of a year: 1970-01-01 is worked out in 1969.
  year -= month <= 2;
  // Division truncates toward zero, so a negative year is lowered first to land in the era below.
  // January of year 0 gets here as year -1, era -1.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - int(era * 400);
  // Days before the month in a year that starts in March: March gives 0, April 155 / 5 = 31, May
  // 308 / 5 = 61.
  const int day_of_year =
      (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // For 1970-01-01 itself: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + day_of_era - 719468;
}

std::optional<std::int64_t> MinuteOf(std::string_view date,
                                     std::string_view time) {
  // The lengths are tested before any digit is read, since Digits doesn't check its range.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
      time.size() != 4) {
    return std::nullopt;
  }
  const int year = Digits(date, 0, 4);
  const int month = Digits(date, 5, 2);
  const int day = Digits(date, 8, 2);
  const int hour = Digits(time, 0, 2);
  const int minute = Digits(time, 2, 2);
  // The -1 of Digits falls below each lower bound here, so a character that isn't a digit is
  // refused by the same test.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59) {
    return std::nullopt;
  }
  return (DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute;
}

// A frequency of five digits (14000) fills column 5, which is the blank
// after a frequency of four. Any other text there is a row a hand edit
// moved, read in the nominal columns.
std::size_t ShiftOf(std::string_view row) {
  // As a 0-based index, kLong is the sixth character: the blank in "14000 CW", but the mode's
  // first letter in "7050 CW".
  constexpr std::size_t kLong = log_column::kFrequencyWidth + 1;
  if (row.size() <= kLong || row[kLong] != ' ') return 0;
  // The blank alone doesn't prove a long frequency: "7050  CW", with a blank too many, has one
  // there too, but fails on its fifth character and keeps shift 0.
  for (std::size_t i = 0; i < kLong; ++i) {
    if (row[i] < '0' || row[i] > '9') return 0;
  }
  return 1;
}

std::string_view Field(std::string_view row, std::size_t shift,
                       std::size_t first, std::size_t width) {
  return Trimmed(TakeColumns(row, first + shift, width));
}

}  // namespace

std::string PadSpaceRight(std::string_view text, std::uint8_t width) {
  std::string padded(text);
  // The test also keeps the unsigned subtraction from wrapping for a text longer than `width`.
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
  // Nothing is padded up to the time: 4, 2, 10 and 4 characters with a blank after each make the
  // 24 before the station's column 25. A shorter text here moves all later columns left.
  line += entry.frequency;
  line += ' ';
  line += entry.mode;
  line += ' ';
  line += entry.date_text;
  line += ' ';
  line += entry.hour;
  line += entry.minute;
  line += ' ';
  // From here the padding is the only separator, so a callsign of 14 characters touches the report
  // after it; readers must cut by column, not at blanks.
  line += PadSpaceRight(entry.station_callsign, 14);
  line += PadSpaceRight(entry.rst_sent, 4);
  line += PadSpaceRight(entry.code_sent, 4);
  line += PadSpaceRight(entry.county_sent, 3);
  line += PadSpaceRight(entry.call, 14);
  line += PadSpaceRight(entry.rst_received, 4);
  // Normalised before it is padded: "7" becomes "007 ", while an empty code leaves four blanks.
  line += PadSpaceRight(NormaliseCodeReceived(entry.code_received), 4);
  line += PadSpaceRight(entry.county_received, 3);
  return line;
}

LogLine ReadLogLine(std::string_view row) {
  namespace c = log_column;
  const std::size_t shift = ShiftOf(row);
  auto field = [&](std::size_t first, std::size_t width) {
    return Field(row, shift, first, width);
  };
  LogLine line;
  // The frequency starts at column 1 in either case, so the shift widens it where it moves the
  // other fields.
  line.frequency =
      Trimmed(TakeColumns(row, c::kFrequency, c::kFrequencyWidth + shift));
  line.mode = field(c::kMode, c::kModeWidth);
  line.date = field(c::kDate, c::kDateWidth);
  line.time = field(c::kHour, c::kTimeWidth);
  line.hour = field(c::kHour, c::kHourWidth);
  line.station_callsign = field(c::kStationCallsign, c::kStationCallsignWidth);
  line.rst_sent = field(c::kRstSent, c::kRstSentWidth);
  line.code_sent = field(c::kCodeSent, c::kCodeSentWidth);
  line.county_sent = field(c::kCountySent, c::kCountySentWidth);
  line.call = field(c::kCall, c::kCallWidth);
  line.rst_received = field(c::kRstReceived, c::kRstReceivedWidth);
  line.code_received = field(c::kCodeReceived, c::kCodeReceivedWidth);
  line.county_received = field(c::kCountyReceived, c::kCountyReceivedWidth);
  // The minute comes from the trimmed texts, so a time with a blank at either end is shorter than
  // four characters and gives nothing.
  line.minute = MinuteOf(line.date, line.time);
  line.width = c::kLineWidth + shift;
  return line;
}

std::string_view ReadLogCall(std::string_view row) {
  return Field(row, ShiftOf(row), log_column::kCall, log_column::kCallWidth);
}

std::string_view ReadLogHour(std::string_view row) {
  return Field(row, ShiftOf(row), log_column::kHour, log_column::kHourWidth);
}

std::optional<std::int64_t> ReadLogMinute(std::string_view row) {
  namespace c = log_column;
  const std::size_t shift = ShiftOf(row);
  return MinuteOf(Field(row, shift, c::kDate, c::kDateWidth),
                  Field(row, shift, c::kHour, c::kTimeWidth));
}

}  // namespace tavro
