// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/log_status.h"

namespace tavro {
namespace {

std::string TotalLine(const LogRows& rows) {
  return "  Total qso: " + std::to_string(rows.size());
}

}  // namespace

void LogStatus::Reset(const LogRows& rows) {
  total_line_ = TotalLine(rows);
  rate_meter_.Reset(rows);
}

void LogStatus::Changed(const LogRows& rows, const RowChange& change) {
  // The total is rebuilt from the row count, so it cannot drift; only the rate meter needs to know
  // which rows changed.
  total_line_ = TotalLine(rows);
  rate_meter_.Changed(rows, change);
}

std::string LogStatus::rate_line() const {
  const ContactRate rate = rate_meter_.Rate();
  std::string line = "Rata: ";
  // With 48 per hour over the newest 10 and 31 in the last hour: "Rata: 48/ora (ultimele 10), 31
  // in 60 min". Without an hourly rate: "Rata: -, 31 in 60 min".
  if (rate.per_hour) {
    line += std::to_string(*rate.per_hour) + "/ora (ultimele " +
            std::to_string(rate.newest_count) + ")";
  } else {
    line += "-";
  }
  return line + ", " + std::to_string(rate.in_last_hour) + " in 60 min";
}

}  // namespace tavro
