// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contact_rate.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "logcore/log_line.h"

namespace tavro {
namespace {

// Keeps a tally of contacts per minute, in order of time, and works out the pace of the log from
// it. Reset fills the tally from the rows, Changed takes out the removed rows and adds the
// inserted ones, and Rate walks it back from the newest minute. Add and Remove read the minute the
// same way, so a row taken out lowers the count it once raised.
constexpr int kRateOver = 10;
constexpr std::int64_t kHour = 60;

}  // namespace

std::optional<std::int64_t> ContactMinute(std::string_view row) {
  return ReadLogMinute(row);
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
  // An emptied minute must go: Rate takes the last entry as the newest contact.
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
    if (newest_count < kRateOver) {
      newest_count = std::min<int>(kRateOver, newest_count + int(at->count));
      oldest = at->minute;
    } else if (at->minute <= newest - kHour) {
      // Ten contacts are found and the hour is behind: older minutes change neither figure.
      break;
    }
  }
  rate.newest_count = newest_count;
  if (rate.newest_count >= 2) {
    // Contacts in one minute are counted as a minute apart: the log keeps
    // no seconds.
    const std::int64_t span = std::max<std::int64_t>(newest - oldest, 1);
    // Ten contacts make nine gaps. Over 32 minutes that is (9 * 60 + 16) / 32 = 17 an hour;
    // without half the span added, the division would cut 16.875 down to 16.
    rate.per_hour = int(((rate.newest_count - 1) * kHour + span / 2) / span);
  }
  return rate;
}

}  // namespace tavro
