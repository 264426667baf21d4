// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/short_key_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace tavro {
namespace {

// Keys a table packs into a word (calls, a call and its hour) and keys it
// keeps whole: longer than ten characters, or holding a byte no call has.
struct KeyKind {
  const char* name;
  std::string (*text)(int i);
};
const KeyKind kKeyKinds[] = {
    {"packed", [](int i) { return "YO" + std::to_string(i); }},
    {"blank and slash packed",
     [](int i) { return "T YO/" + std::to_string(i); }},
    {"longer than ten",
     [](int i) { return "YO3ABCDEF/P" + std::to_string(i); }},
    {"a byte no call has",
     [](int i) { return "YO-" + std::to_string(i) + std::string(1, '\0'); }},
    {"packed and whole in one table",
     [](int i) {
       return i % 2 ? "yo" + std::to_string(i) : "Y\xC3" + std::to_string(i);
     }},
};

class ShortKeyTableTest : public ::testing::TestWithParam<KeyKind> {};

// Tables of every size the growth and a fit give, not only powers of two:
// each key keeps its value, and no key it never held is found, as the
// table grows, is fitted to its keys and grows again past the fit.
TEST_P(ShortKeyTableTest, HoldsEveryKeyAtEverySize) {
  auto CallKey = [](int i) { return ShortKey(GetParam().text(i)); };
  ShortKeyTable<int> table;
  auto expect_holding = [&](int count, const char* when) {
    ASSERT_EQ(table.size(), std::size_t(count)) << when;
    for (int i = 0; i < count; ++i) {
      const int* value = table.Find(CallKey(i));
      ASSERT_NE(value, nullptr) << when << ", key " << i;
      ASSERT_EQ(*value, i * 7) << when << ", key " << i;
    }
    for (int i = count; i < count + 50; ++i) {
      ASSERT_EQ(table.Find(CallKey(i)), nullptr) << when << ", key " << i;
    }
  };
  for (int i = 0; i < 5000; ++i) {
    table[CallKey(i)] = i * 7;
    if (i % 97 == 0) expect_holding(i + 1, "while growing");
  }
  table.Fit();
  expect_holding(5000, "after a fit");
  for (int i = 5000; i < 6000; ++i) table[CallKey(i)] = i * 7;
  expect_holding(6000, "grown past the fit");
  // A key already held is found, not made again.
  table[CallKey(3)] = 21;
  expect_holding(6000, "after a held key's value was set");
  int visited = 0;
  table.ForEachValue([&](int value) { visited += value == 21 ? 1 : 0; });
  EXPECT_EQ(visited, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortKeyTableTest,
                         ::testing::ValuesIn(kKeyKinds), [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// Keys that differ in a byte, in their size or in letter case stay apart,
// whether they pack or not: a packed key's size is part of its word, so a
// key is never found as its own prefix padded with anything.
TEST(ShortKeyTableKeysTest, KeysThatDifferStayApart) {
  const std::string keys[] = {
      "",
      " ",
      "0",
      "00",
      "A",
      "a",
      "A ",
      " A",
      "YO3ABC",
      "yo3abc",
      "YO3ABC/P",
      "YO3ABC/PQ",
      "YO3ABC/PQR",
      "YO3ABC/PQRS",
      std::string(1, '\0'),
      std::string(2, '\0'),
      "YO3AB\xC3",
      "zzzzzzzzzz",
      "zzzzzzzzzzz",
      "          ",
      "ABCDEFGHIJKLMNOP",
  };
  ShortKeyTable<int> table;
  for (int i = 0; i < int(std::size(keys)); ++i) table[ShortKey(keys[i])] = i;
  ASSERT_EQ(table.size(), std::size(keys));
  for (int i = 0; i < int(std::size(keys)); ++i) {
    const int* value = table.Find(ShortKey(keys[i]));
    ASSERT_NE(value, nullptr) << '"' << keys[i] << '"';
    EXPECT_EQ(*value, i) << '"' << keys[i] << '"';
  }
}

}  // namespace
}  // namespace tavro
