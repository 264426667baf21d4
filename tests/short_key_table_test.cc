// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/short_key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro {
namespace {

ShortKey CallKey(int i) { return ShortKey("YO" + std::to_string(i)); }

// Tables of every size the growth and a fit give, not only powers of two:
// each key keeps its value, and no key it never held is found, as the
// table grows, is fitted to its keys and grows again past the fit.
TEST(ShortKeyTableTest, HoldsEveryKeyAtEverySize) {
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
}

}  // namespace
}  // namespace tavro
