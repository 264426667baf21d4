// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contact_rate.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace tavro {
namespace {

// Turns the date and time columns of rows into minutes since 1970 and measures how fast contacts
// come. The meter keeps a list of minutes with their counts, ascending and without duplicates,
// which Add and Remove maintain as rows change. Rate walks that list from its newest end, so the
// last hour is measured back from the newest contact, not from the clock.
constexpr int kRateOver = 10;
constexpr std::int64_t kHour = 60;

// The number of `count` digits from `at`, or -1 when one is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the end of the year before, which puts the leap day last and
  // leaves the other month offsets fixed.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - int(era * 400);
  const int day_of_year =
      (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 1970-01-01 becomes year 1969, era 4, day 135080 of the era: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

std::optional<std::int64_t> ContactMinute(std::string_view row) {
  // Columns 9-23: "YYYY-MM-DD HHMM".
  constexpr std::size_t kDate = 8;
  // The length test comes first because Digits indexes the row without checking bounds.
  if (row.size() < kDate + 15 || row[kDate + 4] != '-' ||
      row[kDate + 7] != '-') {
    return std::nullopt;
  }
  const int year = Digits(row, kDate, 4);
  const int month = Digits(row, kDate + 5, 2);
  const int day = Digits(row, kDate + 8, 2);
  const int hour = Digits(row, kDate + 11, 2);
  const int minute = Digits(row, kDate + 13, 2);
  // The -1 that Digits returns for a non-digit falls outside each of these ranges.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59) {
    return std::nullopt;
  }
  return (DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute;
}

ContactRate MeasureContactRate(const LogRows& rows) {
  ContactRateMeter meter;
  meter.Reset(rows);
  return meter.Rate();
}

void ContactRateMeter::Reset(const LogRows& rows) {
  CountBuild();
  minutes_.clear();
  for (const std::string_view row : rows) Add(row);
}

void ContactRateMeter::Changed(const LogRows& rows, const RowChange& change) {
  for (const std::string& row : change.removed) Remove(row);
  for (std::size_t i = 0; i < change.inserted; ++i) {
    Add(rows[change.first + i]);
  }
}

void ContactRateMeter::Add(std::string_view row) {
  const auto minute = ContactMinute(row);
  if (!minute) return;
  // Contacts come mostly in time order: the place is nearly always the end.
  auto at = minutes_.end();
  while (at != minutes_.begin() && std::prev(at)->minute > *minute) --at;
  // The scan stopped behind the last minute not later than this one, so an equal minute can only
  // be the one just before.
  if (at != minutes_.begin() && std::prev(at)->minute == *minute) {
    ++std::prev(at)->count;
  } else {
    minutes_.insert(at, MinuteCount{*minute, 1});
  }
}

void ContactRateMeter::Remove(std::string_view row) {
  const auto minute = ContactMinute(row);
  if (!minute) return;
  const auto at = std::lower_bound(
      minutes_.begin(), minutes_.end(), *minute,
      [](const MinuteCount& held, std::int64_t m) { return held.minute < m; });
  if (at == minutes_.end() || at->minute != *minute) return;
  // A minute without contacts must go, as Rate takes the last element for the newest contact.
  if (--at->count == 0) minutes_.erase(at);
}

ContactRate ContactRateMeter::Rate() const {
  ContactRate rate;
  if (minutes_.empty()) return rate;
  const std::int64_t newest = minutes_.back().minute;
  int newest_count = 0;
  std::int64_t oldest = newest;
  for (auto at = minutes_.rbegin(); at != minutes_.rend(); ++at) {
    if (at->minute > newest - kHour) rate.in_last_hour += int(at->count);
    // Whole minutes are taken until ten contacts are reached; the minute that reaches ten sets the
    // oldest time, and its surplus is cut off.
    if (newest_count < kRateOver) {
      newest_count = std::min<int>(kRateOver, newest_count + int(at->count));
      oldest = at->minute;
    } else if (at->minute <= newest - kHour) {
      break;
    }
  }
  rate.newest_count = newest_count;
  if (rate.newest_count >= 2) {
    // Contacts in one minute are counted as a minute apart: the log keeps
    // no seconds.
    const std::int64_t span = std::max<std::int64_t>(newest - oldest, 1);
    // Ten contacts have nine gaps, and half the span is added to round to the nearest: over 16
    // minutes, (540 + 8) / 16 gives 34.
    rate.per_hour = int(((rate.newest_count - 1) * kHour + span / 2) / span);
  }
  return rate;
}

}  // namespace tavro
