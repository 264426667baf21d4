// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/contact_rate.h"
#include "logcore/log_line.h"
#include "tests/shipped_contest_rules.h"

namespace tavro {
namespace {

using testing::LoadShippedRules;

constexpr const char* kDay = "2024-05-11";

// The log line of a contact, as the program composes it.
struct Qso {
  std::string time;  // HHMM
  std::string mode;
  std::string call;
  std::string county;
  std::string band = "3500";
  std::string sent = "NT";
  std::string date = kDay;
};

std::string Row(const Qso& qso) {
  return ComposeLogLine({qso.band, qso.mode, qso.date, qso.time.substr(0, 2),
                         qso.time.substr(2, 2), "YO8TST", "599", "001",
                         qso.sent, qso.call, "599", "001", qso.county});
}

std::int64_t At(const std::string& hhmm, const std::string& date = kDay) {
  return *ContactMinute(std::string(8, ' ') + date + " " + hhmm);
}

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

// A log with the score registered on it.
class ScoredLog {
 public:
  explicit ScoredLog(ContestRules rules) : score_(std::move(rules)) {
    log_.Register(score_);
  }
  void Log(const std::vector<Qso>& qsos) {
    for (const Qso& qso : qsos) log_.Append(Row(qso));
  }
  ContestScore::TypedCheck Check(const Qso& qso) const {
    const std::string row = Row(qso);
    return score_.Check(*ReadContestContact(row));
  }
  ContactLog& log() { return log_; }
  const ContestScore& score() const { return score_; }

 private:
  ContactLog log_;
  ContestScore score_;
};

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

// A definition of two stages, 15:00-16:00 and 16:00-17:00, CW 4 and PH 2,
// with the lines given for [Dubluri], [Multiplicatori] and [Scor].
ContestRules Definition(const std::string& duplicates,
                        const std::string& multipliers,
                        const std::string& score) {
  return ParseContestRules(
      "proba.ini",
      "[Concurs]\nNume=Proba\n[Cabrillo]\nVersiune=3.0\nConcurs=PROBA\n"
      "[Etape]\nEtapa1=15:00-16:00\nEtapa2=16:00-17:00\n"
      "[Dubluri]\n" +
          duplicates + "\n[Puncte]\nCW=4\nPH=2\n" +
          (multipliers.empty() ? ""
                               : "[Multiplicatori]\n" + multipliers + "\n") +
          "[Scor]\nMod=" + score + "\n[Judete]\nLista=AB BC NT TM\n");
}

struct ScopeCase {
  std::string duplicates;
  std::vector<Qso> logged;
  Qso typed;
  bool duplicate;
};

class DuplicateScopeTest : public ::testing::TestWithParam<ScopeCase> {};

// The typed contact is told a duplicate exactly when, logged, it adds no
// valid contact.
TEST_P(DuplicateScopeTest, TellsADuplicateAsLoggingItScoresIt) {
  const ScopeCase& c = GetParam();
  ScoredLog scored(Definition(c.duplicates, "", "suma_punctelor"));
  scored.Log(c.logged);
  EXPECT_EQ(scored.Check(c.typed).duplicate, c.duplicate);
  const std::size_t stage = *StageOf(scored.score().rules(), At(c.typed.time));
  const int before = scored.score().stage_score(stage).qsos;
  scored.Log({c.typed});
  EXPECT_EQ(scored.score().stage_score(stage).qsos - before,
            c.duplicate ? 0 : 1);
}

const Qso kCw1500{"1500", "CW", "YO8AAA", "AB"};

INSTANTIATE_TEST_SUITE_P(
    Scopes, DuplicateScopeTest,
    ::testing::Values(
        // Once per stage: any mode, any band in the stage; the next stage
        // is free.
        ScopeCase{
            "Domeniu=etapa", {kCw1500}, {"1530", "CW", "YO8AAA", "AB"}, true},
        ScopeCase{
            "Domeniu=etapa", {kCw1500}, {"1530", "PH", "YO8AAA", "AB"}, true},
        ScopeCase{"Domeniu=etapa",
                  {kCw1500},
                  {"1530", "CW", "yo8aaa", "AB", "7000"},
                  true},
        ScopeCase{
            "Domeniu=etapa", {kCw1500}, {"1600", "CW", "YO8AAA", "AB"}, false},
        ScopeCase{
            "Domeniu=etapa", {kCw1500}, {"1530", "CW", "YO8BBB", "AB"}, false},
        // Once per mode per stage, 5 minutes between the modes.
        ScopeCase{"Domeniu=mod_etapa\nPauzaMinute=5",
                  {kCw1500},
                  {"1559", "CW", "YO8AAA", "AB"},
                  true},
        ScopeCase{"Domeniu=mod_etapa\nPauzaMinute=5",
                  {kCw1500},
                  {"1504", "PH", "YO8AAA", "AB"},
                  true},
        ScopeCase{"Domeniu=mod_etapa\nPauzaMinute=5",
                  {kCw1500},
                  {"1505", "PH", "YO8AAA", "AB"},
                  false},
        ScopeCase{"Domeniu=mod_etapa\nPauzaMinute=5",
                  {kCw1500},
                  {"1600", "CW", "YO8AAA", "AB"},
                  false},
        // A PH too close to the CW is no valid contact, so it does not
        // take the PH of the stage.
        ScopeCase{"Domeniu=mod_etapa\nPauzaMinute=5",
                  {kCw1500, {"1502", "PH", "YO8AAA", "AB"}},
                  {"1510", "PH", "YO8AAA", "AB"},
                  false},
        ScopeCase{"Domeniu=mod_etapa\nPauzaMinute=5",
                  {kCw1500, {"1505", "PH", "YO8AAA", "AB"}},
                  {"1510", "PH", "YO8AAA", "AB"},
                  true},
        // The gap counts from the earlier valid contact of the other mode
        // whichever mode came first.
        ScopeCase{"Domeniu=mod_etapa\nPauzaMinute=5",
                  {{"1500", "PH", "YO8AAA", "AB"}},
                  {"1503", "CW", "YO8AAA", "AB"},
                  true},
        // Without a gap both modes may come in the same minute.
        ScopeCase{"Domeniu=mod_etapa",
                  {kCw1500},
                  {"1500", "PH", "YO8AAA", "AB"},
                  false},
        // Once per band and mode over the whole contest, across stages.
        ScopeCase{"Domeniu=banda_mod",
                  {kCw1500},
                  {"1630", "CW", "YO8AAA", "AB"},
                  true},
        ScopeCase{"Domeniu=banda_mod",
                  {kCw1500},
                  {"1630", "PH", "YO8AAA", "AB"},
                  false},
        ScopeCase{"Domeniu=banda_mod",
                  {kCw1500},
                  {"1630", "CW", "YO8AAA", "AB", "7000"},
                  false}));

// Of two contacts with the same key the earlier one by time scores, then
// the one higher in the log: which one shows in the county it brings.
TEST(ContestScoreTest, TheEarliestContactScoresThenTheFirstRow) {
  ScoredLog scored(
      Definition("Domeniu=etapa", "Domeniu=etapa", "suma_produselor"));
  const ContestScore& score = scored.score();
  scored.Log({{"1530", "CW", "YO8AAA", "AB"}});
  EXPECT_EQ(score.MissingCounties(At("1500"), "3500", "NT"),
            (std::vector<std::string>{"BC", "NT", "TM"}));
  scored.Log({{"1510", "CW", "YO8AAA", "BC"}});  // earlier: it scores now
  EXPECT_EQ(score.MissingCounties(At("1500"), "3500", "NT"),
            (std::vector<std::string>{"AB", "NT", "TM"}));
  scored.Log({{"1510", "CW", "YO8AAA", "TM"}});  // same minute, lower row
  EXPECT_EQ(score.MissingCounties(At("1500"), "3500", "NT"),
            (std::vector<std::string>{"AB", "NT", "TM"}));
  scored.log().ReplaceRange(1, 1, {});  // the 1510 BC row goes: TM scores
  EXPECT_EQ(score.MissingCounties(At("1500"), "3500", "NT"),
            (std::vector<std::string>{"AB", "BC", "NT"}));
  EXPECT_EQ(score.ScoreLine(At("1500")),
            "Etapa 1: 1 QSO, 4 p x 1 = 4; total 4");
}

struct MultiplierCase {
  std::string name;
  std::string duplicates;
  std::string multipliers;
  std::string method;
  std::vector<Qso> logged;
  std::int64_t total;
  // Missing counties at 15:30 and 16:30 on 3500, then at 15:30 on 7000,
  // for own county NT.
  std::vector<std::string> missing_first;
  std::vector<std::string> missing_second;
  std::vector<std::string> missing_7000;
};

class MultiplierOptionTest : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(MultiplierOptionTest, CountsWhatTheDefinitionSays) {
  const MultiplierCase& c = GetParam();
  ScoredLog scored(Definition(c.duplicates, c.multipliers, c.method));
  scored.Log(c.logged);
  const ContestScore& score = scored.score();
  EXPECT_EQ(score.TotalScore(), c.total);
  EXPECT_EQ(score.MissingCounties(At("1530"), "3500", "NT"), c.missing_first);
  EXPECT_EQ(score.MissingCounties(At("1630"), "3500", "NT"), c.missing_second);
  EXPECT_EQ(score.MissingCounties(At("1530"), "7000", "NT"), c.missing_7000);
}

INSTANTIATE_TEST_SUITE_P(
    Options, MultiplierOptionTest,
    ::testing::Values(
        // Own county NT brings nothing: st 1 4+4 p x 1 (AB) = 8.
        MultiplierCase{
            "OwnCountyNotCounted",
            "Domeniu=etapa",
            "Domeniu=etapa\nJudetPropriu=nu",
            "suma_produselor",
            {{"1500", "CW", "YO8AAA", "NT"}, {"1501", "CW", "YO8BBB", "AB"}},
            8,
            {"BC", "TM"},
            {"AB", "BC", "TM"},
            {"BC", "TM"}},
        // Own county counted in every stage worked: st 1 4 p x 2 (AB, NT)
        // = 8; st 2 2 p x 2 (TM, NT) = 4; total 12.
        MultiplierCase{
            "OwnCountyAlways",
            "Domeniu=etapa",
            "Domeniu=etapa\nJudetPropriu=din_oficiu",
            "suma_produselor",
            {{"1500", "CW", "YO8AAA", "AB"}, {"1600", "PH", "YO8AAA", "TM"}},
            12,
            {"BC", "TM"},
            {"AB", "BC"},
            {"BC", "TM"}},
        // Each BC station, and not BC itself: 4+4+4 p x 3 (two stations,
        // AB) = 36; BC is never missing.
        MultiplierCase{"StationsInsteadOfTheirCounty",
                       "Domeniu=etapa",
                       "Domeniu=etapa\nStatiiJudet=BC\n"
                       "StatiiJudetSiJudetul=nu",
                       "suma_produselor",
                       {{"1500", "CW", "YO8AAA", "BC"},
                        {"1501", "CW", "YO8BBB", "bc"},
                        {"1502", "CW", "YO8CCC", "AB"}},
                       36,
                       {"NT", "TM"},
                       {"AB", "NT", "TM"},
                       {"NT", "TM"}},
        // Per band over one band-and-mode contest: 3500 has AB, BC; 7000
        // has AB: (4+4+2+4) p x 3 = 42. The 17:00 contact is outside.
        MultiplierCase{"PerBand",
                       "Domeniu=banda_mod",
                       "Domeniu=banda",
                       "puncte_ori_multiplicatori",
                       {{"1500", "CW", "YO8AAA", "AB"},
                        {"1510", "CW", "YO8AAA", "AB", "7000"},
                        {"1520", "PH", "YO8BBB", "AB"},
                        {"1525", "CW", "YO8CCC", "BC"},
                        {"1700", "CW", "YO8DDD", "TM"}},
                       42,
                       {"NT", "TM"},
                       {"AB", "BC", "NT", "TM"},
                       {"BC", "NT", "TM"}},
        // Total points x the stages' multipliers: (4 + 4+4) x (1 + 2) = 36
        // where the sum of products would be 4 + 16.
        MultiplierCase{"PointsTimesMultipliers",
                       "Domeniu=etapa",
                       "Domeniu=etapa",
                       "puncte_ori_multiplicatori",
                       {{"1500", "CW", "YO8AAA", "AB"},
                        {"1600", "CW", "YO8AAA", "AB"},
                        {"1610", "CW", "YO8BBB", "BC"}},
                       36,
                       {"BC", "NT", "TM"},
                       {"NT", "TM"},
                       {"BC", "NT", "TM"}}),
    [](const auto& info) { return info.param.name; });

// Everything the score answers, as text, to compare two scores whole.
std::string Answers(const ContestScore& score,
                    const std::vector<std::string>& typed_rows) {
  std::ostringstream out;
  const ContestRules& rules = score.rules();
  out << score.TotalScore() << " outside " << score.outside_count() << "\n";
  for (std::size_t i = 0; i < rules.stages.size(); ++i) {
    const auto& stage = score.stage_score(i);
    out << stage.qsos << " " << stage.points << " " << stage.multipliers
        << "\n";
    const std::int64_t minute = At("0000") + rules.stages[i].start;
    out << score.ScoreLine(minute) << "\n";
    for (const char* band : {"1800", "3500", "7000"}) {
      for (const char* own : {"NT", "BC"}) {
        for (const auto& code : score.MissingCounties(minute, band, own)) {
          out << code << " ";
        }
        out << "\n";
      }
    }
  }
  for (const std::string& row : typed_rows) {
    const auto check = score.Check(*ReadContestContact(row));
    out << check.duplicate << check.new_multiplier << check.outside_stages;
  }
  return out.str();
}

// Rows of a few calls and counties around the stages, some of them
// duplicates, outside the stages, on another day or not log lines at all.
class RandomRows {
 public:
  explicit RandomRows(unsigned seed) : random_(seed) {}

  std::string Next() {
    if (Pick(12) == 0) {
      const std::string junk[] = {"", "junk", std::string(74, ' '),
                                  Contact().substr(0, 30)};
      return junk[Pick(4)];
    }
    return Contact();
  }
  std::vector<std::string> Several(std::size_t most) {
    std::vector<std::string> rows(Pick(most + 1));
    for (auto& row : rows) row = Next();
    return rows;
  }
  std::size_t Pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

 private:
  std::string Contact() {
    static const char* kCalls[] = {"YO8AAA", "YO8BBB", "yo8bbb", "YO2CCC",
                                   "DL1ABC", "YO4DDD", "YO9EEE"};
    static const char* kCounties[] = {"BC", "bc", "TM", "NT", "GL",
                                      "DB", "YU", "DL", "",   "BR"};
    static const char* kModes[] = {"CW", "PH", "CW", "PH", "RY"};
    static const char* kBands[] = {"3500", "3500", "7000", "1800"};
    static const char* kHours[] = {"03", "04", "05", "14", "15",
                                   "15", "16", "16", "17", "19"};
    Qso qso;
    // Half of them in the first minutes of the hour, where duplicates and
    // the gap between modes meet.
    const std::string hour = kHours[Pick(10)];
    const std::size_t minute = Pick(2) ? Pick(10) : Pick(60);
    qso.time = hour + (minute < 10 ? "0" : "") + std::to_string(minute);
    qso.mode = kModes[Pick(5)];
    qso.call = kCalls[Pick(7)];
    qso.county = kCounties[Pick(10)];
    qso.band = kBands[Pick(4)];
    qso.sent = Pick(4) ? "NT" : "BC";
    qso.date = Pick(10) ? kDay : "2024-05-12";
    return Row(qso);
  }

  std::mt19937 random_;
};

ContestRules PropertyDefinition(const std::string& name) {
  if (name == "per_band") {
    return Definition("Domeniu=banda_mod",
                      "Domeniu=banda\nJudetPropriu=din_oficiu\n"
                      "StatiiJudet=BC\nStatiiJudetSiJudetul=nu\n"
                      "PrefixeStraine=da",
                      "puncte_ori_multiplicatori");
  }
  if (name == "own_county_not_counted") {
    return Definition("Domeniu=mod_etapa\nPauzaMinute=3",
                      "Domeniu=etapa\nJudetPropriu=nu\nPrefixeStraine=da",
                      "puncte_ori_etape");
  }
  return LoadShippedRules(name);
}

class KeptUpScoreTest : public ::testing::TestWithParam<std::string> {};

// After every change of the log the score kept up answers as one built
// afresh from the rows as they stand.
TEST_P(KeptUpScoreTest, AnswersAsAFreshRescore) {
  const ContestRules rules = PropertyDefinition(GetParam());
  RandomRows random(20240511);
  std::vector<std::string> typed_rows;
  for (int i = 0; i < 40; ++i) {
    std::string row = random.Next();
    if (ReadContestContact(row)) typed_rows.push_back(std::move(row));
  }
  ContactLog log;
  ContestScore kept(rules);
  log.Register(kept);
  auto expect_fresh = [&](const std::string& step) {
    ContestScore fresh(rules);
    fresh.Reset(log.rows());
    ASSERT_EQ(Answers(kept, typed_rows), Answers(fresh, typed_rows))
        << step << " at " << log.size() << " rows";
  };
  for (int step = 0; step < 600; ++step) {
    const std::size_t size = log.size();
    const std::size_t first = random.Pick(size + 1);
    const std::size_t room = size - first;
    switch (random.Pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3:
        log.Append(random.Next());
        expect_fresh("append");
        break;
      case 4:
      case 5: {
        const std::size_t count =
            random.Pick(std::min<std::size_t>(room, 3) + 1);
        std::vector<std::string> rows(count);
        for (auto& row : rows) row = random.Next();
        log.ReplaceRange(first, count, std::move(rows));
        expect_fresh("in place");
        break;
      }
      case 6:
        log.ReplaceRange(first, random.Pick(std::min<std::size_t>(room, 2) + 1),
                         random.Several(4));
        expect_fresh("growing or shrinking");
        break;
      case 7:
        log.ReplaceRange(first, random.Pick(std::min<std::size_t>(room, 4) + 1),
                         {});
        expect_fresh("removal");
        break;
      case 8:
        log.ReplaceRange(first, 0, random.Several(3));
        expect_fresh("insertion");
        break;
      case 9:
        if (random.Pick(8) == 0) {
          log.ReplaceAll(random.Several(60));
          expect_fresh("replace all");
        }
        break;
    }
    if (HasFatalFailure()) return;
  }
  // Rows put again and again at one place use up the room between their
  // neighbours' places in the log. They are contacts of one station in one
  // minute, so only their order in the log tells which one scores.
  std::vector<std::string> rows(20);
  for (auto& row : rows) row = random.Next();
  log.ReplaceAll(std::move(rows));
  static const char* kCounties[] = {"BC", "TM", "NT", "GL", "DB", "BR"};
  for (int i = 0; i < 80; ++i) {
    if (i % 5 == 4) {
      log.ReplaceRange(5 + random.Pick(3), 1, {});
    } else {
      const Qso qso{"1510", i % 2 ? "CW" : "PH", "YO8AAA", kCounties[i % 6]};
      const std::string row = Row(qso);
      const std::string early_row =
          Row({"0410", qso.mode, qso.call, qso.county});
      log.ReplaceRange(5, 0, {row, early_row});
    }
    expect_fresh("insertion at one place");
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Definitions, KeptUpScoreTest,
                         ::testing::Values("cupa_moldovei.ini",
                                           "cupa_dambovitei.ini",
                                           "dunarea_de_jos.ini", "cn_rtty.ini",
                                           "per_band",
                                           "own_county_not_counted"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace tavro
