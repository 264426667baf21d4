// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/columns.h"

namespace tavro {
namespace {
// Cuts columns from a text and trims its ends; results are views into the caller's characters,
// valid only while those live.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string_view TakeColumns(std::string_view text, std::size_t first,
                             std::size_t count) {
  // Column 0 would wrap the offset below, and substr throws past the end.
  if (first == 0 || first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace tavro
