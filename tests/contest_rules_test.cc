// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "logcore/contact_rate.h"
#include "logcore/log_line.h"
#include "tests/contest_fixtures.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::Joined;
using testing::kGoodLines;
using testing::LoadShippedRules;
using testing::ShippedRulesFolder;

// Gives minutes from midnight, the scale that undated stages are stored on: Minute(16, 30) is 990.
// Stages with dates are compared through On below instead, whose values also count the days.
int Minute(int hour, int minute) { return hour * 60 + minute; }

TEST(ContestRulesTest, EveryShippedDefinitionParsesAndWritesCabrillo3) {
  std::set<std::string> names;
  for (const auto& file :
       std::filesystem::directory_iterator(ShippedRulesFolder())) {
    if (file.path().extension() != ".ini") continue;
    const std::string name = file.path().filename().string();
    // The directory iterator promises no order, so the names go into a sorted set and the
    // comparison after the loop does not depend on how the folder is read.
    names.insert(name);
    // The checks below use EXPECT and carry on after a failure; the trace tells which definition
    // each failure belongs to.
    SCOPED_TRACE(name);
    const ContestRules rules = LoadShippedRules(name);
    EXPECT_EQ(rules.cabrillo_version, "3.0");
    EXPECT_FALSE(rules.cabrillo_contest.empty());
    EXPECT_FALSE(rules.stages.empty());
    // Each holds the dates of the contest's next edition.
    EXPECT_TRUE(rules.dated);
    EXPECT_FALSE(rules.bands.empty());
    EXPECT_FALSE(rules.modes.empty());
  }
  // Whole sets are compared, so the test fails both when a definition disappears and when a new
  // one is added without being listed here.
  EXPECT_EQ(names,
            (std::set<std::string>{
                "bufnitele_romane.ini", "cn_moduri_digitale.ini", "cn_rtty.ini",
                "cn_ssb.ini", "cupa_brailei.ini", "cupa_dambovitei.ini",
                "cupa_moldovei.ini", "cupa_silver_fox.ini",
                "dunarea_de_jos.ini", "memorial_savopol.ini", "yo_dx_hf.ini"}));
}

// Minutes as ContactMinute counts them, of a date and a time.
std::int64_t On(const char* date, int hour, int minute) {
  // ContactMinute reads a date and time out of a log row, so the date is set behind eight blanks,
  // where a row has it, with the time 0000. That gives the day's midnight, to which the time is
  // added: 15:00 adds 900. The date must be a valid YYYY-MM-DD, as the result is dereferenced
  // without a test.
  return *ContactMinute(std::string(8, ' ') + date + " 0000") + hour * 60 +
         minute;
}

TEST(ContestRulesTest, ShippedDefinitionsSayWhatTheRulesSay) {
  const ContestRules moldova = LoadShippedRules("cupa_moldovei.ini");
  // The stages are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(moldova.stages.size(), 2u);
  EXPECT_EQ(moldova.stages[0].start, On("2027-02-15", 15, 0));
  EXPECT_EQ(moldova.stages[1].end, On("2027-02-15", 17, 0));
  EXPECT_EQ(moldova.duplicates.scope, DuplicateScope::kModeInStage);
  // The gap applies between two modes with the same station: with 5 minutes, a CW contact at 15:00
  // makes PH a duplicate at 15:04 but not at 15:05.
  EXPECT_EQ(moldova.duplicates.mode_gap_minutes, 5);
  EXPECT_EQ(moldova.multipliers.station_counties,
            std::vector<std::string>{"BC"});
  // With this off, a station in BC is a multiplier by its call and BC itself adds nothing. Two BC
  // stations and one in AB make three multipliers, not four.
  EXPECT_FALSE(moldova.multipliers.station_county_counts_too);
  EXPECT_EQ(moldova.multipliers.own_county, OwnCounty::kAlwaysCounted);
  EXPECT_TRUE(moldova.multipliers.foreign_prefixes);
  EXPECT_EQ(moldova.exchange.counties.size(), 42u);
  EXPECT_EQ(moldova.bands, std::vector<std::string>{"3500"});

  // One mode in each stage.
  const ContestRules dambovita = LoadShippedRules("cupa_dambovitei.ini");
  // Stages are counted from 0 in the code and from 1 in the definitions, so 0 here is Etapa 1.
  EXPECT_TRUE(StageAllowsMode(dambovita, 0, "CW"));
  EXPECT_FALSE(StageAllowsMode(dambovita, 0, "PH"));
  EXPECT_TRUE(StageAllowsMode(dambovita, 1, "PH"));
  EXPECT_FALSE(StageAllowsMode(dambovita, 1, "CW"));
  // The sum of the stages' products is multiplied by the number of stages with contacts: products
  // of 48 and 40 over two stages give 88 x 2 = 176.
  EXPECT_EQ(dambovita.score_method, ScoreMethod::kProductsTimesStagesWorked);

  // Four stages on each of two Mondays.
  const ContestRules rtty = LoadShippedRules("cn_rtty.ini");
  ASSERT_EQ(rtty.stages.size(), 8u);
  // Index 3 is the last stage of the first Monday and index 4 the first of the second, so these
  // two lines together check where the days divide.
  EXPECT_EQ(rtty.stages[3].end, On("2027-09-06", 18, 0));
  EXPECT_EQ(rtty.stages[4].start, On("2027-09-13", 16, 0));
  EXPECT_EQ(rtty.modes, std::vector<std::string>{"RY"});
  EXPECT_EQ(rtty.score_method, ScoreMethod::kPointsOnly);
  EXPECT_FALSE(rtty.exchange.code_required);

  // The region's own codes: VL is Vilcovo there, not a county.
  const ContestRules danube = LoadShippedRules("dunarea_de_jos.ini");
  EXPECT_EQ(danube.exchange.counties,
            (std::vector<std::string>{"GL", "BR", "TL"}));
  // Contest codes are a wider set than counties: VL is accepted in the exchange without being a
  // county, while CJ, a code elsewhere, is refused here.
  EXPECT_TRUE(IsContestCode(danube, "VL"));
  EXPECT_FALSE(IsCounty(danube, "VL"));
  EXPECT_FALSE(IsContestCode(danube, "CJ"));
  // The rounds last half an hour from 03:00, and an end is not part of its round. 03:29 is thus
  // the last minute of the first round and 04:59 that of the fourth.
  EXPECT_EQ(StageOf(danube, On("2027-04-18", 3, 29)), 0u);
  EXPECT_EQ(StageOf(danube, On("2027-04-18", 4, 59)), 3u);
  EXPECT_EQ(danube.multipliers.countries, CountryMultipliers::kPerMode);

  // Ends written as printed take in their last minute.
  const ContestRules braila = LoadShippedRules("cupa_brailei.ini");
  EXPECT_EQ(braila.stages[0].end, On("2027-05-24", 16, 0));
  EXPECT_EQ(braila.stages[1].end, On("2027-05-24", 17, 0));
  const ContestRules digital = LoadShippedRules("cn_moduri_digitale.ini");
  EXPECT_EQ(digital.stages[1].start, On("2027-09-13", 16, 0));
  EXPECT_EQ(digital.stages[1].end, On("2027-09-13", 17, 0));

  // Twenty-four hours from Saturday noon, on five bands.
  const ContestRules yodx = LoadShippedRules("yo_dx_hf.ini");
  ASSERT_EQ(yodx.stages.size(), 1u);
  EXPECT_EQ(yodx.stages[0].start, On("2027-08-28", 12, 0));
  EXPECT_EQ(yodx.stages[0].end, On("2027-08-29", 12, 0));
  EXPECT_EQ(yodx.bands, (std::vector<std::string>{"3500", "7000", "14000",
                                                  "21000", "28000"}));
  EXPECT_TRUE(yodx.NeedsCountries());
  // Counting foreign prefixes does not by itself call for country data: this contest has
  // foreign_prefixes set and still answers false.
  EXPECT_FALSE(moldova.NeedsCountries());

  // Listeners: points per reception by mode, and a limit per heard station
  // where the rules give one.
  ASSERT_TRUE(moldova.listener);
  EXPECT_EQ(moldova.listener->most_per_station, 10);
  EXPECT_TRUE(moldova.listener->multipliers);
  EXPECT_EQ(ReceptionPoints(moldova, "CW"), 4);
  EXPECT_EQ(ReceptionPoints(moldova, "PH"), 2);
  // A mode that the rules do not score gives no value, which callers can tell apart from a score
  // of zero points.
  EXPECT_EQ(ReceptionPoints(moldova, "RY"), std::nullopt);
  EXPECT_EQ(ReceptionPoints(braila, "CW"), 4);
  EXPECT_EQ(ReceptionPoints(braila, "PH"), 2);
  // Zero stands for no limit on the receptions of one station.
  EXPECT_EQ(braila.listener->most_per_station, 0);
  EXPECT_EQ(ReceptionPoints(rtty, "RY"), 2);
  EXPECT_FALSE(rtty.listener->multipliers);
  EXPECT_FALSE(yodx.listener);
  // Without listener rules there are no reception points, even for a mode that the contest scores
  // between transmitting stations.
  EXPECT_EQ(ReceptionPoints(yodx, "CW"), std::nullopt);
}

TEST(ContestRulesTest, CommentsCaseQuotesAndDefaults) {
  // One text mixes what the reader must accept: CRLF ends, blank lines, indented comments, a
  // quoted value, and sections, keys and option words in differing case. Parts left out, such as
  // the stages, must fall back on defaults.
  const ContestRules rules =
      ParseContestRules("r.ini",
                        "; un comentariu\r\n"
                        "\r\n"
                        "[concurs]\r\n"
                        "  ; si unul cu blancuri inainte\r\n"
                        "NUME = \"Proba de noapte\"\r\n"
                        "data=2024-05-11\r\n"
                        "[CABRILLO]\r\nversiune=2.0\r\nconcurs=PROBA\r\n"
                        "[antetcabrillo]\r\ncategory-band=80M\r\n"
                        "[Dubluri]\r\nDomeniu=Banda_Mod\r\n"
                        "[Puncte]\r\nAlteModuri=3\r\nCW=5\r\nJudetDublu=bc\r\n"
                        "[Multiplicatori]\r\nDomeniu=banda\r\nJudete=DB ab\r\n"
                        "JudetPropriu=din_oficiu\r\nStatiiJudetSiJudetul=NU\r\n"
                        "[Scor]\r\nMod=puncte_ori_multiplicatori\r\n"
                        "[Judete]\r\nLista=ab bc  DB\r\n");
  EXPECT_EQ(rules.name, "Proba de noapte");
  EXPECT_EQ(rules.cabrillo_version, "2.0");
  // The header key is written in lower case above and comes out in capitals; its value is kept.
  EXPECT_EQ(rules.cabrillo_header,
            (std::vector<std::pair<std::string, std::string>>{
                {"CATEGORY-BAND", "80M"}}));
  // No [Etape]: the whole day is one stage.
  // No [Etape]: the whole contest day is one stage.
  const auto day = ContactMinute("        2024-05-11 0000");
  ASSERT_TRUE(day);
  ASSERT_EQ(rules.stages.size(), 1u);
  EXPECT_TRUE(rules.dated);
  EXPECT_EQ(rules.stages[0].start, *day);
  // The end is the next midnight, 1440 minutes on, and is itself outside the stage.
  EXPECT_EQ(rules.stages[0].end, *day + 24 * 60);
  EXPECT_EQ(rules.duplicates.scope, DuplicateScope::kBandAndMode);
  EXPECT_EQ(rules.multipliers.scope, MultiplierScope::kBand);
  EXPECT_EQ(rules.multipliers.own_county, OwnCounty::kAlwaysCounted);
  EXPECT_FALSE(rules.multipliers.station_county_counts_too);
  EXPECT_FALSE(rules.multipliers.foreign_prefixes);
  EXPECT_EQ(rules.exchange.counties,
            (std::vector<std::string>{"AB", "BC", "DB"}));
  // In the order of the list, whatever order they are named in.
  EXPECT_EQ(rules.multipliers.counties, (std::vector<std::string>{"AB", "DB"}));
  EXPECT_EQ(rules.score_method, ScoreMethod::kPointsTimesMultiplierSum);
  // CW has its own points, PH takes the other modes', and BC doubles them.
  EXPECT_EQ(QsoPoints(rules, "CW", "AB"), 5);
  EXPECT_EQ(QsoPoints(rules, "PH", "AB"), 3);
  // RY has no points of its own, so it takes the 3 of the other modes, and BC doubles them to 6.
  EXPECT_EQ(QsoPoints(rules, "RY", "BC"), 6);
  // The contest day is named: another day is outside every stage.
  EXPECT_EQ(StageOf(rules, *day + 12 * 60), 0u);
  // 36 hours after midnight is noon of the next day: the time of day would fit, but the date does
  // not.
  EXPECT_EQ(StageOf(rules, *day + 36 * 60), std::nullopt);
  EXPECT_EQ(StageOf(rules, *day - 12 * 60), std::nullopt);
}

TEST(ContestRulesTest, EqualStagesFollowOneAnother) {
  std::vector<std::string> lines = kGoodLines;
  lines[6] = "Start=16:00";
  lines[7] = "Durata=30";
  // Inserted right behind the two replaced lines, so that the key stays in the same section as
  // Start and Durata.
  lines.insert(lines.begin() + 8, "Numar=4");
  const ContestRules rules = ParseContestRules("r.ini", Joined(lines));
  ASSERT_EQ(rules.stages.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Each stage begins where the one before it ends: 16:00, 16:30, 17:00 and 17:30. No date is
    // given, so the values count from midnight.
    EXPECT_EQ(rules.stages[i].start, Minute(16, 0) + 30 * int(i));
    EXPECT_EQ(rules.stages[i].end, Minute(16, 30) + 30 * int(i));
  }
}

// A stage holds its first minute, not its end; between and around the
// stages nothing does.
TEST(ContestRulesTest, StageOfTakesTheTimeOfDay) {
  std::vector<std::string> lines = kGoodLines;
  // Moving the second stage to 16:30 leaves a gap after the first one ends at 16:00, so a minute
  // between stages can be tried too.
  lines[7] = "Etapa2=16:30-17:00";
  const ContestRules rules = ParseContestRules("r.ini", Joined(lines));
  const struct {
    const char* time;
    std::optional<std::size_t> stage;
  } cases[] = {
      {"1459", std::nullopt}, {"1500", 0u},           {"1559", 0u},
      {"1600", std::nullopt}, {"1629", std::nullopt}, {"1630", 1u},
      {"1659", 1u},           {"1700", std::nullopt}, {"0000", std::nullopt}};
  for (const auto& c : cases) {
    // The stages have no dates, so the same time must give the same stage on two unrelated days.
    for (const char* date : {"2024-05-11", "2031-12-31"}) {
      const auto minute =
          ContactMinute(std::string("        ") + date + " " + c.time);
      ASSERT_TRUE(minute);
      EXPECT_EQ(StageOf(rules, *minute), c.stage) << date << " " << c.time;
    }
  }
}

TEST(ContestRulesTest, ReadsTheContactOfALogLineOnly) {
  // The call and the received county are in lower case on purpose: the checks below expect them
  // back as typed.
  QsoEntry entry{"3500", "CW", "2024-05-11", "15",  "07", "YO8TST", "599",
                 "001",  "NT", "yo9abc",     "579", "12", "db"};
  const std::string row = ComposeLogLine(entry);
  const auto contact = ReadContestContact(row);
  ASSERT_TRUE(contact);
  EXPECT_EQ(contact->band, "3500");
  EXPECT_EQ(contact->mode, "CW");
  EXPECT_EQ(contact->call, "yo9abc");
  EXPECT_EQ(contact->county_sent, "NT");
  EXPECT_EQ(contact->county_received, "db");
  // The contact's minute also counts days, so the remainder by 1440 leaves the time of day: 15:07
  // is 907.
  EXPECT_EQ(contact->minute % (24 * 60), Minute(15, 7));

  // An empty received county still makes a readable contact. The entry keeps this change, so the
  // rows built by the lambda below start from a row already shown to be readable.
  entry.county_received = "";
  const std::string no_county = ComposeLogLine(entry);
  ASSERT_TRUE(ReadContestContact(no_county));
  EXPECT_EQ(ReadContestContact(no_county)->county_received, "");

  // Works on a copy of the entry, so each bad row differs from the readable one in a single field
  // and changes do not pile up.
  auto with = [&](auto change) {
    QsoEntry changed = entry;
    change(changed);
    return ComposeLogLine(changed);
  };
  const std::string junk[] = {
      "",
      std::string(74, ' '),
      "hand typed junk",
      row.substr(0, 40),
      with([](QsoEntry& e) { e.call = ""; }),
      with([](QsoEntry& e) { e.frequency = "2000"; }),
      with([](QsoEntry& e) { e.minute = "75"; }),
      with([](QsoEntry& e) { e.date_text = "2024/05/11"; }),
  };
  for (const std::string& text : junk) {
    EXPECT_FALSE(ReadContestContact(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

// Notepad's UTF-8, mark and all, is read into the code page the program
// keeps its texts in; the comma-below letters become the cedilla ones.
TEST(ContestRulesTest, Utf8WithItsMarkIsReadIntoTheCodePage) {
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& line : testing::kGoodLines) {
    // The literal is split before "ei" because a hex escape takes in every hex digit that follows,
    // and the e would become part of \x9B.
    text += (line == "Nume=Proba" ? "Nume=Cupa D\xC3\xA2mbovi\xC8\x9B"
                                    "ei"
                                  : line) +
            "\r\n";
  }
  const ContestRules rules = ParseContestRules("r.ini", text);
  EXPECT_EQ(rules.name,
            "Cupa D\xE2mbovi\xFE"
            "ei");
  // The same bytes without the mark are code page bytes, taken as they are.
  EXPECT_EQ(ParseContestRules("r.ini", text.substr(3)).name,
            "Cupa D\xC3\xA2mbovi\xC8\x9B"
            "ei");
}

// A stage that ends before it starts crosses midnight only when its date
// says which midnight; the stages are dated all or none.
TEST(ContestRulesTest, MidnightAndDatesOfStages) {
  auto with_stages = [](const std::string& stages) {
    std::string text;
    for (const std::string& line : testing::kGoodLines) {
      // Drops the numbered stage lines but keeps the [Etape] header, which starts with a bracket.
      // The new stages go in right after that header, inside their section.
      if (line.starts_with("Etapa")) continue;
      text += line + "\n";
      if (line == "[Etape]") text += stages;
    }
    return ParseContestRules("r.ini", text);
  };
  const ContestRules night = with_stages("Etapa1=2027-01-02 22:00-02:00\n");
  // The end falls on the day after the named date: 22:00 to 02:00 is 240 minutes, not a negative
  // length.
  EXPECT_EQ(night.stages[0].end - night.stages[0].start, 4 * 60);
  EXPECT_THROW(with_stages("Etapa1=22:00-02:00\n"), ContestRulesError);
  EXPECT_THROW(with_stages("Etapa1=2027-01-02 15:00-16:00\n"
                           "Etapa2=16:00-17:00\n"),
               ContestRulesError);
  const ContestRules days = with_stages(
      "Start=16:00\nDurata=60\nNumar=2\nZile=2027-01-04 2027-01-11\n");
  // Numar counts the stages of one day, so two stages on two days make four.
  ASSERT_EQ(days.stages.size(), 4u);
  // The stages run day by day, so index 2 is the first of the second day, exactly a week or 10080
  // minutes after index 0.
  EXPECT_EQ(days.stages[2].start - days.stages[0].start, 7 * 24 * 60);
}

}  // namespace
}  // namespace tavro
