// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contact_log.h"

#include <algorithm>
#include <utility>

namespace tavro {

// The view is brought up to the present rows before it joins the list. Only its address is kept,
// so it must stay alive and in place until Unregister.
void ContactLog::Register(ContactLogView& view) {
  view.Reset(rows_);
  views_.push_back(&view);
}

void ContactLog::Unregister(const ContactLogView& view) {
  std::erase(views_, &view);
}

void ContactLog::Append(std::string_view row) {
  // Views hear of the row while rows_ still lacks it, and again through Changed once it is in.
  for (ContactLogView* view : views_) view->Logging(rows_, row);
  rows_.push_back(row);
  // With 5 rows before, this is index 5, nothing replaced, one row added.
  const RowChange change{rows_.size() - 1, {}, 1};
  for (ContactLogView* view : views_) view->Changed(rows_, change);
}

void ContactLog::ReplaceRange(std::size_t first, std::size_t count,
                              std::vector<std::string> replacement) {
  Replace(first, count, std::move(replacement), false);
}

void ContactLog::EditByHand(std::size_t first, std::size_t count,
                            std::vector<std::string> replacement) {
  Replace(first, count, std::move(replacement), true);
}

void ContactLog::Replace(std::size_t first, std::size_t count,
                         std::vector<std::string> replacement, bool by_hand) {
  // Clamping first keeps the subtraction below from wrapping: of 10 rows, 8 and 5 become 8 and 2,
  // while 12 and 5 become 10 and 0, an insertion at the end.
  first = std::min(first, rows_.size());
  count = std::min(count, rows_.size() - first);
  const RowChange change{first, rows_.Replace(first, count, replacement),
                         replacement.size(), by_hand};
  for (ContactLogView* view : views_) view->Changed(rows_, change);
}

void ContactLog::ReplaceAll(LogRows rows) {
  rows_ = std::move(rows);
  // No single range describes a whole new log, so views start over instead of getting a RowChange.
  for (ContactLogView* view : views_) view->Reset(rows_);
}

void ContactLog::HandEditsDone() {
  for (ContactLogView* view : views_) view->HandEditsDone(rows_);
}

}  // namespace tavro
