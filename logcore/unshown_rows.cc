// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/unshown_rows.h"

#include <utility>

namespace tavro {

// Folds the log's change notices into one pending summary: an append keeps the first new row,
// anything else marks all rows, until Take empties it.
void UnshownRows::Reset(const LogRows&) { unshown_.all = true; }

void UnshownRows::Changed(const LogRows& rows, const RowChange& change) {
  if (unshown_.all) return;
  if (!change.is_append(rows.size())) {
    unshown_.all = true;
  } else if (!unshown_.appended_from) {
    unshown_.appended_from = change.first;
  }
}

UnshownRows::Unshown UnshownRows::Take() { return std::exchange(unshown_, {}); }

}  // namespace tavro
