// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_START_CLOCK_H_
#define TAVRO_LIFECYCLE_START_CLOCK_H_

#include <string>

#include "platform/clock.h"

namespace tavro {

// The date carried in log lines: year without leading zeros, "-", two-digit
// month, "-", two-digit day.
std::string ContestDateText(int year, int month, int day);

// The UTC hour and minute as four digits, HHMM.
std::string StartClockText(const UtcTime& time);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_START_CLOCK_H_
