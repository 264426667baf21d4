#include "platform/clock.h"

#include <chrono>

namespace tavro {

UtcTime SystemUtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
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

}  // namespace tavro
