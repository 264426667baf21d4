// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/previous_contact_index.h"

#include "logcore/columns.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// Nine columns always fit a short key.
ShortKey CallOf(std::string_view row) {
  return ShortKey(Trimmed(TakeColumns(row, log_column::kCall, 9)));
}

}  // namespace

void PreviousContactIndex::Build(const std::vector<std::string>& rows) {
  last_row_of_call_.Clear();
  last_row_of_call_.Reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) Add(rows[i], i);
}

void PreviousContactIndex::Add(std::string_view row, std::size_t row_number) {
  last_row_of_call_[CallOf(row)] = row_number;
}

void PreviousContactIndex::Replace(const std::vector<std::string>& rows,
                                   std::size_t row_number,
                                   std::string_view old_row) {
  const ShortKey old_call = CallOf(old_row);
  const ShortKey new_call = CallOf(rows[row_number]);
  if (old_call == new_call) return;
  const std::size_t* new_last = last_row_of_call_.Find(new_call);
  if (new_last == nullptr || *new_last == kNoRow || *new_last < row_number) {
    last_row_of_call_[new_call] = row_number;
  }
  const std::size_t* old_last = last_row_of_call_.Find(old_call);
  if (old_last == nullptr || *old_last != row_number) return;
  std::size_t& last = last_row_of_call_[old_call];
  last = kNoRow;
  for (std::size_t i = row_number; i-- > 0;) {
    if (CallOf(rows[i]) == old_call) {
      last = i;
      return;
    }
  }
}

std::optional<std::size_t> PreviousContactIndex::LastRowOf(
    std::string_view call_text) const {
  // Longer than any row's call.
  if (call_text.size() > kMaxShortKeySize) return std::nullopt;
  const std::size_t* row = last_row_of_call_.Find(ShortKey(call_text));
  if (row == nullptr || *row == kNoRow) return std::nullopt;
  return *row;
}

}  // namespace tavro
