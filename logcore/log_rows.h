// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_LOG_ROWS_H_
#define TAVRO_LOGCORE_LOG_ROWS_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/row_block.h"

namespace tavro {

// The log's rows, kept compactly: the bytes of up to kRowsPerBlock rows in
// one block with where each row ends (RowBlock). A million rows of a contest
// take little more than their file's size, where a string each would take half
// as much again; and a row changed in place rewrites its own block, never
// the rows after it.
//
// A copy shares the list of blocks, and each side copies a shared list, or
// a shared block, before it changes it: a copy of a million rows costs one
// reference, and a worker may read a copy while the original changes.
class LogRows {
  struct Blocks;

 public:
  static constexpr std::size_t kRowsPerBlock = 128;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const;
    std::string_view operator[](difference_type n) const {
      return *(*this + n);
    }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator& operator+=(difference_type n);
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    const_iterator operator+(difference_type n) const {
      const_iterator at = *this;
      return at += n;
    }
    const_iterator operator-(difference_type n) const {
      const_iterator at = *this;
      return at -= n;
    }
    difference_type operator-(const const_iterator& other) const {
      return difference_type(row_) - difference_type(other.row_);
    }
    bool operator==(const const_iterator& other) const {
      return row_ == other.row_;
    }
    auto operator<=>(const const_iterator& other) const {
      return row_ <=> other.row_;
    }

   private:
    friend class LogRows;
    const_iterator(const LogRows* rows, std::size_t row);

    const LogRows* rows_ = nullptr;
    const Blocks* blocks_ = nullptr;
    std::size_t row_ = 0;
    std::size_t block_ = 0;
    std::size_t in_block_ = 0;
  };

  using iterator = const_iterator;
  using value_type = std::string_view;

  LogRows() = default;
  // A list of rows made whole, as a loaded file's or a test's.
  LogRows(const std::vector<std::string>& rows);  // NOLINT: a list is rows
  LogRows(std::initializer_list<std::string_view> rows);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view operator[](std::size_t row) const;
  std::string_view back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

  void push_back(std::string_view row);
  // Rows [first, first + count), which stand in the rows, become
  // `replacement`; the rows replaced are given back.
  std::vector<std::string> Replace(std::size_t first, std::size_t count,
                                   const std::vector<std::string>& replacement);
  void clear();

  friend bool operator==(const LogRows& a, const LogRows& b);

 private:
  // The block holding `row`, which stands in the rows.
  std::size_t BlockOf(std::size_t row) const;
  // Rows from `first` on replaced one for one when they all stand in one
  // block, as a key typed in the log pane changes its row: that block's
  // bytes alone move. False, and nothing done, otherwise.
  bool ReplacedInOneBlock(std::size_t first,
                          const std::vector<std::string>& replacement,
                          std::vector<std::string>& removed);
  // `packed` in place of the `replaced` blocks from `from` on.
  void PutBlocks(std::size_t from, std::size_t replaced,
                 std::vector<RowBlock> packed);
  // first_rows_ of blocks [from, to) counted again.
  void NumberBlocks(std::size_t from, std::size_t to);

  struct Blocks {
    std::vector<std::shared_ptr<RowBlock>> blocks;
    // The number of each block's first row.
    std::vector<std::size_t> first_rows;
  };
  const Blocks& blocks() const;
  // The list of blocks, or one block of it, copied first when another copy
  // of the rows shares it.
  Blocks& Writable();
  RowBlock& Writable(std::size_t block);

  // None for no rows.
  std::shared_ptr<Blocks> blocks_;
  std::size_t size_ = 0;
};

bool operator==(const LogRows& a, const std::vector<std::string>& b);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_ROWS_H_
