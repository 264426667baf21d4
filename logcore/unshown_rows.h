// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_UNSHOWN_ROWS_H_
#define TAVRO_LOGCORE_UNSHOWN_ROWS_H_

#include <cstddef>
#include <optional>

#include "logcore/contact_log.h"

namespace tavro {

// What a display of the rows (the log pane, a review window) has not shown
// yet, as the log tells it of each change: a display registers one of these
// instead of the log keeping count of its changes for it.
class UnshownRows : public ContactLogView {
 public:
  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

  struct Unshown {
    // The rows are to be shown anew.
    bool all = false;
    // Otherwise: the rows from this one on are contacts logged since.
    std::optional<std::size_t> appended_from;
    bool any() const { return all || appended_from.has_value(); }
  };
  // What changed since the last call; a display takes it when it shows the
  // rows as they stand.
  Unshown Take();

 private:
  Unshown unshown_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_UNSHOWN_ROWS_H_
