// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace tavro {

#ifdef _WIN32
// Splits a single reading of the system clock into UTC calendar fields, so the date and the time
// cannot come from different sides of midnight.
UtcTime SystemUtcNow() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return UtcTime{now.wYear, now.wMonth,  now.wDay,
                 now.wHour, now.wMinute, now.wSecond};
}
#else
UtcTime SystemUtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Rounding down to whole days gives midnight UTC; the rest is the time of day, its fraction of a
  // second dropped.
  const auto days = floor<std::chrono::days>(now);
  const year_month_day date{days};
  const hh_mm_ss time{floor<seconds>(now - days)};
  return UtcTime{int(date.year()),
                 int(unsigned(date.month())),
                 int(unsigned(date.day())),
                 int(time.hours().count()),
                 int(time.minutes().count()),
                 int(time.seconds().count())};
}
#endif

}  // namespace tavro
