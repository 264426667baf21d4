// SPDX-License-Identifier: GPL-3.0-or-later
// What a definition's [Dubluri] and [Multiplicatori] options make count.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "logcore/contest_rules.h"
#include "logcore/contest_score.h"
#include "tests/contest_fixtures.h"

namespace tavro {
namespace {

using testing::At;
using testing::Definition;
using testing::Qso;
using testing::ScoredLog;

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
  const auto check = scored.Check(c.typed);
  EXPECT_EQ(check.duplicate, c.duplicate);
  // A duplicate names the logged contact that makes it one.
  ASSERT_EQ(check.earlier_row.has_value(), c.duplicate);
  if (check.earlier_row) {
    ASSERT_LT(*check.earlier_row, c.logged.size());
  }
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

}  // namespace
}  // namespace tavro
