// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_CLOCK_H_
#define TAVRO_PLATFORM_CLOCK_H_

#include <functional>

namespace tavro {

// A calendar time in UTC, as the system clock gives it.
struct UtcTime {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Handed in wherever the time is read, so a test can fix it.
using Clock = std::function<UtcTime()>;

UtcTime SystemUtcNow();

}  // namespace tavro

#endif  // TAVRO_PLATFORM_CLOCK_H_
