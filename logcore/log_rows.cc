// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_rows.h"

#include <algorithm>
#include <utility>

namespace tavro {
// Makes both begin() and end(). The iterator holds plain pointers to the rows and their list of
// blocks and keeps neither alive; blocks() supplies an empty list for no rows, so blocks_ is set
// even then.
LogRows::const_iterator::const_iterator(const LogRows* rows, std::size_t row)
    : rows_(rows), blocks_(&rows->blocks()), row_(row) {
  if (row < rows->size_) {
    block_ = rows->BlockOf(row);
    in_block_ = row - blocks_->first_rows[block_];
  } else {
    // The end stands one past the last block at place 0, just where stepping off the last row
    // arrives.
    block_ = blocks_->blocks.size();
  }
}

std::string_view LogRows::const_iterator::operator*() const {
  return blocks_->blocks[block_]->row(in_block_);
}

LogRows::const_iterator& LogRows::const_iterator::operator++() {
  // Comparisons use row_ alone; block_ and in_block_ move along with it so that reading the next
  // row needs no search. Stepping goes on by one block at most, so it counts on no block being
  // empty.
  ++row_;
  if (++in_block_ == blocks_->blocks[block_]->size()) {
    ++block_;
    in_block_ = 0;
  }
  return *this;
}

LogRows::const_iterator& LogRows::const_iterator::operator+=(
    difference_type n) {
  // A jump finds its block anew through the constructor. The sum is made signed, so that a
  // negative n steps back.
  return *this = const_iterator(rows_, std::size_t(difference_type(row_) + n));
}

LogRows::LogRows(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) push_back(row);
}

LogRows::LogRows(std::initializer_list<std::string_view> rows) {
  for (const std::string_view row : rows) push_back(row);
}

const LogRows::Blocks& LogRows::blocks() const {
  // One empty list serves all logs without rows. It is never written to, as Writable makes a list
  // of its own.
  static const Blocks kNone;
  return blocks_ ? *blocks_ : kNone;
}

std::size_t LogRows::BlockOf(std::size_t row) const {
  const std::vector<std::size_t>& first_rows = blocks_->first_rows;
  // Blocks are full but where rows were inserted or removed in the middle.
  const std::size_t guess = row / kRowsPerBlock;
  // The guess is kept only if the row lies in that block's range. With first rows 0, 100, 200 and
  // 328, row 210 guesses block 1, which ends before 200, and goes on to the search.
  if (guess < first_rows.size() && first_rows[guess] <= row &&
      (guess + 1 == first_rows.size() || row < first_rows[guess + 1])) {
    return guess;
  }
  // The block before the first one that starts after `row`: for row 210 above, 328 is found at 3,
  // giving block 2. This needs first_rows in ascending order, starting at 0.
  return std::size_t(
      std::upper_bound(first_rows.begin(), first_rows.end(), row) -
      first_rows.begin() - 1);
}

std::string_view LogRows::operator[](std::size_t row) const {
  const std::size_t block = BlockOf(row);
  return blocks_->blocks[block]->row(row - blocks_->first_rows[block]);
}

LogRows::Blocks& LogRows::Writable() {
  // A count of one cannot grow meanwhile: only this copy reaches the list.
  if (!blocks_) {
    blocks_ = std::make_shared<Blocks>();
  } else if (blocks_.use_count() > 1) {
    // Copies the pointers, not the blocks, so both lists now share each block and its count rises.
    blocks_ = std::make_shared<Blocks>(*blocks_);
  }
  return *blocks_;
}

RowBlock& LogRows::Writable(std::size_t block) {
  // The list must be made this copy's own first: copying it is what raises the block's count,
  // which the next line tests.
  std::shared_ptr<RowBlock>& shared = Writable().blocks[block];
  if (shared.use_count() > 1) shared = std::make_shared<RowBlock>(*shared);
  return *shared;
}

void LogRows::push_back(std::string_view row) {
  Blocks& blocks = Writable();
  // Only the last block is looked at; a short block in the middle is not filled up.
  if (blocks.blocks.empty() || blocks.blocks.back()->size() == kRowsPerBlock) {
    // Bytes are guessed from the block's first row: 74 characters give 128 * 76 = 9728.
    blocks.blocks.emplace_back(std::make_shared<RowBlock>())
        ->Reserve(kRowsPerBlock, kRowsPerBlock * (row.size() + 2));
    // size_ isn't raised yet, so it is the number of the row about to be added.
    blocks.first_rows.push_back(size_);
  }
  RowBlock& block = Writable(blocks.blocks.size() - 1);
  block.Add(row);
  // A full block gives back what its reserve overestimated.
  if (block.size() == kRowsPerBlock) block.ShrinkToFit();
  ++size_;
}

std::vector<std::string> LogRows::Replace(
    std::size_t first, std::size_t count,
    const std::vector<std::string>& replacement) {
  std::vector<std::string> removed;
  // Rows added at the end, and all rows put into an empty log, must go this way: BlockOf needs a
  // row that exists.
  if (count == 0 && first == size_) {
    for (const std::string& row : replacement) push_back(row);
    return removed;
  }
  removed.reserve(count);
  if (count == replacement.size() && count > 0 &&
      ReplacedInOneBlock(first, replacement, removed)) {
    return removed;
  }
  // The blocks holding the rows replaced, or the row the new ones go before,
  // packed afresh with the new rows in place of the old.
  const std::size_t from = BlockOf(first);
  // With full blocks, replacing 100 rows from row 200 packs blocks 1 and 2 again; a pure insertion
  // packs one.
  const std::size_t to = count == 0 ? from : BlockOf(first + count - 1);
  // These are views into the old blocks, which stay in the list until PutBlocks, after the
  // packing.
  std::vector<std::string_view> rows;
  for (std::size_t block = from; block <= to; ++block) {
    const RowBlock& held = *blocks_->blocks[block];
    for (std::size_t i = 0; i < held.size(); ++i) {
      const std::size_t row = blocks_->first_rows[block] + i;
      // Tested before the row itself is kept or taken out, so with a count of 0 the new rows go in
      // front of it.
      if (row == first) {
        rows.insert(rows.end(), replacement.begin(), replacement.end());
      }
      if (row >= first && row < first + count) {
        removed.emplace_back(held.row(i));
      } else {
        rows.push_back(held.row(i));
      }
    }
  }
  std::vector<RowBlock> packed = RowBlock::Packed(rows, kRowsPerBlock);
  const std::size_t packed_count = packed.size();
  PutBlocks(from, to - from + 1, std::move(packed));
  // Subtracting first can't wrap, since the rows replaced stand in the log.
  size_ = size_ - count + replacement.size();
  // Blocks after the packed ones keep their numbers when as many rows
  // came in as went out.
  NumberBlocks(from, count == replacement.size() ? from + packed_count
                                                 : blocks_->blocks.size());
  return removed;
}

bool LogRows::ReplacedInOneBlock(std::size_t first,
                                 const std::vector<std::string>& replacement,
                                 std::vector<std::string>& removed) {
  const std::size_t block = BlockOf(first);
  const std::size_t at = first - blocks_->first_rows[block];
  // Decided before Writable, so a refusal copies no block: 10 rows from place 120 of a full block
  // would end at 130, past its 128.
  if (at + replacement.size() > blocks_->blocks[block]->size()) return false;
  RowBlock& writable = Writable(block);
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    // The old text is copied out before ReplaceRow overwrites it.
    removed.emplace_back(writable.row(at + i));
    writable.ReplaceRow(at + i, replacement[i]);
  }
  return true;
}

void LogRows::PutBlocks(std::size_t from, std::size_t replaced,
                        std::vector<RowBlock> packed) {
  std::vector<std::shared_ptr<RowBlock>> shared;
  shared.reserve(packed.size());
  for (RowBlock& block : packed) {
    shared.push_back(std::make_shared<RowBlock>(std::move(block)));
  }
  Blocks& writable = Writable();
  std::vector<std::shared_ptr<RowBlock>>& blocks = writable.blocks;
  std::vector<std::size_t>& first_rows = writable.first_rows;
  // The first `kept` places are reused. Three blocks for two insert one more; one block for three
  // erases two.
  const std::size_t kept = std::min(replaced, shared.size());
  std::move(shared.begin(), shared.begin() + std::ptrdiff_t(kept),
            blocks.begin() + std::ptrdiff_t(from));
  const auto after_kept = std::ptrdiff_t(from + kept);
  if (shared.size() > kept) {
    blocks.insert(
        blocks.begin() + after_kept,
        std::make_move_iterator(shared.begin() + std::ptrdiff_t(kept)),
        std::make_move_iterator(shared.end()));
    // The zeros only hold the places until NumberBlocks runs; BlockOf can't be relied on before
    // that.
    first_rows.insert(first_rows.begin() + after_kept, shared.size() - kept, 0);
  } else {
    const auto end = std::ptrdiff_t(from + replaced);
    blocks.erase(blocks.begin() + after_kept, blocks.begin() + end);
    first_rows.erase(first_rows.begin() + after_kept, first_rows.begin() + end);
  }
}

void LogRows::NumberBlocks(std::size_t from, std::size_t to) {
  Blocks& writable = Writable();
  const std::vector<std::shared_ptr<RowBlock>>& blocks = writable.blocks;
  std::vector<std::size_t>& first_rows = writable.first_rows;
  to = std::min(to, blocks.size());
  // Counting goes on from the block before `from`, whose number must already be right.
  std::size_t row =
      from == 0 ? 0 : first_rows[from - 1] + blocks[from - 1]->size();
  for (std::size_t block = from; block < to; ++block) {
    first_rows[block] = row;
    row += blocks[block]->size();
  }
}

void LogRows::clear() {
  // Drops only this copy's reference; other copies keep their blocks.
  blocks_.reset();
  size_ = 0;
}

bool operator==(const LogRows& a, const LogRows& b) {
  // The sizes are compared first because std::equal would otherwise read past the end of b. Only
  // the rows' texts count, not how they are split into blocks.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const LogRows& a, const std::vector<std::string>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace tavro
