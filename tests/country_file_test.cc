// SPDX-License-Identifier: GPL-3.0-or-later
// The country file contest loggers share: entities and continents of calls.

#include "logcore/country_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/contest_fixtures.h"

namespace tavro {
namespace {

TEST(CountryFileTest, EntityAndContinentOfACall) {
  const CountryFile& countries = *testing::TestCountries();
  const struct {
    const char* call;
    const char* country;  // empty: none
    const char* continent;
  } cases[] = {
      {"YO3JW", "YO", "EU"},
      {"yr8abc", "YO", "EU"},    // any letter case
      {"YO3ABC/P", "YO", "EU"},  // a suffix that names no place
      {"YO3ABC/3", "YO", "EU"},
      {"DL/YO3ABC", "DL", "EU"},  // the prefix part names the entity
      {"YO3ABC/DL", "DL", "EU"},
      {"YO4CCC/MM", "", ""},  // a maritime mobile is in no entity
      {"W1AW", "K", "NA"},
      {"KH6ABC", "KH6", "OC"},  // the longest prefix wins
      {"AA2TT", "KH6", "OC"},   // a call the file names by itself
      {"UA9AA", "UA9", "AS"},
      {"UR5ABC", "UR", "EU"},
      {"ER1AB", "ER", "EU"},
      {"4X", "4X", "AS"},
      {"QQ1QQ", "", ""},  // a prefix no entity has
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const CountryFile::Answer answer = countries.Find(c.call);
    if (!*c.country) {
      EXPECT_EQ(answer.country, nullptr);
      continue;
    }
    ASSERT_NE(answer.country, nullptr);
    EXPECT_EQ(answer.country->prefix, c.country);
    EXPECT_EQ(answer.continent, c.continent);
  }
}

TEST(CountryFileTest, PrefixesOwnContinentsAndPartEntities) {
  // A prefix may give a continent of its own, and an entity marked '*'
  // is only partly one: its calls count for the entity around it.
  const CountryFile countries = CountryFile::Parse(
      "Italy:  15: 28: EU: 42.0: -12.0: -1.0: I:\n"
      "    I,IG9{AF};\n"
      "African Italy:  33: 37: AF: 35.0: -12.0: -1.0: *IG9:\n"
      "    IG9,IH9;\n");
  EXPECT_EQ(countries.size(), 1u);
  const CountryFile::Answer lampedusa = countries.Find("IG9ABC");
  ASSERT_NE(lampedusa.country, nullptr);
  EXPECT_EQ(lampedusa.country->prefix, "I");
  EXPECT_EQ(lampedusa.continent, "AF");
  EXPECT_EQ(countries.Find("IH9X").continent, "EU");
}

TEST(CountryFileTest, TextThatIsNoCountryFileIsRefused) {
  for (const char* text :
       {"", "just some words", "Italy: 15: 28: EU: 42.0: -12.0: -1.0: I:\n I",
        "[Setari]\r\nIndicativ=YO8TST\r\n"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(CountryFile::Parse(text), std::runtime_error);
  }
}

}  // namespace
}  // namespace tavro
