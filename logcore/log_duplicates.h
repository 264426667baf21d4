// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_LOG_DUPLICATES_H_
#define TAVRO_LOGCORE_LOG_DUPLICATES_H_

// The duplicate rule over a whole log, as the committee applies it to the
// log sent: which valid contact each row repeats.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "logcore/contest_rules.h"
#include "logcore/log_line.h"
#include "logcore/log_rows.h"

namespace tavro {

// Without a definition a contact counts once per clock hour.
inline constexpr std::int64_t kHourMinutes = 60;

// A row that is a contact: its number, its fields and its minute.
struct RowContact {
  std::size_t row = 0;
  std::int64_t minute = 0;
  LogLine line;
};

// Nothing for a row that is no contact: no time, band, mode or call.
std::optional<RowContact> ReadRowContact(std::string_view row,
                                         std::size_t index);

// Each duplicate with the valid contact it repeats, under the definition
// in force or by the clock hour without one; in a listener's log the
// correspondent is part of what a reception repeats.
std::vector<std::pair<const RowContact*, const RowContact*>> Duplicates(
    const std::vector<RowContact>& contacts, const ContestRules* rules,
    bool listener);

// Per row, the row of the contact it repeats; nothing for a row that is
// no duplicate.
std::vector<std::optional<std::size_t>> FindDuplicates(
    const LogRows& rows, const ContestRules* rules, bool listener);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_DUPLICATES_H_
