// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tavro {
namespace {

// Every way of reading the rows gives what a plain list of strings holds.
void ExpectSameRows(const LogRows& rows, const std::vector<std::string>& model,
                    const std::string& when) {
  ASSERT_EQ(rows.size(), model.size()) << when;
  for (std::size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(rows[i], model[i]) << when << ", row " << i;
  }
  std::size_t walked = 0;
  for (const std::string_view row : rows) {
    ASSERT_EQ(row, model[walked++]) << when;
  }
  EXPECT_EQ(walked, model.size()) << when;
  EXPECT_TRUE(rows == model) << when;
  if (!model.empty()) {
    EXPECT_EQ(rows.back(), model.back()) << when;
    const std::size_t middle = model.size() / 2;
    EXPECT_EQ(*(rows.begin() + std::ptrdiff_t(middle)), model[middle]);
    EXPECT_EQ(*(rows.end() - 1), model.back()) << when;
    EXPECT_EQ(rows.end() - rows.begin(), std::ptrdiff_t(model.size()));
  }
}

// Rows of every length a log holds, the empty one and a long one (up to
// `longest` bytes) included, so that blocks of rows change their sizes.
std::string RandomRow(std::mt19937& random, int serial, int longest) {
  const int length =
      std::uniform_int_distribution<int>(0, 9)(random) == 0
          ? std::uniform_int_distribution<int>(0, longest)(random)
          : 76;
  std::string row = std::to_string(serial);
  row.resize(std::size_t(length), char('a' + serial % 26));
  return row;
}

void ChangeAtRandom(int longest) {
  std::mt19937 random(20261217);
  LogRows rows;
  std::vector<std::string> model;
  int serial = 0;
  for (int step = 0; step < 600; ++step) {
    const int kind = std::uniform_int_distribution<int>(0, 5)(random);
    if (kind <= 1 || model.empty()) {
      const int count = std::uniform_int_distribution<int>(1, 100)(random);
      for (int i = 0; i < count; ++i) {
        model.push_back(RandomRow(random, ++serial, longest));
        rows.push_back(model.back());
      }
    } else {
      const std::size_t first =
          std::uniform_int_distribution<std::size_t>(0, model.size())(random);
      const std::size_t most = kind == 2 ? 1 : 3 * LogRows::kRowsPerBlock;
      const std::size_t count =
          std::min(model.size() - first,
                   std::uniform_int_distribution<std::size_t>(0, most)(random));
      std::vector<std::string> replacement(
          std::uniform_int_distribution<std::size_t>(
              0, kind == 2 ? 1 : most)(random));
      for (std::string& row : replacement) {
        row = RandomRow(random, ++serial, longest);
      }
      const std::vector<std::string> expected_removed(
          model.begin() + std::ptrdiff_t(first),
          model.begin() + std::ptrdiff_t(first + count));
      EXPECT_EQ(rows.Replace(first, count, replacement), expected_removed)
          << "step " << step;
      model.erase(model.begin() + std::ptrdiff_t(first),
                  model.begin() + std::ptrdiff_t(first + count));
      model.insert(model.begin() + std::ptrdiff_t(first), replacement.begin(),
                   replacement.end());
    }
    ExpectSameRows(rows, model, "step " + std::to_string(step));
    if (::testing::Test::HasFatalFailure()) return;
  }
  rows.Replace(0, model.size(), {});
  ExpectSameRows(rows, {}, "all removed");
  rows.push_back("again");
  ExpectSameRows(rows, {"again"}, "appended after");
}

// Appends, and changes of every shape anywhere in rows that span many
// blocks: in place, growing, shrinking, at the edges of blocks and across
// several of them. Rows of a contest, and rows long enough that a block's
// bytes outgrow what two bytes count, in place and as packed.
TEST(LogRowsTest, ChangesAnswerAsAPlainListOfRows) {
  for (const int longest : {300, 12'000}) {
    SCOPED_TRACE(longest);
    ChangeAtRandom(longest);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(LogRowsTest, CopiesAndComparesWhole) {
  std::vector<std::string> model;
  for (int i = 0; i < 1000; ++i) model.push_back("row " + std::to_string(i));
  const LogRows rows(model);
  LogRows copy = rows;
  EXPECT_TRUE(copy == rows);
  copy.Replace(999, 1, {"row 999 changed"});
  EXPECT_FALSE(copy == rows);
  ExpectSameRows(rows, model, "the original after its copy changed");
  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(copy == LogRows());
}

// A copy shares the rows until one side changes: every way of changing
// the rows leaves the other side as it was, whichever side changes.
TEST(LogRowsTest, ACopyStaysAsItWasWhateverChangesAfter) {
  std::vector<std::string> model;
  for (int i = 0; i < 300; ++i) model.push_back("row " + std::to_string(i));
  const std::function<void(LogRows&)> changes[] = {
      [](LogRows& rows) { rows.push_back("appended"); },
      [](LogRows& rows) { rows.Replace(5, 1, {"in place"}); },
      [](LogRows& rows) {
        rows.Replace(130, 2, {"a", "b", "c"});
      },
      [](LogRows& rows) { rows.Replace(0, 200, {}); },
      [](LogRows& rows) { rows.clear(); },
      // The list no longer shared after the first change, its blocks still
      // are.
      [](LogRows& rows) {
        rows.push_back("appended");
        rows.Replace(5, 1, {"in place"});
      },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    LogRows original(model);
    LogRows copy = original;
    changes[i](original);
    ExpectSameRows(copy, model, "the copy after the original changed");
    LogRows other(model);
    LogRows changed_copy = other;
    changes[i](changed_copy);
    ExpectSameRows(other, model, "the original after its copy changed");
  }
}

}  // namespace
}  // namespace tavro
