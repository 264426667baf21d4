// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/previous_contact_index.h"

#include "logcore/log_line.h"

namespace tavro {
namespace {

// A call's columns always fit a short key.
ShortKey CallOf(std::string_view row) {
  return ShortKey(ReadLogLine(row).call);
}

}  // namespace

void PreviousContactIndex::Reset(const LogRows& rows) {
  rows_ = &rows;
  Build();
}

void PreviousContactIndex::Build() const {
  CountBuild();
  last_row_of_call_.Clear();
  earlier_row_.assign(rows_->size(), kNoRow);
  for (std::size_t row = 0; row < rows_->size(); ++row) {
    Link(std::uint32_t(row), CallOf((*rows_)[row]));
  }
  stale_ = false;
}

void PreviousContactIndex::Changed(const LogRows& rows,
                                   const RowChange& change) {
  rows_ = &rows;
  if (stale_) return;
  // Rows added or removed at the end renumber no other row.
  const bool at_end = change.first + change.inserted == rows.size();
  if (change.removed.size() != change.inserted && !at_end) {
    stale_ = true;
    return;
  }
  for (std::size_t i = change.inserted; i < change.removed.size(); ++i) {
    Unlink(std::uint32_t(change.first + i), CallOf(change.removed[i]));
  }
  earlier_row_.resize(rows.size(), kNoRow);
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

void PreviousContactIndex::Link(std::uint32_t row, const ShortKey& call) const {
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

void PreviousContactIndex::Unlink(std::uint32_t row,
                                  const ShortKey& call) const {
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
  if (stale_) Build();
  const std::uint32_t* row = last_row_of_call_.Find(ShortKey(call_text));
  if (row == nullptr || *row == kNoRow) return std::nullopt;
  return *row;
}

}  // namespace tavro
