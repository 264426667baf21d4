// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_ROW_BLOCK_H_
#define TAVRO_LOGCORE_ROW_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// The bytes of a few rows one after another, with where each row ends: how
// LogRows keeps its rows. An end takes two bytes while the block's bytes fit
// in them, as a block of contest rows does (a million rows' ends are then
// 2 MB, not 4); a block that grows past that, by a long row, keeps its ends
// in four bytes from then on.
class RowBlock {
 public:
  // `rows` in blocks of `rows_per_block`, each block's bytes taken exactly.
  static std::vector<RowBlock> Packed(const std::vector<std::string_view>& rows,
                                      std::size_t rows_per_block);

  // Room made for `rows` rows of `bytes` in all.
  void Reserve(std::size_t rows, std::size_t bytes);
  // The bytes' room beyond them given back.
  void ShrinkToFit() { bytes_.shrink_to_fit(); }

  std::size_t size() const { return wide_ ? wide_ends_.size() : ends_.size(); }
  std::string_view row(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : End(i - 1);
    return std::string_view(bytes_).substr(start, End(i) - start);
  }
  void Add(std::string_view row);
  void ReplaceRow(std::size_t i, std::string_view row);

 private:
  std::size_t End(std::size_t i) const {
    return wide_ ? wide_ends_[i] : ends_[i];
  }
  // The ends moved to four bytes each when the bytes are to grow to
  // `bytes`, more than two bytes can count.
  void WidenFor(std::size_t bytes);

  std::string bytes_;
  // Where each row ends in bytes_: in ends_ while they fit in two bytes,
  // in wide_ends_ once they may not.
  std::vector<std::uint16_t> ends_;
  std::vector<std::uint32_t> wide_ends_;
  bool wide_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_ROW_BLOCK_H_
