// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_LOG_STATUS_H_
#define TAVRO_LIFECYCLE_LOG_STATUS_H_

#include <string>

#include "logcore/contact_log.h"
#include "logcore/contact_rate.h"

namespace tavro {

// The status bar's texts about the log: its total and its rate, following
// every change of the rows, whoever made it.
class LogStatus : public ContactLogView {
 public:
  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

  // "  Total qso: " and the row count, blank rows included.
  const std::string& total_line() const { return total_line_; }
  // The rate part of the status bar.
  std::string rate_line() const;

 private:
  std::string total_line_;
  ContactRateMeter rate_meter_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_LOG_STATUS_H_
