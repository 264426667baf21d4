// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_CONTACT_RATE_H_
#define TAVRO_LOGCORE_CONTACT_RATE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/contact_log.h"

namespace tavro {

// The minute of a row's contact as ReadLogLine reads it; nothing for a row
// that is not a log line.
std::optional<std::int64_t> ContactMinute(std::string_view row);

// How fast the contacts come, measured from the newest contact in the log
// rather than from the clock: the times are those the operator typed, and a
// log loaded from an earlier contest still shows its own pace.
struct ContactRate {
  // Contacts in the 60 minutes up to and including the newest one's minute.
  int in_last_hour = 0;
  // How many of the newest contacts the hourly rate is taken over (at most
  // 10), and that rate, rounded; no rate with fewer than two contacts.
  int newest_count = 0;
  std::optional<int> per_hour;
};

// Rows that are not log lines are skipped.
ContactRate MeasureContactRate(const LogRows& rows);

// The rate of a log kept up as its rows change, so that logging a contact
// or editing a row does not read the whole log again.
class ContactRateMeter : public ContactLogView {
 public:
  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;
  ContactRate Rate() const;

 private:
  void Add(std::string_view row);
  void Remove(std::string_view row);

  // Each minute that holds contacts, ascending, with how many it holds: a
  // contest has a few thousand of them whatever the number of rows.
  struct MinuteCount {
    std::int64_t minute;
    std::uint32_t count;
  };
  std::vector<MinuteCount> minutes_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTACT_RATE_H_
