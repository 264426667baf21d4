// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_PREVIOUS_CONTACT_INDEX_H_
#define TAVRO_LOGCORE_PREVIOUS_CONTACT_INDEX_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/short_key_table.h"

namespace tavro {

// Where the last row of each call is, so the previous contact is found in
// the same time at any size of the log. A row's call is its columns 50-58
// trimmed, compared byte for byte with the typed text: letter case and
// blanks count, and the last row wins.
class PreviousContactIndex {
 public:
  // Forgets what it held and indexes every row.
  void Build(const std::vector<std::string>& rows);
  // The row appended as number `row_number` (counted from 0) of the log.
  void Add(std::string_view row, std::size_t row_number);
  // Row `row_number` of `rows` was `old_row` until a hand edit changed it
  // in place. Costs a scan back through the rows only when the row was the
  // last of its old call.
  void Replace(const std::vector<std::string>& rows, std::size_t row_number,
               std::string_view old_row);
  // The number of the last row whose call equals `call_text`, if any.
  std::optional<std::size_t> LastRowOf(std::string_view call_text) const;

 private:
  // A call no row holds any longer keeps its slot with this value.
  static constexpr std::size_t kNoRow = ~std::size_t{0};

  ShortKeyTable<std::size_t> last_row_of_call_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_PREVIOUS_CONTACT_INDEX_H_
