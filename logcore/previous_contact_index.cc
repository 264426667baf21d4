// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/previous_contact_index.h"

#include <algorithm>

#include "logcore/log_line.h"

namespace tavro {
namespace {

// A call's columns always fit a short key.
ShortKey CallOf(std::string_view row) { return ShortKey(ReadLogCall(row)); }

}  // namespace

void PreviousContactIndex::Reset(const LogRows& rows) {
  // The address is kept, not the rows, because a later Build reads them again; the log must
  // outlive its use here.
  rows_ = &rows;
  Build();
}

void PreviousContactIndex::Build() {
  CountBuild();
  last_row_of_call_.Clear();
  earlier_row_.assign(rows_->size(), kNoRow);
  for (std::size_t row = 0; row < rows_->size(); ++row) {
    Link(std::uint32_t(row), CallOf((*rows_)[row]));
  }
  last_row_of_call_.Fit();
}

void PreviousContactIndex::Changed(const LogRows& rows,
                                   const RowChange& change) {
  rows_ = &rows;
  const std::size_t removed = change.removed.size();
  // A reset that ran short of memory may have left the index shorter than
  // the rows it was given: it is built afresh rather than renumbered.
  if (earlier_row_.size() + change.inserted != rows.size() + removed) {
    Build();
    return;
  }
  for (std::size_t i = change.inserted; i < removed; ++i) {
    Unlink(std::uint32_t(change.first + i), CallOf(change.removed[i]));
  }
  if (removed != change.inserted) Renumber(change.first + removed, change);
  for (std::size_t i = 0; i < change.inserted; ++i) {
    const auto row = std::uint32_t(change.first + i);
    const ShortKey call = CallOf(rows[row]);
    if (i < change.removed.size()) {
      const ShortKey old_call = CallOf(change.removed[i]);
      if (old_call == call) continue;
      Unlink(row, old_call);
    }
    Link(row, call);
  }
}

void PreviousContactIndex::Renumber(std::size_t moved_from,
                                    const RowChange& change) {
  const std::size_t removed = change.removed.size();
  const auto place =
      earlier_row_.begin() +
      std::ptrdiff_t(change.first + std::min(removed, change.inserted));
  if (removed > change.inserted) {
    earlier_row_.erase(place,
                       place + std::ptrdiff_t(removed - change.inserted));
  } else {
    earlier_row_.insert(place, change.inserted - removed, kNoRow);
  }
  // Rows added or taken away at the end move no other row.
  if (moved_from + change.inserted == earlier_row_.size() + removed) return;
  // The rows after the change move by as many as it added or took away;
  // unsigned arithmetic wraps back for a shrink.
  const auto shift = std::uint32_t(change.inserted - removed);
  const auto move = [&](std::uint32_t& row) {
    if (row != kNoRow && row >= moved_from) row += shift;
  };
  for (std::uint32_t& row : earlier_row_) move(row);
  last_row_of_call_.ForEachValue(move);
}

void PreviousContactIndex::Link(std::uint32_t row, const ShortKey& call) {
  std::uint32_t* last = last_row_of_call_.Find(call);
  if (last == nullptr) last = &(last_row_of_call_[call] = kNoRow);
  if (*last == kNoRow || *last < row) {
    earlier_row_[row] = *last;
    *last = row;
    return;
  }
  std::uint32_t later = *last;
  while (earlier_row_[later] != kNoRow && earlier_row_[later] > row) {
    later = earlier_row_[later];
  }
  earlier_row_[row] = earlier_row_[later];
  earlier_row_[later] = row;
}

void PreviousContactIndex::Unlink(std::uint32_t row, const ShortKey& call) {
  std::uint32_t& last = last_row_of_call_[call];
  if (last == row) {
    last = earlier_row_[row];
    return;
  }
  std::uint32_t later = last;
  while (earlier_row_[later] != row) later = earlier_row_[later];
  earlier_row_[later] = earlier_row_[row];
}

std::optional<std::size_t> PreviousContactIndex::LastRowOf(
    std::string_view call_text) const {
  // Longer than any row's call.
  if (call_text.size() > kMaxShortKeySize) return std::nullopt;
  const std::uint32_t* row = last_row_of_call_.Find(ShortKey(call_text));
  if (row == nullptr || *row == kNoRow) return std::nullopt;
  return *row;
}

}  // namespace tavro
