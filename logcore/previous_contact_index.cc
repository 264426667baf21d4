// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/previous_contact_index.h"

#include "logcore/columns.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

std::string_view CallOf(std::string_view row) {
  return Trimmed(TakeColumns(row, log_column::kCall, 9));
}

}  // namespace

void PreviousContactIndex::Build(const std::vector<std::string>& rows) {
  last_row_of_call_.clear();
  last_row_of_call_.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) Add(rows[i], i);
}

void PreviousContactIndex::Add(std::string_view row, std::size_t row_number) {
  // One look-up, not a find and then an insert: a call fits in a string
  // without an allocation of its own.
  last_row_of_call_.insert_or_assign(std::string(CallOf(row)), row_number);
}

std::optional<std::size_t> PreviousContactIndex::LastRowOf(
    std::string_view call_text) const {
  const auto found = last_row_of_call_.find(call_text);
  if (found == last_row_of_call_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tavro
