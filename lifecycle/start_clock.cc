// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/start_clock.h"

#include "logcore/log_line.h"

namespace tavro {

// Builds text by zero-padding month, day, hour and minute to two digits, so 2024, 3, 7 gives
// "2024-03-07".
std::string ContestDateText(int year, int month, int day) {
  return std::to_string(year) + "-" + PadZeroLeft(std::to_string(month), 2) +
         "-" + PadZeroLeft(std::to_string(day), 2);
}

// With no separator, 7:05 becomes "0705".
std::string StartClockText(const UtcTime& time) {
  return PadZeroLeft(std::to_string(time.hour), 2) +
         PadZeroLeft(std::to_string(time.minute), 2);
}

}  // namespace tavro
