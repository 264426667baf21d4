// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/row_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tavro {
namespace {

// Checks that a block of rows gives back each row unchanged as its total size crosses 65'535, the
// most that two bytes can count. Each case puts the same rows into a RowBlock and a plain vector
// of strings, and compares the two after the adds and after each replacement. The final rows are
// then packed two to a block and compared again.
void ExpectRows(const RowBlock& block, const std::vector<std::string>& rows,
                const std::string& when) {
  // A size mismatch returns before row(i) could be asked past the block's end.
  ASSERT_EQ(block.size(), rows.size()) << when;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(block.row(i), rows[i]) << when << ", row " << i;
  }
}

std::string Row(std::size_t bytes, char c) { return std::string(bytes, c); }

// A block's ends at and past what two bytes count: by rows added, by a row
// grown in place, and shrunk again after.
TEST(RowBlockTest, KeepsEveryRowWhateverTheBlockSize) {
  struct Case {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::pair<std::size_t, std::string>> replaced;
  };
  // The totals sit around the limit: 65'534 + 1 + 0 is 65'535 exactly, while in the fourth case
  // 65'003 bytes grow to 65'602 and fall to 603 once row 1 is "B".
  const Case cases[] = {
      {"bytes ending at the most two bytes count",
       {Row(65'534, 'a'), "b", ""},
       {}},
      {"one byte past it, by a row added", {Row(65'535, 'a'), "b", "c"}, {}},
      {"a row longer than two bytes count, first",
       {Row(70'000, 'a'), "b"},
       {{1, "bb"}}},
      {"past it by a row grown in place, then back",
       {"a", Row(65'000, 'b'), "c", "d"},
       {{0, Row(600, 'A')}, {2, "C"}, {1, "B"}, {3, ""}}},
      {"in place to the most exactly, then past it",
       {"a", Row(65'000, 'b'), "c"},
       {{0, Row(534, 'A')}, {2, "CC"}}},
  };
  for (const Case& c : cases) {
    RowBlock block;
    std::vector<std::string> model;
    for (const std::string& row : c.added) {
      block.Add(row);
      model.push_back(row);
    }
    ExpectRows(block, model, std::string(c.name) + ", added");
    for (const auto& [i, row] : c.replaced) {
      block.ReplaceRow(i, row);
      model[i] = row;
      ExpectRows(block, model, std::string(c.name) + ", row replaced");
    }
    const std::vector<std::string_view> views(model.begin(), model.end());
    const std::vector<RowBlock> packed = RowBlock::Packed(views, 2);
    // Rounds up: three rows make two blocks, the last holding one.
    ASSERT_EQ(packed.size(), (model.size() + 1) / 2) << c.name;
    for (std::size_t b = 0; b < packed.size(); ++b) {
      ExpectRows(packed[b],
                 std::vector<std::string>(
                     model.begin() + std::ptrdiff_t(2 * b),
                     model.begin() +
                         std::ptrdiff_t(std::min(model.size(), 2 * b + 2))),
                 std::string(c.name) + ", packed");
    }
  }
}

}  // namespace
}  // namespace tavro
