// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/duplicate_index.h"

#include <gtest/gtest.h>

#include <set>

#include "logcore/columns.h"

namespace tavro {
namespace {

// Columns: hour at 20-21, call from 50.
std::string Row(const std::string& call, const std::string& hour = "14",
                const std::string& tail = "599 001 CJ ") {
  return "3500 CW 2024-03-09 " + hour + "05 " + std::string(25, ' ') + call +
         std::string(14 - std::min<size_t>(call.size(), 14), ' ') + tail;
}

TEST(DuplicateIndexTest, TakesTheCallColumnsAndTheHour) {
  ContactLog log;
  DuplicateIndex index;
  log.Register(index);
  log.ReplaceAll({Row("YO8ABC"), "", "      ", "12345678901234567890",
                  Row("yo9low", "15"), Row("YO1234567X", "16")});
  EXPECT_TRUE(index.Contains("YO8ABC", "14"));
  EXPECT_TRUE(index.Contains("yo8abc", "14"));
  EXPECT_FALSE(index.Contains("YO8ABC", "15"));
  EXPECT_TRUE(index.Contains("YO9LOW", "15"));
  EXPECT_TRUE(index.Contains("YO1234567X", "16"));
  EXPECT_FALSE(index.Contains("YO1234567", "16"));
  // A row of 20 characters gives an empty call part and a one-character
  // hour part; blank rows give no key.
  EXPECT_TRUE(index.Contains("", "0"));
  EXPECT_EQ(index.size(), 4u);
  // A key goes with the last row that holds it.
  log.Append(Row("yo8ABC"));
  EXPECT_EQ(index.size(), 4u);
  log.ReplaceRange(0, 1, {Row("YO8ABC", "17")});
  EXPECT_TRUE(index.Contains("YO8ABC", "14"));
  EXPECT_TRUE(index.Contains("YO8ABC", "17"));
  log.ReplaceRange(6, 1, {});
  EXPECT_FALSE(index.Contains("YO8ABC", "14"));
  EXPECT_EQ(index.size(), 4u);
  log.ReplaceAll({});
  EXPECT_FALSE(index.Contains("YO8ABC", "17"));
  EXPECT_EQ(index.size(), 0u);
}

// The index against a plain set of the keys, folded, over enough rows to
// grow its table many times, and typed keys longer than any row's.
TEST(DuplicateIndexTest, AnswersAsAPlainSetAtAnySize) {
  auto folded = [](std::string_view call, std::string_view hour) {
    std::string key(Trimmed(call));
    key += hour;
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = char(c + 32);
    }
    return key;
  };
  std::vector<std::string> rows;
  std::set<std::string> plain;
  for (int i = 0; i < 5000; ++i) {
    const std::string call = "YO" + std::to_string(i % 1700) +
                             (i % 2 ? "q" : "Q") + std::string(i % 3, '\0');
    rows.push_back(Row(call, std::to_string(10 + i % 13)));
    plain.insert(folded(TakeColumns(rows.back(), 50, 14),
                        TakeColumns(rows.back(), 20, 2)));
  }
  DuplicateIndex index;
  index.Reset(rows);
  EXPECT_EQ(index.size(), plain.size());
  for (int i = 0; i < 1800; i += 7) {
    for (const std::string& call :
         {"YO" + std::to_string(i) + "Q", "yo" + std::to_string(i) + "q ",
          "YO" + std::to_string(i), std::string("yo8abcdefghij"),
          std::string("YO8ABCDEFGHIJK"), std::string("YO8ABCDEFGHI"),
          std::string("yo8abcdefghijklmnop"),
          std::string("YO8ABCDEFGHIJKLMNOPQ")}) {
      for (const char* hour : {"10", "14", "22", "23"}) {
        EXPECT_EQ(index.Contains(call, hour),
                  plain.count(folded(call, hour)) != 0)
            << "'" << call << "' hour " << hour;
      }
    }
  }
}

// A call that fills its fourteen columns makes, with the hour, the
// longest key a row can hold.
TEST(DuplicateIndexTest, KeepsTheLongestCallAndHour) {
  DuplicateIndex index;
  index.Reset({Row("YO123456789ABC", "23")});
  EXPECT_TRUE(index.Contains("yo123456789abc", "23"));
  EXPECT_FALSE(index.Contains("YO123456789AB", "23"));
  EXPECT_FALSE(index.Contains("YO123456789ABC", "2"));
  EXPECT_EQ(index.size(), 1u);
}

TEST(CheckDuplicateTest, IndexAndScanCompareDifferently) {
  DuplicateIndex index;
  const std::vector<std::string> rows = {
      Row("YO8ABC"), Row("YO8ABC", "15", "599 002 NT "), Row("yo8low"),
      Row("YO123456789"), Row("YO123456789ABC")};
  index.Reset(rows);
  PreviousContactIndex previous;
  previous.Reset(rows);
  const struct {
    const char* typed;
    const char* hour;
    bool too_short;
    bool duplicate;
    int row;  // -1: no row found
  } cases[] = {
      {"YO8", "14", true, false, -1},
      {"YO8A", "14", false, false, -1},
      {"YO8ABC", "14", false, true, 1},   // last equal row wins
      {"YO8ABC", "16", false, false, 1},  // another hour: not a duplicate
      {"yo8abc", "14", false, true, -1},  // index ignores case, scan not
      {"YO8LOW", "14", false, true, -1},  // hand-edited lower-case row
      {"yo8low", "14", false, true, 2},
      {" YO8ABC", "14", false, true, -1},  // trimmed for the index only
      {"YO8ABC ", "14", false, true, -1},
      {"YO1234567", "14", false, false, -1},  // both read the whole call
      {"YO123456789", "14", false, true, 3},
      {"YO12345678", "14", false, false, -1},
      {"YO123456789ABC", "14", false, true, 4},  // filling its columns
      {"yo123456789abc", "14", false, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' hour " + c.hour);
    const DuplicateCheck check =
        CheckDuplicate(index, previous, c.typed, c.hour, rows);
    EXPECT_EQ(check.too_short, c.too_short);
    EXPECT_EQ(check.is_duplicate, c.duplicate);
    if (c.row < 0) {
      EXPECT_FALSE(check.previous_contact.has_value());
    } else {
      EXPECT_EQ(check.previous_contact, rows[size_t(c.row)]);
    }
  }
}

}  // namespace
}  // namespace tavro
