// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/duplicate_index.h"

#include "logcore/columns.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// Calls are ASCII; folding only A-Z keeps the 8-bit code page's letters
// apart, as a byte-wise comparison would.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

std::string FoldedKey(std::string_view call_part, std::string_view hour_part) {
  std::string key;
  key.reserve(call_part.size() + hour_part.size());
  for (char c : call_part) key.push_back(FoldCase(c));
  for (char c : hour_part) key.push_back(FoldCase(c));
  return key;
}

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

void DuplicateIndex::AddKey(std::string_view call_part,
                            std::string_view hour_part) {
  if (FitsShortKey(call_part, hour_part)) {
    keys_[FoldedShortKey(call_part, hour_part)];
  } else {
    long_keys_.insert(FoldedKey(call_part, hour_part));
  }
}

void DuplicateIndex::Build(const std::vector<std::string>& rows) {
  keys_.Reserve(keys_.size() + rows.size());
  for (const auto& row : rows) {
    if (Trimmed(row).empty()) continue;
    AddKey(Trimmed(TakeColumns(row, log_column::kCall, 10)),
           TakeColumns(row, log_column::kHour, 2));
  }
}

void DuplicateIndex::Add(std::string_view call_text, std::string_view hour) {
  AddKey(Trimmed(call_text), hour);
}

bool DuplicateIndex::Contains(std::string_view call_text,
                              std::string_view hour) const {
  const std::string_view call_part = Trimmed(call_text);
  if (FitsShortKey(call_part, hour)) {
    return keys_.Find(FoldedShortKey(call_part, hour)) != nullptr;
  }
  return long_keys_.count(FoldedKey(call_part, hour)) != 0;
}

DuplicateCheck CheckDuplicate(const DuplicateIndex& index,
                              const PreviousContactIndex& previous,
                              std::string_view call_text, std::string_view hour,
                              const std::vector<std::string>& rows) {
  DuplicateCheck check;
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
