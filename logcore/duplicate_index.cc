// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/duplicate_index.h"

#include "logcore/columns.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// Calls are ASCII; folding only A-Z keeps the 8-bit code page's letters
// apart, as a byte-wise comparison would.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Sizes are added in bytes. Contains asks this before it builds a key from typed text.
bool FitsShortKey(std::string_view call_part, std::string_view hour_part) {
  return call_part.size() + hour_part.size() <= kMaxShortKeySize;
}

// Folded in place: a million rows make a million keys at start-up.
ShortKey FoldedShortKey(std::string_view call_part,
                        std::string_view hour_part) {
  ShortKey key{std::string_view()};
  for (char c : call_part) key.Append(FoldCase(c));
  for (char c : hour_part) key.Append(FoldCase(c));
  return key;
}

}  // namespace

// A new key must start with a count of zero, as AddRow takes zero to mean that no row held it.
std::uint32_t* DuplicateIndex::CountOf(std::string_view row) {
  if (Trimmed(row).empty()) return nullptr;
  // A call's columns and the hour's always fit a short key.
  return &keys_[FoldedShortKey(ReadLogCall(row), ReadLogHour(row))];
}

// Two rows with one key bring its count to 2 but raise distinct_ once, on the step from 0 to 1.
void DuplicateIndex::AddRow(std::string_view row) {
  if (std::uint32_t* count = CountOf(row); count && (*count)++ == 0) {
    ++distinct_;
  }
}

// The test for zero keeps the unsigned count from wrapping. A key that drops to zero stays in the
// table, so Contains must look at the count too.
void DuplicateIndex::RemoveRow(std::string_view row) {
  if (std::uint32_t* count = CountOf(row);
      count && *count > 0 && --*count == 0) {
    --distinct_;
  }
}

void DuplicateIndex::Reset(const LogRows& rows) {
  CountBuild();
  keys_.Clear();
  distinct_ = 0;
  for (const auto& row : rows) AddRow(row);
  keys_.Fit();
}

// Removed rows come as text because `rows` already holds the new state. For an edit of row 5, the
// old text loses its key and rows[5] gains one.
void DuplicateIndex::Changed(const LogRows& rows, const RowChange& change) {
  for (const std::string& row : change.removed) RemoveRow(row);
  for (std::size_t i = 0; i < change.inserted; ++i) {
    AddRow(rows[change.first + i]);
  }
}

// The call is trimmed but the hour is taken as given. A key too long to fit is answered before the
// table is asked.
bool DuplicateIndex::Contains(std::string_view call_text,
                              std::string_view hour) const {
  const std::string_view call_part = Trimmed(call_text);
  if (!FitsShortKey(call_part, hour)) return false;
  const std::uint32_t* count = keys_.Find(FoldedShortKey(call_part, hour));
  return count != nullptr && *count > 0;
}

DuplicateCheck CheckDuplicate(const DuplicateIndex& index,
                              const PreviousContactIndex& previous,
                              std::string_view call_text, std::string_view hour,
                              const LogRows& rows) {
  DuplicateCheck check;
  // The length is of the raw text, blanks included. Three characters end the check here, with
  // neither lookup made.
  if (call_text.size() < 4) {
    check.too_short = true;
    return check;
  }
  check.is_duplicate = index.Contains(call_text, hour);
  if (const auto row = previous.LastRowOf(call_text)) {
    check.previous_contact = rows[*row];
  }
  return check;
}

}  // namespace tavro
