// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped definitions' scores, worked out by hand from the contests'
// published rules, through the real reader and the real score. Each row's
// comment gives what it brings: its points, the multipliers it is the first
// of, or why it brings nothing.

#include <gtest/gtest.h>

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
using testing::TestCountries;

struct StageExpected {
  std::size_t stage;
  int qsos;
  std::int64_t points;
  int multipliers;
};

void ExpectStages(const ContestScore& score,
                  const std::vector<StageExpected>& stages) {
  for (const StageExpected& e : stages) {
    SCOPED_TRACE("Etapa " + std::to_string(e.stage + 1));
    EXPECT_EQ(score.stage_score(e.stage).qsos, e.qsos);
    EXPECT_EQ(score.stage_score(e.stage).points, e.points);
    EXPECT_EQ(score.stage_score(e.stage).multipliers, e.multipliers);
  }
}

// A contact of the contest day, as Qso takes it.
Qso On(const char* date, const char* time, const char* mode, const char* call,
       const char* county, const char* band = "3500") {
  Qso qso{time, mode, call, county};
  qso.date = date;
  qso.band = band;
  return qso;
}

TEST(ShippedContestsTest, CupaMoldovei) {
  ScoredLog scored(LoadShippedRules("cupa_moldovei.ini"));
  const char* day = "2027-02-15";
  std::vector<Qso> log = {
      On(day, "1458", "CW", "YO2AAA", "TM"),  // before stage I: nothing
      // Stage I. The own county NT is a multiplier from the first contact.
      On(day, "1500", "CW", "YO8BBB", "BC"),  // 4; M: YO8BBB, NT (own)
      On(day, "1502", "PH", "YO8BBB", "BC"),  // 2 min after the CW: dupe
      On(day, "1506", "PH", "YO8BBB", "BC"),  // 2 (6 min after the CW)
      On(day, "1510", "CW", "YO8CCC", "BC"),  // 4; M: YO8CCC (BC no county)
      On(day, "1515", "CW", "YO2AAA", "TM"),  // 4; M: TM
      On(day, "1520", "CW", "YO2AAA", "TM"),  // same mode: dupe
      On(day, "1525", "PH", "ER1AB", "ER"),   // 2; M: prefix ER
      On(day, "1530", "CW", "YO5XYZ", "XX"),  // 4; a YO call's XX: no M
      On(day, "1535", "CW", "YO8DDD", "NT"),  // 4; NT already counted
      On(day, "1540", "RY", "YO3EEE", "BU"),  // RTTY is not worked: nothing
      On(day, "1545", "PH", "DL1ABC", "DL"),  // 2; M: prefix DL
      // Stage II.
      On(day, "1600", "CW", "YO8BBB", "BC"),  // 4; M: YO8BBB, NT (own)
      On(day, "1603", "CW", "YO3EEE", "BU"),  // 4; M: BU
      On(day, "1605", "PH", "YO3EEE", "BU"),  // 2 min after the CW: dupe
      On(day, "1630", "PH", "YO9FFF", "DB"),  // 2; M: DB
      On(day, "1700", "CW", "YO4GGG", "GL"),  // after stage II: nothing
      On(day, "1659", "PH", "ER1AB", "ER"),   // 2; M: prefix ER
  };
  for (Qso& qso : log) qso.sent = "NT";
  scored.Log(log);
  // Stage I: 26 p x 6 = 156; stage II: 12 p x 5 = 60.
  ExpectStages(scored.score(), {{0, 8, 26, 6}, {1, 4, 12, 5}});
  EXPECT_EQ(scored.score().TotalScore(), 216);
  EXPECT_EQ(scored.score().outside_count(), 2u);
  EXPECT_EQ(scored.score().ScoreLine(At("1530", day)),
            "Etapa 1: 8 QSO, 26 p x 6 = 156; total 216");
}

// A reception, as Qso takes it: the station heard with what it sent, and
// its correspondent where a transmitting station's own call stands.
Qso Heard(const char* date, const char* time, const char* mode,
          const char* call, const char* county, const char* correspondent) {
  Qso qso = On(date, time, mode, call, county);
  qso.own = correspondent;
  qso.sent = "";
  return qso;
}

// A listener's log scored with the rows as they stand after a change
// equals the score kept up through the change.
void ExpectSameAsRescored(ScoredLog& kept, const ContestRules& rules) {
  ContactLog fresh;
  ContestScore rescored(rules, {}, Entrant::kListening);
  fresh.ReplaceAll(kept.log().rows());
  fresh.Register(rescored);
  EXPECT_EQ(kept.score().TotalScore(), rescored.TotalScore());
  for (std::size_t stage = 0; stage < rules.stages.size(); ++stage) {
    EXPECT_EQ(kept.score().stage_score(stage).qsos,
              rescored.stage_score(stage).qsos);
    EXPECT_EQ(kept.score().stage_score(stage).points,
              rescored.stage_score(stage).points);
  }
}

TEST(ShippedContestsTest, CupaMoldoveiListenerAtMostTenOfAStation) {
  const ContestRules rules = LoadShippedRules("cupa_moldovei.ini");
  ScoredLog scored(rules, {}, Entrant::kListening);
  const char* day = "2027-02-15";
  scored.Log({
      // Stage I. A listener has no county of its own to add.
      Heard(day, "1500", "CW", "YO8BBB", "BC", "YO2AAA"),  // 4; M: YO8BBB
      Heard(day, "1501", "CW", "YO8BBB", "BC", "YO2AAA"),  // same pair: dupe
      Heard(day, "1502", "PH", "YO8BBB", "BC", "YO2AAA"),  // 2 min on: dupe
      Heard(day, "1506", "PH", "YO8BBB", "BC", "YO2AAA"),  // 2 (6 min on)
      Heard(day, "1502", "CW", "YO8BBB", "BC", "YO3CCC"),  // 4 (another one)
      Heard(day, "1510", "CW", "YO8BBB", "BC", "YO5DDD"),  // 4
      Heard(day, "1512", "CW", "YO8BBB", "BC", "YO6EEE"),  // 4
      Heard(day, "1514", "CW", "YO8BBB", "BC", "YO7FFF"),  // 4
      Heard(day, "1520", "CW", "YO8BBB", "BC", "YO9GGG"),  // 4 (7th of it)
      Heard(day, "1530", "CW", "YO2AAA", "TM", "YO8BBB"),  // 4; M: TM
      Heard(day, "1535", "PH", "ER1AB", "ER", "YO3CCC"),   // 2; M: prefix ER
      Heard(day, "1540", "CW", "YO5XYZ", "XX", "YO2AAA"),  // 4; no M
      Heard(day, "1545", "CW", "YO8DDD", "NT", ""),        // no correspondent
      Heard(day, "1550", "RY", "YO3EEE", "BU", "YO2AAA"),  // RTTY: nothing
      // Stage II.
      Heard(day, "1600", "CW", "YO8BBB", "BC", "YO2AAA"),  // 4; M: YO8BBB
      Heard(day, "1601", "CW", "YO8BBB", "BC", "YO3CCC"),  // 4 (9th)
      Heard(day, "1602", "CW", "YO8BBB", "BC", "YO5DDD"),  // 4 (10th)
      Heard(day, "1603", "CW", "YO8BBB", "BC", "YO6EEE"),  // 11th: nothing
      Heard(day, "1610", "PH", "YO8BBB", "BC", "YO7FFF"),  // 12th: nothing
      Heard(day, "1620", "PH", "YO3EEE", "BU", "YO8BBB"),  // 2; M: BU
      Heard(day, "1625", "CW", "YO8NNN", "NT", "YO3EEE"),  // 4; M: NT
  });
  // Stage I: 36 p x 3 = 108; stage II: 18 p x 3 = 54.
  ExpectStages(scored.score(), {{0, 10, 36, 3}, {1, 5, 18, 3}});
  EXPECT_EQ(scored.score().TotalScore(), 162);
  EXPECT_EQ(scored.score().ScoreLine(At("1530", day)),
            "Etapa 1: 10 receptii, 36 p x 3 = 108; total 162");

  // Beyond the ten a reception is no duplicate, yet brings nothing.
  const auto beyond =
      scored.Check(Heard(day, "1630", "CW", "YO8BBB", "BC", "YO9ZZZ"));
  EXPECT_TRUE(beyond.over_station_limit);
  EXPECT_FALSE(beyond.duplicate);
  const auto dupe =
      scored.Check(Heard(day, "1604", "CW", "YO8BBB", "BC", "YO2AAA"));
  EXPECT_TRUE(dupe.duplicate);
  EXPECT_FALSE(dupe.over_station_limit);
  EXPECT_EQ(dupe.earlier_row, 14u);
  const auto fresh =
      scored.Check(Heard(day, "1630", "CW", "YO4HHH", "GL", "YO8BBB"));
  EXPECT_FALSE(fresh.duplicate || fresh.over_station_limit);
  EXPECT_TRUE(fresh.new_multiplier);

  // Without the 15:10 reception the 11th one counts in its place.
  scored.log().ReplaceRange(5, 1, {});
  ExpectStages(scored.score(), {{0, 9, 32, 3}, {1, 6, 22, 3}});
  ExpectSameAsRescored(scored, rules);
  // The first of the pair gone, the second and the SSB 5 min on count.
  scored.log().ReplaceRange(0, 1, {});
  ExpectSameAsRescored(scored, rules);
  EXPECT_EQ(scored.score().stage_score(0).points, 32);
}

TEST(ShippedContestsTest, ListenersPointsWithoutTheirRulesOrMultipliers) {
  // A transmitting station's log under the same rules scores as before.
  const char* day = "2027-02-15";
  const Qso reception = Heard(day, "1500", "CW", "YO8BBB", "BC", "YO2AAA");
  ScoredLog transmitting(LoadShippedRules("cupa_moldovei.ini"));
  transmitting.Log({reception});
  EXPECT_EQ(transmitting.score().TotalScore(), 4 * 1);

  // A contest whose rules give receptions nothing says so.
  ScoredLog unscored(LoadShippedRules("cn_ssb.ini"), {}, Entrant::kListening);
  unscored.Log({Heard("2027-10-04", "1600", "PH", "YO2AAA", "", "YO3BBB")});
  EXPECT_EQ(unscored.score().TotalScore(), 0);
  EXPECT_EQ(unscored.score().ScoreLine(At("1600", "2027-10-04")),
            "Regulamentul nu puncteaza receptiile (SWL)");

  // Receptions without multipliers: the sum of their points, whatever way
  // the stations' stages combine.
  ContestRules rules = LoadShippedRules("cupa_moldovei.ini");
  rules.listener->multipliers = false;
  ScoredLog points_only(rules, {}, Entrant::kListening);
  points_only.Log(
      {reception, Heard(day, "1600", "PH", "YO8BBB", "BC", "YO2AAA")});
  ExpectStages(points_only.score(), {{0, 1, 4, 0}, {1, 1, 2, 0}});
  EXPECT_EQ(points_only.score().TotalScore(), 6);
  EXPECT_EQ(points_only.score().ScoreLine(At("1600", day)),
            "Etapa 2: 1 receptie, 2 p; total 6");
}

TEST(ShippedContestsTest, CupaDamboviteiScoresBothSides) {
  const ContestRules rules = LoadShippedRules("cupa_dambovitei.ini");
  // A DB entrant: 2 with DB, 4 with the others; a non-DB one the reverse.
  const ContestStation db_entrant{"DB", "YO9DBX"};
  const ContestStation nt_entrant{"NT", "YO8TST"};
  EXPECT_EQ(QsoPoints(rules, "CW", db_entrant, {"DB", "YO9KPD"}, nullptr), 2);
  EXPECT_EQ(QsoPoints(rules, "CW", db_entrant, {"BU", "YO3KPA"}, nullptr), 4);
  EXPECT_EQ(QsoPoints(rules, "PH", nt_entrant, {"DB", "YO9KPD"}, nullptr), 4);
  EXPECT_EQ(QsoPoints(rules, "PH", nt_entrant, {"BU", "YO3KPA"}, nullptr), 2);

  ScoredLog scored(rules);
  const char* day = "2027-09-26";
  std::vector<Qso> log = {
      On(day, "0359", "CW", "YO2AAA", "TM"),  // before stage I: nothing
      // Stage I, CW only. The own county DB counts from the first contact.
      On(day, "0400", "CW", "YO9KPD", "DB"),  // 2; M: YO9KPD, DB
      On(day, "0405", "CW", "YO3KPA", "BU"),  // 4; M: BU
      On(day, "0410", "CW", "YO3KPA", "BU"),  // once per stage: dupe
      On(day, "0422", "PH", "YO5AAA", "CJ"),  // SSB in stage I: void
      On(day, "0430", "CW", "YO9ZZZ", "DB"),  // 2; M: YO9ZZZ
      On(day, "0440", "CW", "DL1ABC", "DL"),  // 4; no multiplier
      // Stage II, SSB only.
      On(day, "0500", "PH", "YO9KPD", "DB"),  // 2; M: YO9KPD, DB
      On(day, "0505", "CW", "YO3KPA", "BU"),  // CW in stage II: void
      On(day, "0510", "PH", "YO3KPA", "BU"),  // 4; M: BU
      On(day, "0520", "PH", "YO8BBB", "IS"),  // 4; M: IS
      On(day, "0600", "PH", "YO8CCC", "SV"),  // after stage II: nothing
  };
  for (Qso& qso : log) {
    qso.sent = "DB";
    qso.own = "YO9DBX";
  }
  scored.Log(log);
  // (12 p x 4 + 10 p x 4) x 2 stages worked = 176.
  ExpectStages(scored.score(), {{0, 4, 12, 4}, {1, 3, 10, 4}});
  EXPECT_EQ(scored.score().TotalScore(), 176);
  EXPECT_EQ(scored.score().ScoreLine(At("0510", day)),
            "Etapa 2: 3 QSO, 10 p x 4 = 40; total 88 x 2 etape = 176");
}

TEST(ShippedContestsTest, CnRttyOnTwoMondays) {
  ScoredLog scored(LoadShippedRules("cn_rtty.ini"));
  scored.Log({
      On("2027-09-06", "1600", "RY", "YO2AAA", ""),  // 2 (stage 1)
      On("2027-09-06", "1610", "RY", "YO2AAA", ""),  // dupe in stage 1
      On("2027-09-06", "1629", "RY", "YO3BBB", ""),  // 2 (stage 1 to 16:30)
      On("2027-09-06", "1630", "RY", "YO2AAA", ""),  // 2 (stage 2)
      On("2027-09-06", "1645", "CW", "YO5CCC", ""),  // CW: not scored
      On("2027-09-06", "1800", "RY", "YO6DDD", ""),  // after stage 4
      On("2027-09-07", "1610", "RY", "YO6DDD", ""),  // no contest that day
      On("2027-09-13", "1605", "RY", "YO2AAA", ""),  // 2 (stage 5)
      On("2027-09-13", "1759", "RY", "YO2AAA", ""),  // 2 (stage 8)
  });
  ExpectStages(scored.score(),
               {{0, 2, 4, 0}, {1, 1, 2, 0}, {4, 1, 2, 0}, {7, 1, 2, 0}});
  EXPECT_EQ(scored.score().TotalScore(), 10);
  EXPECT_EQ(scored.score().outside_count(), 2u);
  EXPECT_EQ(scored.score().ScoreLine(At("1620", "2027-09-13")),
            "Etapa 5: 1 QSO, 2 p; total 10");
}

TEST(ShippedContestsTest, CnRttyListenerPerPairAndStage) {
  ScoredLog scored(LoadShippedRules("cn_rtty.ini"), {}, Entrant::kListening);
  scored.Log({
      Heard("2027-09-06", "1600", "RY", "YO2AAA", "", "YO3BBB"),  // 2
      Heard("2027-09-06", "1605", "RY", "YO2AAA", "", "YO3BBB"),  // dupe
      Heard("2027-09-06", "1606", "RY", "YO2AAA", "", "YO5CCC"),  // 2
      Heard("2027-09-06", "1610", "RY", "YO3BBB", "", "YO2AAA"),  // 2
      Heard("2027-09-06", "1630", "RY", "YO2AAA", "", "YO3BBB"),  // 2 (stage 2)
      Heard("2027-09-06", "1640", "CW", "YO5CCC", "", "YO2AAA"),  // CW: none
      Heard("2027-09-06", "1650", "RY", "YO6DDD", "", ""),        // incomplete
      Heard("2027-09-13", "1600", "RY", "YO2AAA", "", "YO3BBB"),  // 2 (stage 5)
  });
  ExpectStages(scored.score(), {{0, 3, 6, 0}, {1, 1, 2, 0}, {4, 1, 2, 0}});
  EXPECT_EQ(scored.score().TotalScore(), 10);
  EXPECT_EQ(scored.score().ScoreLine(At("1620", "2027-09-06")),
            "Etapa 1: 3 receptii, 6 p; total 10");
}

TEST(ShippedContestsTest, DunareaDeJosCountsEntitiesPerMode) {
  ScoredLog scored(LoadShippedRules("dunarea_de_jos.ini"), TestCountries());
  const char* day = "2027-04-18";
  std::vector<Qso> log = {
      // Round 1. Region stations score 4 in CW and 2 in SSB, others 2 and 1.
      On(day, "0300", "CW", "YO4AAA", "BR"),  // 4; M: BR, YO in CW
      On(day, "0302", "PH", "YO4AAA", "BR"),  // 2; M: YO in SSB
      On(day, "0305", "CW", "YO4AAA", "BR"),  // second CW: dupe
      On(day, "0310", "CW", "UR5ABC", "IZ"),  // 4; M: IZ, UR in CW
      On(day, "0315", "PH", "UR5XYZ", "VL"),  // 2; M: VL (Vilcovo), UR in SSB
      On(day, "0320", "CW", "YO3BBB", ""),    // 2; YO in CW counted
      On(day, "0325", "CW", "DL1ABC", ""),    // 2; M: DL in CW
      // Round 2.
      On(day, "0330", "CW", "YO4AAA", "BR"),  // 4; M: BR, YO in CW
      On(day, "0335", "PH", "ER1AB", "CH"),   // 2; M: CH, ER in SSB
      On(day, "0340", "CW", "YO3BBB", ""),    // 2
      // Round 3.
      On(day, "0400", "RY", "YO5CCC", ""),    // RTTY: not scored
      On(day, "0410", "PH", "YO4DDD", "TL"),  // 2; M: TL, YO in SSB
      On(day, "0500", "CW", "YO4EEE", "GL"),  // after round 4: nothing
  };
  for (Qso& qso : log) {
    qso.sent = "GL";
    qso.own = "YO4TST";
  }
  scored.Log(log);
  // 16 p x 8 + 8 p x 4 + 2 p x 2 = 164.
  ExpectStages(scored.score(),
               {{0, 6, 16, 8}, {1, 3, 8, 4}, {2, 1, 2, 2}, {3, 0, 0, 0}});
  EXPECT_EQ(scored.score().TotalScore(), 164);
}

TEST(ShippedContestsTest, BufniteleRomaneHalfHoursAndSumsTimesSums) {
  const ContestRules rules = LoadShippedRules("bufnitele_romane.ini");
  // A member entrant scores 6 for every contact.
  EXPECT_EQ(
      QsoPoints(rules, "PH", {"ISB", "YO8CBR"}, {"CJ", "YO5DEF"}, nullptr), 6);
  ScoredLog scored(rules);
  const char* day = "2027-03-13";
  std::vector<Qso> log = {
      On(day, "2059", "PH", "YO2AAA", "TM"),   // before stage I: nothing
      On(day, "2105", "PH", "YO3AC", "BUB"),   // 6; M: YO3AC (member)
      On(day, "2110", "PH", "YO9ABC", "PH"),   // 2
      On(day, "2120", "PH", "YO3AC", "BUB"),   // same half hour: dupe
      On(day, "2135", "PH", "YO3AC", "BUB"),   // 6 (second half hour)
      On(day, "2140", "PH", "SM4VPZ", "SWE"),  // 6; M: SM4VPZ
      On(day, "2150", "CW", "YO9ABC", "PH"),   // 2 (second half hour)
      On(day, "2202", "PH", "YO3AC", "BUB"),   // 6; M: YO3AC (stage II)
      On(day, "2215", "PH", "YO5DEF", "CJ"),   // 2
      On(day, "2231", "PH", "YO5DEF", "CJ"),   // 2 (second half hour)
      On(day, "2240", "PH", "SM4VPZ", "SWE"),  // 6; M: SM4VPZ
  };
  for (Qso& qso : log) {
    qso.sent = "IS";
    qso.own = "YO8XYZ";
  }
  scored.Log(log);
  // (22 + 16) p x (2 + 2) = 152, not 22 x 2 + 16 x 2.
  ExpectStages(scored.score(), {{0, 5, 22, 2}, {1, 4, 16, 2}});
  EXPECT_EQ(scored.score().TotalScore(), 152);
  EXPECT_EQ(scored.score().ScoreLine(At("2240", day)),
            "Etapa 2: 4 QSO, 16 p x 2; total 38 p x 4 = 152");
}

TEST(ShippedContestsTest, MemorialSavopolOn160Metres) {
  ScoredLog scored(LoadShippedRules("memorial_savopol.ini"));
  const char* day = "2027-03-05";
  std::vector<Qso> log = {
      On(day, "1901", "CW", "YO2AAA", "TM", "1800"),     // 6; M: TM
      On(day, "1905", "PH", "YO2AAA", "TM", "1800"),     // 2 (other mode)
      On(day, "1910", "CW", "YO3BBB", "BU", "1800"),     // 6; M: BU
      On(day, "1912", "CW", "YO3BBB", "BU", "1800"),     // dupe
      On(day, "1920", "PH", "YO4CCC/MM", "AA", "1800"),  // 2; M: YO4CCC/MM
      On(day, "1930", "CW", "YO5DDD/MM", "AA", "1800"),  // 6; M: YO5DDD/MM
      On(day, "1940", "CW", "YO7EEE", "DJ", "1800"),     // 6; M: DJ (own)
      On(day, "1950", "CW", "YO8FFF", "IS", "3500"),     // 80 m: not scored
      On(day, "2000", "CW", "YO9GGG", "PH", "1800"),     // after the period
  };
  for (Qso& qso : log) {
    qso.sent = "DJ";
    qso.own = "YO7XYZ";
  }
  scored.Log(log);
  // 28 p x 5 = 140.
  ExpectStages(scored.score(), {{0, 6, 28, 5}});
  EXPECT_EQ(scored.score().TotalScore(), 140);
}

TEST(ShippedContestsTest, CupaBraileiGapsInAndAcrossStages) {
  ScoredLog scored(LoadShippedRules("cupa_brailei.ini"), TestCountries());
  const char* day = "2027-05-24";
  std::vector<Qso> log = {
      On(day, "1550", "CW", "YO8XYZ", "IS"),  // 8 (BR-YO, CW); M: IS
      On(day, "1553", "PH", "YO8XYZ", "IS"),  // 3 min after the CW: dupe
      On(day, "1556", "PH", "YO8XYZ", "IS"),  // 4 (6 min after)
      On(day, "1558", "PH", "YO4DEF", "BR"),  // 2 (BR-BR, SSB); M: BR
      On(day, "1559", "PH", "ER1AB", "ER"),   // 4 (BR-ER, SSB)
      On(day, "1600", "CW", "YO8XYZ", "IS"),  // stage II, 4 min on: dupe
      On(day, "1602", "CW", "YO8XYZ", "IS"),  // 8 (6 min on); M: IS
  };
  for (Qso& qso : log) {
    qso.sent = "BR";
    qso.own = "YO4ABC";
  }
  scored.Log(log);
  // 18 p x 2 + 8 p x 1 = 44.
  ExpectStages(scored.score(), {{0, 4, 18, 2}, {1, 1, 8, 1}});
  EXPECT_EQ(scored.score().TotalScore(), 44);
  // A YO entrant outside Braila, with an ER station and a Braila one.
  const ContestRules& rules = scored.score().rules();
  const CountryFile* countries = TestCountries().get();
  EXPECT_EQ(QsoPoints(rules, "CW", {"NT", "YO8TST"}, {"", "ER1AB"}, countries),
            8);
  EXPECT_EQ(
      QsoPoints(rules, "PH", {"NT", "YO8TST"}, {"BR", "YO4DEF"}, countries), 4);
  EXPECT_EQ(
      QsoPoints(rules, "CW", {"NT", "YO8TST"}, {"IS", "YO8XYZ"}, countries), 4);
}

TEST(ShippedContestsTest, CupaSilverFoxCountsMemberStations) {
  ScoredLog scored(LoadShippedRules("cupa_silver_fox.ini"));
  const char* day = "2027-12-13";
  std::vector<Qso> log = {
      On(day, "1600", "CW", "YO8AAA", "IS"),  // 1; M: IS
      On(day, "1605", "PH", "YO8AAA", "IS"),  // 1 (other mode)
      On(day, "1610", "CW", "YO8AAA", "IS"),  // dupe
      On(day, "1615", "CW", "YO3SF", "SF"),   // 2; M: YO3SF
      On(day, "1620", "PH", "YO3SF", "SF"),   // 2
      On(day, "1630", "CW", "YO8BBB", "NT"),  // 1; M: NT (own, worked)
      On(day, "1700", "PH", "YO3SF", "SF"),   // 2; M: YO3SF (stage II)
      On(day, "1710", "CW", "YO2CCC", "TM"),  // 1; M: TM
      On(day, "1800", "CW", "YO2DDD", "TM"),  // after stage II
  };
  for (Qso& qso : log) qso.sent = "NT";
  scored.Log(log);
  // 7 p x 3 + 3 p x 2 = 27.
  ExpectStages(scored.score(), {{0, 5, 7, 3}, {1, 2, 3, 2}});
  EXPECT_EQ(scored.score().TotalScore(), 27);
}

TEST(ShippedContestsTest, YoDxHfOverMidnightOnFiveBands) {
  ScoredLog scored(LoadShippedRules("yo_dx_hf.ini"), TestCountries());
  std::vector<Qso> log = {
      // Saturday from 12:00: a foreign entrant in Europe.
      On("2027-08-28", "1300", "CW", "YO3JW", "BU", "3500"),  // 8; M: BU/80
      On("2027-08-28", "1305", "PH", "YO3JW", "BU", "3500"),  // 8
      On("2027-08-28", "1310", "CW", "YO3JW", "BU", "7000"),  // 8; M: BU/40
      On("2027-08-28", "1315", "CW", "OK1ABC", "", "3500"),   // 2; M: OK/80
      On("2027-08-28", "1400", "CW", "OK1ABC", "", "1800"),   // 160 m: none
      // Sunday, before 12:00.
      On("2027-08-29", "0100", "CW", "W1AW", "", "14000"),    // 4; M: K/20
      On("2027-08-29", "0105", "CW", "DL2XYZ", "", "14000"),  // 1; M: DL/20
      On("2027-08-29", "0110", "CW", "W1AW", "", "14000"),    // dupe
      On("2027-08-29", "1200", "CW", "OK2AAA", "", "3500"),   // after 12:00
  };
  for (Qso& qso : log) {
    qso.sent = "";
    qso.own = "DL2AAA";
  }
  scored.Log(log);
  // 31 p x 5 = 155.
  ExpectStages(scored.score(), {{0, 6, 31, 5}});
  EXPECT_EQ(scored.score().TotalScore(), 155);
  EXPECT_EQ(scored.score().outside_count(), 1u);
}

TEST(ShippedContestsTest, CnSsbOnTwoMondays) {
  ScoredLog scored(LoadShippedRules("cn_ssb.ini"));
  scored.Log({
      On("2027-10-04", "1600", "PH", "YO2AAA", ""),  // 2 (stage 1)
      On("2027-10-04", "1615", "PH", "YO2AAA", ""),  // dupe
      On("2027-10-04", "1630", "PH", "YO2AAA", ""),  // 2 (stage 2)
      On("2027-10-04", "1640", "CW", "YO3BBB", ""),  // CW: not scored
      On("2027-10-04", "1759", "PH", "YO3BBB", ""),  // 2 (stage 4)
      On("2027-10-11", "1600", "PH", "YO2AAA", ""),  // 2 (stage 5)
      On("2027-10-11", "1800", "PH", "YO3BBB", ""),  // after stage 8
  });
  EXPECT_EQ(scored.score().TotalScore(), 8);
  EXPECT_EQ(scored.score().rules().cabrillo_contest, "YOCNSSB");
}

TEST(ShippedContestsTest, CnModuriDigitaleOncePerMode) {
  ScoredLog scored(LoadShippedRules("cn_moduri_digitale.ini"));
  scored.Log({
      On("2027-09-06", "1600", "RY", "YO2AAA", ""),  // 1
      On("2027-09-06", "1610", "DG", "YO2AAA", ""),  // 1 (other mode)
      On("2027-09-06", "1620", "RY", "YO2AAA", ""),  // dupe
      On("2027-09-06", "1659", "DG", "YO3BBB", ""),  // 1 (16:59 in stage I)
      On("2027-09-06", "1700", "RY", "YO3BBB", ""),  // after stage I
      On("2027-09-13", "1600", "RY", "YO2AAA", ""),  // 1 (stage II)
      On("2027-09-13", "1630", "CW", "YO4CCC", ""),  // CW: not scored
      On("2027-09-13", "1659", "RY", "YO3BBB", ""),  // 1 (to 16:59:59)
  });
  ExpectStages(scored.score(), {{0, 3, 3, 0}, {1, 2, 2, 0}});
  EXPECT_EQ(scored.score().TotalScore(), 5);
}

}  // namespace
}  // namespace tavro
