// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/row_block.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavro {
namespace {

// The largest end that two bytes hold, 65,535; a block of exactly that many bytes still stays
// narrow.
constexpr std::size_t kMostNarrowEnd =
    std::numeric_limits<std::uint16_t>::max();

// The ends from row `from` on, moved as that row went from `old_size`
// bytes to `new_size`.
template <typename End>
void MoveEnds(std::vector<End>& ends, std::size_t from, std::size_t old_size,
              std::size_t new_size) {
  // Subtracting first cannot go below zero, because each end from `from` on already includes the
  // old row's bytes. With ends 3, 7, 12, row 1 going from 4 bytes to 6 gives 3, 9, 14.
  for (std::size_t j = from; j < ends.size(); ++j) {
    ends[j] = End(ends[j] - old_size + new_size);
  }
}

}  // namespace

std::vector<RowBlock> RowBlock::Packed(
    const std::vector<std::string_view>& rows, std::size_t rows_per_block) {
  std::vector<RowBlock> packed;
  // Ten rows in blocks of four make blocks of 4, 4 and 2. `rows_per_block` must be above zero, or
  // `start` would not advance.
  for (std::size_t start = 0; start < rows.size(); start += rows_per_block) {
    const std::size_t end = std::min(rows.size(), start + rows_per_block);
    RowBlock& block = packed.emplace_back();
    std::size_t bytes = 0;
    // The bytes are summed first so that Reserve settles the width of the ends once, before a row
    // is added.
    for (std::size_t i = start; i < end; ++i) bytes += rows[i].size();
    block.Reserve(end - start, bytes);
    for (std::size_t i = start; i < end; ++i) block.Add(rows[i]);
  }
  return packed;
}

void RowBlock::Reserve(std::size_t rows, std::size_t bytes) {
  bytes_.reserve(bytes);
  // The width is settled before room is made, so that the room goes to the vector that will be
  // filled.
  WidenFor(bytes);
  if (wide_) {
    wide_ends_.reserve(rows);
  } else {
    ends_.reserve(rows);
  }
}

void RowBlock::WidenFor(std::size_t bytes) {
  if (wide_ || bytes <= kMostNarrowEnd) return;
  // The room already reserved for narrow ends is carried over to the wide ones.
  wide_ends_.reserve(ends_.capacity());
  wide_ends_.assign(ends_.begin(), ends_.end());
  ends_ = {};
  wide_ = true;
}

void RowBlock::Add(std::string_view row) {
  WidenFor(bytes_.size() + row.size());
  bytes_ += row;
  if (wide_) {
    wide_ends_.push_back(std::uint32_t(bytes_.size()));
  } else {
    ends_.push_back(std::uint16_t(bytes_.size()));
  }
}

void RowBlock::ReplaceRow(std::size_t i, std::string_view row) {
  const std::size_t start = i == 0 ? 0 : End(i - 1);
  const std::size_t old_size = End(i) - start;
  const std::size_t size = bytes_.size() - old_size + row.size();
  // This must come before MoveEnds, whose results have to fit the type of the ends. A narrow block
  // of 65,530 bytes whose 10-byte row becomes 20 bytes reaches 65,540, so it goes wide first.
  WidenFor(size);
  if (size > bytes_.capacity()) {
    // Grown by a little, not doubled as a string grows: a key typed in a
    // row of the log pane changes its block this way.
    constexpr std::size_t kRoomToGrow = 64;
    std::string grown;
    grown.reserve(size + kRoomToGrow);
    grown.append(bytes_, 0, start).append(row).append(bytes_, start + old_size);
    bytes_ = std::move(grown);
  } else {
    bytes_.replace(start, old_size, row);
  }
  if (wide_) {
    MoveEnds(wide_ends_, i, old_size, row.size());
  } else {
    MoveEnds(ends_, i, old_size, row.size());
  }
}

}  // namespace tavro
