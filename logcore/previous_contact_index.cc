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

std::optional<std::size_t> PreviousContactIndex::LastRowOf(
    std::string_view call_text) const {
  // Longer than any row's call.
  if (call_text.size() > kMaxShortKeySize) return std::nullopt;
  const std::size_t* row = last_row_of_call_.Find(ShortKey(call_text));
  if (row == nullptr) return std::nullopt;
  return *row;
}

}  // namespace tavro
