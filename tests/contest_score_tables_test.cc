// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped definitions' scores, worked out by hand from their rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logcore/contest_rules.h"
#include "logcore/contest_score.h"
#include "tests/contest_fixtures.h"

namespace tavro {
namespace {

using testing::At;
using testing::LoadShippedRules;
using testing::Qso;
using testing::ScoredLog;

// The definition's counties less those worked, in its order.
std::vector<std::string> CountiesBut(const ContestRules& rules,
                                     std::vector<std::string> worked) {
  std::vector<std::string> missing;
  for (const std::string& code : rules.multiplier_counties) {
    if (std::find(worked.begin(), worked.end(), code) == worked.end()) {
      missing.push_back(code);
    }
  }
  return missing;
}

struct Expected {
  bool duplicate = false;
  bool new_multiplier = false;
  bool outside = false;
};

void ExpectCheck(const ScoredLog& scored, const Qso& qso, Expected expected) {
  const auto check = scored.Check(qso);
  EXPECT_EQ(check.duplicate, expected.duplicate) << qso.time << " " << qso.call;
  EXPECT_EQ(check.new_multiplier, expected.new_multiplier)
      << qso.time << " " << qso.call;
  EXPECT_EQ(check.outside_stages, expected.outside)
      << qso.time << " " << qso.call;
}

TEST(ContestScoreTest, CupaMoldovei) {
  ScoredLog scored(LoadShippedRules("cupa_moldovei.ini"));
  // Own county NT. CW 4, PH 2; multipliers: counties, each BC station and
  // BC itself, prefixes; once per mode per stage, modes 5 minutes apart.
  scored.Log({
      {"1500", "CW", "YO8AAA", "BC"},  // st 1: 4 p, +S:YO8AAA +BC (2)
      {"1503", "PH", "YO8AAA", "BC"},  // 3 min after its CW: duplicate
      {"1505", "PH", "YO8AAA", "BC"},  // 5 min after: 2 p, nothing new
      {"1510", "CW", "YO8BBB", "BC"},  // 4 p, +S:YO8BBB (3)
      {"1512", "CW", "YO2CCC", "TM"},  // 4 p, +TM (4)
      {"1520", "PH", "YU1AA", "YU"},   // 2 p, +prefix YU (5)
      {"1525", "CW", "YO8DDD", "NT"},  // own county, worked: 4 p, +NT (6)
      {"1530", "CW", "YO2CCC", "TM"},  // CW again: duplicate
      {"1600", "CW", "YO8AAA", "BC"},  // st 2: 4 p, +S:YO8AAA +BC (2)
      {"1602", "PH", "YO2CCC", "TM"},  // 2 p, +TM (3)
      {"1700", "CW", "YO9ZZZ", "AB"},  // after the last stage: outside
  });
  scored.log().Append("hand typed junk");
  const ContestScore& score = scored.score();
  // Stage 1: 6 QSO, 4+2+4+4+2+4 = 20 p x 6 = 120; stage 2: 2 QSO,
  // 6 p x 3 = 18; total 138.
  EXPECT_EQ(score.ScoreLine(At("1530")),
            "Etapa 1: 6 QSO, 20 p x 6 = 120; total 138");
  EXPECT_EQ(score.ScoreLine(At("1610")),
            "Etapa 2: 2 QSO, 6 p x 3 = 18; total 138");
  EXPECT_EQ(score.ScoreLine(At("1700")), "In afara etapelor; total 138");
  EXPECT_EQ(score.TotalScore(), 138);
  EXPECT_EQ(score.outside_count(), 1u);
  const ContestRules& rules = score.rules();
  EXPECT_EQ(score.MissingCounties(At("1530"), "3500", "NT"),
            CountiesBut(rules, {"BC", "TM", "NT"}));
  EXPECT_EQ(score.MissingCounties(At("1610"), "3500", "NT"),
            CountiesBut(rules, {"BC", "TM"}));

  ExpectCheck(scored, {"1513", "PH", "YO8BBB", "BC"}, {.duplicate = true});
  ExpectCheck(scored, {"1515", "PH", "YO8BBB", "BC"}, {});
  ExpectCheck(scored, {"1545", "CW", "YO8AAA", "BC"}, {.duplicate = true});
  ExpectCheck(scored, {"1540", "CW", "YO8EEE", "BC"}, {.new_multiplier = true});
  ExpectCheck(scored, {"1540", "CW", "YO5FFF", "BH"}, {.new_multiplier = true});
  ExpectCheck(scored, {"1540", "CW", "YO5FFF", "TM"}, {});
  ExpectCheck(scored, {"1540", "CW", "DL1ABC", "DL"}, {.new_multiplier = true});
  ExpectCheck(scored, {"1540", "CW", "YU1AA", "YU"}, {});
  ExpectCheck(scored, {"1700", "CW", "YO5FFF", "BH"}, {.outside = true});
}

TEST(ContestScoreTest, CupaDambovitei) {
  ScoredLog scored(LoadShippedRules("cupa_dambovitei.ini"));
  // Own county NT. 2 p, 4 with DB; multipliers: counties, each DB station
  // and DB itself, no prefixes; once per stage; points x stages worked.
  scored.Log({
      {"0400", "CW", "YO9AAA", "DB"},  // st 1: 4 p, +S:YO9AAA +DB (2)
      {"0410", "CW", "YO9BBB", "DB"},  // 4 p, +S:YO9BBB (3)
      {"0415", "PH", "YO9AAA", "DB"},  // again in the stage: duplicate
      {"0420", "CW", "YO3CCC", "BU"},  // 2 p, +BU (4)
      {"0425", "CW", "DL1ABC", "DL"},  // 2 p, a prefix is no multiplier
      {"0430", "CW", "YO4DDD", ""},    // 2 p, no county
  });
  const ContestScore& score = scored.score();
  // 5 QSO, 4+4+2+2+2 = 14 p x 4 = 56; total 14 p x 1 stage worked = 14.
  EXPECT_EQ(score.ScoreLine(At("0430")),
            "Etapa 1: 5 QSO, 14 p x 4 = 56; total 14");
  ExpectCheck(scored, {"0440", "CW", "DL1XYZ", "DL"}, {});
  ExpectCheck(scored, {"0440", "CW", "YO9CCC", "DB"}, {.new_multiplier = true});
  ExpectCheck(scored, {"0440", "CW", "YO3CCC", "BU"}, {.duplicate = true});

  scored.Log({{"0500", "PH", "YO9AAA", "DB"}});  // st 2: 4 p, 2 multipliers
  // (14 + 4) p x 2 stages worked = 36.
  EXPECT_EQ(score.ScoreLine(At("0500")),
            "Etapa 2: 1 QSO, 4 p x 2 = 8; total 36");
  EXPECT_EQ(score.ScoreLine(At("0459")),
            "Etapa 1: 5 QSO, 14 p x 4 = 56; total 36");
  EXPECT_EQ(score.MissingCounties(At("0430"), "3500", "NT"),
            CountiesBut(score.rules(), {"DB", "BU"}));
}

TEST(ContestScoreTest, DunareaDeJos) {
  ScoredLog scored(LoadShippedRules("dunarea_de_jos.ini"));
  // Own county GL. CW 2, PH 1, double with BR GL TL, which alone are
  // multipliers; once per mode per 30-minute round, no gap.
  scored.Log({
      {"1500", "CW", "YO4AAA", "GL", "3500", "GL"},  // r 1: 4 p, +GL
      {"1500", "PH", "YO4AAA", "GL", "3500", "GL"},  // other mode: 2 p
      {"1502", "CW", "YO4AAA", "GL", "3500", "GL"},  // CW again: duplicate
      {"1510", "CW", "YO3BBB", "BU", "3500", "GL"},  // 2 p, no multiplier
      {"1515", "PH", "YO4CCC", "BR", "3500", "GL"},  // 2 p, +BR
      {"1530", "CW", "YO4AAA", "GL", "3500", "GL"},  // r 2: 4 p, +GL
      {"1545", "PH", "YO5DDD", "CJ", "3500", "GL"},  // 1 p, no multiplier
  });
  const ContestScore& score = scored.score();
  // Round 1: 4 QSO, 4+2+2+2 = 10 p x 2 = 20; round 2: 2 QSO, 5 p x 1 = 5.
  EXPECT_EQ(score.ScoreLine(At("1520")),
            "Etapa 1: 4 QSO, 10 p x 2 = 20; total 25");
  EXPECT_EQ(score.ScoreLine(At("1540")),
            "Etapa 2: 2 QSO, 5 p x 1 = 5; total 25");
  EXPECT_EQ(score.ScoreLine(At("1600")),
            "Etapa 3: 0 QSO, 0 p x 0 = 0; total 25");
  EXPECT_EQ(score.MissingCounties(At("1520"), "3500", "GL"),
            (std::vector<std::string>{"TL"}));
  EXPECT_EQ(score.MissingCounties(At("1540"), "3500", "GL"),
            (std::vector<std::string>{"BR", "TL"}));
  EXPECT_EQ(score.MissingCounties(At("1600"), "3500", "GL"),
            (std::vector<std::string>{"BR", "GL", "TL"}));
  ExpectCheck(scored, {"1550", "CW", "YO4EEE", "TL", "3500", "GL"},
              {.new_multiplier = true});
  ExpectCheck(scored, {"1550", "CW", "YO5FFF", "CJ", "3500", "GL"}, {});
}

TEST(ContestScoreTest, CnRtty) {
  ScoredLog scored(LoadShippedRules("cn_rtty.ini"));
  // 8 stages of 30 minutes from 16:00; 2 p whatever the mode; once per
  // stage; points only.
  scored.Log({
      {"1600", "CW", "YO2AAA", ""},  // st 1: 2 p
      {"1610", "PH", "YO2AAA", ""},  // same stage: duplicate
      {"1629", "CW", "YO3BBB", ""},  // 2 p
      {"1630", "CW", "YO2AAA", ""},  // st 2: 2 p
      {"1959", "PH", "YO5CCC", ""},  // st 8: 2 p
      {"2000", "CW", "YO6DDD", ""},  // after the last stage: outside
  });
  const ContestScore& score = scored.score();
  EXPECT_EQ(score.ScoreLine(At("1615")), "Etapa 1: 2 QSO, 4 p; total 8");
  EXPECT_EQ(score.ScoreLine(At("1945")), "Etapa 8: 1 QSO, 2 p; total 8");
  EXPECT_EQ(score.ScoreLine(At("2000")), "In afara etapelor; total 8");
  EXPECT_EQ(score.outside_count(), 1u);
  EXPECT_TRUE(score.MissingCounties(At("1615"), "3500", "NT").empty());
  ExpectCheck(scored, {"1629", "CW", "yo3bbb", "AB"}, {.duplicate = true});
}

}  // namespace
}  // namespace tavro
