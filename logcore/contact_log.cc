// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contact_log.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tavro {

void ContactLog::Register(ContactLogView& view) {
  view.Reset(rows_);
  views_.push_back(&view);
}

void ContactLog::Unregister(const ContactLogView& view) {
  std::erase(views_, &view);
}

void ContactLog::Append(std::string row) {
  rows_.push_back(std::move(row));
  const RowChange change{rows_.size() - 1, {}, 1};
  for (ContactLogView* view : views_) view->Changed(rows_, change);
}

void ContactLog::ReplaceRange(std::size_t first, std::size_t count,
                              std::vector<std::string> replacement) {
  first = std::min(first, rows_.size());
  count = std::min(count, rows_.size() - first);
  RowChange change{first, {}, replacement.size()};
  const auto at = rows_.begin() + std::ptrdiff_t(first);
  const std::size_t kept = std::min(count, replacement.size());
  // Swapped, so that `replacement` keeps the rows it replaces.
  std::swap_ranges(replacement.begin(),
                   replacement.begin() + std::ptrdiff_t(kept), at);
  if (count > kept) {
    change.removed.reserve(count);
    std::move(replacement.begin(), replacement.begin() + std::ptrdiff_t(kept),
              std::back_inserter(change.removed));
    std::move(at + std::ptrdiff_t(kept), at + std::ptrdiff_t(count),
              std::back_inserter(change.removed));
    rows_.erase(at + std::ptrdiff_t(kept), at + std::ptrdiff_t(count));
  } else {
    rows_.insert(
        at + std::ptrdiff_t(kept),
        std::make_move_iterator(replacement.begin() + std::ptrdiff_t(kept)),
        std::make_move_iterator(replacement.end()));
    replacement.resize(kept);
    change.removed = std::move(replacement);
  }
  ++revision_;
  for (ContactLogView* view : views_) view->Changed(rows_, change);
}

void ContactLog::ReplaceAll(std::vector<std::string> rows) {
  rows_ = std::move(rows);
  ++revision_;
  for (ContactLogView* view : views_) view->Reset(rows_);
}

}  // namespace tavro
