// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_PREVIOUS_CONTACT_INDEX_H_
#define TAVRO_LOGCORE_PREVIOUS_CONTACT_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/short_key_table.h"

namespace tavro {

// Where the last row of each call is, so the previous contact is found in
// the same time at any size of the log. A row's call, as ReadLogLine reads
// it, is compared byte for byte with the typed text: letter case and blanks
// count, and the last row wins.
//
// Each row links to the row before it with the same call, so a row changed
// in place moves between its calls' chains at the cost of those calls'
// contacts, never of the log's size; rows added or removed at the end cost
// their own calls. Rows added or removed in the middle renumber every later
// row: a pass over the numbers the index holds, without reading a row.
class PreviousContactIndex : public ContactLogView {
 public:
  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;
  // The number of the last row whose call equals `call_text`, if any.
  std::optional<std::size_t> LastRowOf(std::string_view call_text) const;

 private:
  static constexpr std::uint32_t kNoRow = ~std::uint32_t{0};

  void Build();
  // The numbers of rows from `moved_from` on (before the change) moved by
  // the rows the change added or took away, whose links are already gone.
  void Renumber(std::size_t moved_from, const RowChange& change);
  // Row `row` joins the chain of `call`, in its place by number.
  void Link(std::uint32_t row, const ShortKey& call);
  // Row `row` leaves the chain of `call`, which holds it.
  void Unlink(std::uint32_t row, const ShortKey& call);

  const LogRows* rows_ = nullptr;
  // The last row of each call; kNoRow once no row holds the call.
  ShortKeyTable<std::uint32_t> last_row_of_call_;
  // For each row, the row before it with the same call, or kNoRow.
  std::vector<std::uint32_t> earlier_row_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_PREVIOUS_CONTACT_INDEX_H_
