// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_check.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logcore/callsign.h"
#include "logcore/log_line.h"
#include "tests/contest_fixtures.h"

namespace tavro {
namespace {

using testing::Definition;

// A contact as the program logs it.
struct Contact {
  // Line() cuts this into hour and minute, and substr throws on fewer than two characters, so each
  // contact must give it. The cases fill these fields by position: a field moved or put in between
  // would shift their values.
  std::string time;  // HHMM
  std::string call;
  std::string county = "BC";
  std::string mode = "CW";
  // Rows that leave this out all send 001, which suits a fixed code; the serial and relay cases
  // give their own.
  std::string code_sent = "001";
  std::string code_received = "005";
  std::string band = "3500";
  std::string date = testing::kDay;
  // A listener's correspondent stands where the own call does.
  std::string station = "YO8TST";
};

// The RST both ways and the county sent are the same on each row, since no case here looks at
// them. The values go to the entry by position, in the order the log line holds them.
std::string Line(const Contact& c) {
  return ComposeLogLine({c.band, c.mode, c.date, c.time.substr(0, 2),
                         c.time.substr(2, 2), c.station, "599", c.code_sent,
                         "NT", c.call, "599", c.code_received, c.county});
}

// The station header of a complete log.
CheckedHeader GoodHeader() {
  // Leaves nothing to report about the header, so a case that uses it lists the findings of its
  // rows alone.
  return {"YO8TST", "Ion", "SINGLE-OP LOW", "CUPA"};
}

// What one finding must be, field by field.
struct Expected {
  FindingKind kind;
  // Counted from 0, while the reasons name rows from 1: row 1 here is "randul 2" in a text. Empty
  // for a finding about the header, which belongs to no row.
  std::optional<std::size_t> row;
  // As HH:MM, or empty when the row has no time to show.
  std::string time;
  std::string reason;
};

// One log with the settings it is checked under. The cases fill it by position, which is why
// `listener`, needed by a single case, stands last with a default.
struct Case {
  const char* name;
  std::vector<std::string> rows;
  // Without a definition the check falls back on general rules, such as duplicates by the clock
  // hour.
  std::optional<ContestRules> rules;
  CodeSentRule code_sent = CodeSentRule::kFixed;
  CheckedHeader header = GoodHeader();
  // Call to county; a call not listed is one the callbook does not know.
  std::map<std::string, std::string> callbook;
  // In the order the check reports them, which goes by kind of check before row: a time finding on
  // row 1 can follow a band finding on row 2.
  std::vector<Expected> findings;
  bool listener = false;
};

// A listener's reception of YO8AAA at `time`, heard working `correspondent`.
std::string Reception(const char* time, const char* correspondent) {
  // The station is the last field, so the ones before it are written out with their defaults.
  return Line({time, "YO8AAA", "BC", "CW", "001", "005", "3500", testing::kDay,
               correspondent});
}

ContestRules StageRules() {
  return Definition("Domeniu=etapa", "Domeniu=etapa", "suma_produselor");
}
// Differs from StageRules() in the first text, which governs duplicates: a station may be worked
// again in another mode of the same stage, but not within 5 minutes.
ContestRules ModeInStageRules() {
  return Definition("Domeniu=mod_etapa\nPauzaMinute=5", "Domeniu=etapa",
                    "suma_produselor");
}

std::vector<Case> Cases() {
  using K = FindingKind;
  std::vector<Case> cases;
  // YO8AAA comes twice, but in two clock hours, and the 58 minutes from 15:02 to 16:00 are not yet
  // a jump. The codes sent repeat 001, which a fixed code allows.
  cases.push_back({"clean log, no definition",
                   {Line({"1500", "YO8AAA"}), Line({"1501", "YO3BBB", "BU"}),
                    Line({"1502", "YO8CCC", "BC", "PH", "002"}),
                    Line({"1600", "YO8AAA", "BC", "CW", "003"})},
                   std::nullopt,
                   CodeSentRule::kFixed,
                   GoodHeader(),
                   {{"YO8AAA", "BC"}},
                   {}});
  // The second contact is in another mode and 10 minutes later, past the 5 the definition asks
  // for; the third falls in the next stage.
  cases.push_back(
      {"clean log under a definition",
       {Line({"1500", "YO8AAA", "BC"}), Line({"1510", "YO8AAA", "BC", "PH"}),
        Line({"1600", "YO8AAA", "BC"})},
       ModeInStageRules(),
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {}});
  // 15:30 shares its hour with 15:00, while 16:00 starts afresh. "yo8aaa" is the same station,
  // calls being compared without regard to case. The last row is a day later, so no duplicate, but
  // 24 x 60 + 1 = 1441 minutes after the row before.
  cases.push_back(
      {"duplicates by the clock hour without a definition",
       {Line({"1500", "YO8AAA"}), Line({"1530", "YO8AAA"}),
        Line({"1600", "YO8AAA"}), Line({"1601", "yo8aaa"}),
        Line({"1602", "YO8AAA", "BC", "CW", "001", "005", "3500",
              "2024-05-12"})},
       std::nullopt,
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kDuplicate, 1, "15:30", "Dublura cu randul 1 (YO8AAA, 15:00)"},
        {K::kDuplicate, 3, "16:01", "Dublura cu randul 3 (YO8AAA, 16:00)"},
        {K::kTime, 4, "16:02", "Salt de 1441 minute dupa randul 4"}}});
  // The row logged first, at 15:20, is the duplicate, because the second was made at 15:10. The
  // same pair also breaks the order of times, and 16:10 is in the next stage.
  cases.push_back(
      {"duplicates per stage: the earliest by time counts",
       {Line({"1520", "YO8AAA"}), Line({"1510", "YO8AAA"}),
        Line({"1610", "YO8AAA"})},
       StageRules(),
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kDuplicate, 0, "15:20", "Dublura cu randul 2 (YO8AAA, 15:10)"},
        {K::kTime, 1, "15:10", "Ora merge inapoi: dupa 15:20 (randul 1)"}}});
  // PH at 15:03 is 3 minutes after CW, under the 5 required, so it is a duplicate. PH at 15:06 is
  // 6 minutes after and counts; the refused 15:03 does not stand in its way. CW at 15:07 repeats
  // the mode of row 1 in the same stage.
  cases.push_back(
      {"per mode in a stage, with the gap between modes",
       {Line({"1500", "YO8AAA"}), Line({"1503", "YO8AAA", "BC", "PH"}),
        Line({"1506", "YO8AAA", "BC", "PH"}),
        Line({"1507", "YO8AAA", "BC", "CW"})},
       ModeInStageRules(),
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kDuplicate, 1, "15:03", "Dublura cu randul 1 (YO8AAA, 15:00)"},
        {K::kDuplicate, 3, "15:07", "Dublura cu randul 1 (YO8AAA, 15:00)"}}});
  // The 30 minutes run from the contact that counted: 15:35 is 35 after 15:00 and passes, though
  // just 15 after the duplicate at 15:20. Across stages 5 minutes must pass: 16:02 is 4 after
  // 15:58 and fails, 16:10 is 12 after it and passes.
  cases.push_back(
      {"duplicate windows in a stage and the gap across stages",
       {Line({"1500", "YO8AAA"}), Line({"1520", "YO8AAA"}),
        Line({"1535", "YO8AAA"}), Line({"1558", "YO8BBB"}),
        Line({"1602", "YO8BBB"}), Line({"1610", "YO8BBB"})},
       Definition("Domeniu=etapa\nFereastraMinute=30\nPauzaEtape=5",
                  "Domeniu=etapa", "suma_produselor"),
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kDuplicate, 1, "15:20", "Dublura cu randul 1 (YO8AAA, 15:00)"},
        {K::kDuplicate, 4, "16:02", "Dublura cu randul 4 (YO8BBB, 15:58)"}}});
  // YO8AAA is heard four times in one stage. Another correspondent makes it a new reception, and
  // the row without one matches neither; the 15:20 row alone repeats the pair of row 1.
  cases.push_back(
      {"a listener's duplicates: the station heard with the same "
       "correspondent",
       {Reception("1500", "YO5BBB"), Reception("1510", "YO2CCC"),
        Reception("1520", "YO5BBB"), Reception("1530", "")},
       StageRules(),
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kDuplicate, 2, "15:20", "Dublura cu randul 1 (YO8AAA, 15:00)"}},
       true});
  cases.push_back(
      {"outside the stages and the contest day; a mode and band not scored",
       {Line({"1459", "YO8AAA"}), Line({"1500", "YO8BBB", "BC", "RY"}),
        Line({"1501", "YO8CCC", "BC", "CW", "001", "005", "7000"})},
       Definition("Domeniu=etapa", "", "suma_punctelor"),
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kOutsideContest, 0, "14:59", "In afara etapelor"},
        {K::kModeOrBand, 1, "15:00", "Modul RY nu e in concurs"}}});
  {
    // The contest day named, and the one band its Cabrillo category names.
    ContestRules rules = StageRules();
    // Midnight of the contest day. Undated stages count from midnight, so adding it turns their
    // bounds into times on that one day.
    const std::int64_t day_start = testing::At("0000");
    // Goes together with the shift below: dated rules hold stage bounds that include the day, and
    // one change without the other would put the rows outside the stages.
    rules.dated = true;
    for (ContestStage& stage : rules.stages) {
      stage.start += day_start;
      stage.end += day_start;
    }
    rules.bands = {"3500"};
    // 7000 is a band the program knows but the contest does not use; 2800 is neither, and gets a
    // finding for each. The time finding reads 15:01 after 15:00 because the text leaves out the
    // dates: row 1 is from the day after.
    cases.push_back(
        {"another day; a band the definition's category leaves out",
         {Line({"1500", "YO8AAA", "BC", "CW", "001", "005", "3500",
                "2024-05-12"}),
          Line({"1501", "YO8BBB", "BC", "CW", "001", "005", "7000"}),
          Line({"1502", "YO8CCC", "BC", "CW", "001", "005", "2800"})},
         rules,
         CodeSentRule::kFixed,
         GoodHeader(),
         {},
         {{K::kOutsideContest, 0, "15:00", "In afara zilei concursului"},
          {K::kModeOrBand, 1, "15:01", "Banda 7000 nu e in concurs (80M)"},
          {K::kModeOrBand, 2, "15:02", "Banda 2800 nu e in lista"},
          {K::kModeOrBand, 2, "15:02", "Banda 2800 nu e in concurs (80M)"},
          {K::kTime, 1, "15:01", "Ora merge inapoi: dupa 15:00 (randul 1)"}}});
  }
  // DL2ABC with DL and YO8DDD/P, whose callbook county agrees, are the two rows that pass. A
  // foreign station must not have a Romanian county, and one that is valid in itself is still
  // reported when the callbook has another, as SV against IS.
  cases.push_back(
      {"calls and counties",
       {Line({"1500", "YO8AA1"}), Line({"1501", "YO8BBB", ""}),
        Line({"1502", "YO8CCC", "XX"}), Line({"1503", "DL1ABC", "BV"}),
        Line({"1504", "DL2ABC", "DL"}), Line({"1505", "YO8DDD/P", "IS"}),
        Line({"1506", "YO8EEE", "SV"})},
       std::nullopt,
       CodeSentRule::kFixed,
       GoodHeader(),
       {{"YO8EEE", "IS"}, {"YO8DDD/P", "IS"}},
       {{K::kNotCallsign, 0, "15:00", "Indicativ invalid: YO8AA1"},
        {K::kCounty, 1, "15:01", "Judet lipsa"},
        {K::kCounty, 2, "15:02", "Judet necunoscut: XX"},
        {K::kCounty, 3, "15:03", "Statie straina cu judet: BV"},
        {K::kCallbookCounty, 6, "15:06", "Judet SV, in callbook IS"}}});
  // With a definition its own list decides which counties exist: this one has TM but not AG.
  cases.push_back(
      {"a definition's own code list",
       {Line({"1500", "YO8AAA", "AG"}), Line({"1501", "YO8BBB", "TM"})},
       StageRules(),
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kCounty, 0, "15:00", "Judet necunoscut: AG"}}});
  // Each number is held against the last readable one, not the highest. After 005 comes 004, out
  // of order; TOP is passed over; so 007 is measured from 004 and the missing ones are 005-006,
  // not 006 alone.
  cases.push_back(
      {"serial numbers repeated, skipped, out of order, not numbers",
       {Line({"1500", "YO8AAA", "BC", "CW", "001"}),
        Line({"1501", "YO8BBB", "BC", "CW", "002"}),
        Line({"1502", "YO8CCC", "BC", "CW", "002"}),
        Line({"1503", "YO8DDD", "BC", "CW", "005"}),
        Line({"1504", "YO8EEE", "BC", "CW", "004"}),
        Line({"1505", "YO8FFF", "BC", "CW", "TOP"}),
        Line({"1506", "YO8GGG", "BC", "CW", "007"})},
       std::nullopt,
       CodeSentRule::kSerial,
       GoodHeader(),
       {},
       {{K::kCodeSent, 2, "15:02", "Numar repetat: 002 (randul 2)"},
        {K::kCodeSent, 3, "15:03", "Numar sarit: lipseste 003-004"},
        {K::kCodeSent, 4, "15:04", "Numar in afara ordinii: 004 dupa 005"},
        {K::kCodeSent, 5, "15:05", "Numar transmis nenumeric: TOP"},
        {K::kCodeSent, 6, "15:06", "Numar sarit: lipseste 005-006"}}});
  // Each row must send what the row before received. Row 2 sends the 12 from row 1; row 3 sends 12
  // again where 7 had come in, which the text writes as 007. The first row has nothing before it
  // to be held against.
  cases.push_back({"a relay sends on the code just received",
                   {Line({"1500", "YO8AAA", "BC", "CW", "8", "12"}),
                    Line({"1501", "YO8BBB", "BC", "CW", "12", "7"}),
                    Line({"1502", "YO8CCC", "BC", "CW", "12", "9"})},
                   std::nullopt,
                   CodeSentRule::kRelay,
                   GoodHeader(),
                   {},
                   {{K::kCodeSent, 2, "15:02",
                     "Stafeta: transmis 12, primit inainte 007 (randul 2)"}}});
  // Each time is compared with the row just before, so 14:55 after 14:50 is in order although
  // 15:00 came earlier. From 14:55 to 16:00 is 65 minutes, too long a jump.
  cases.push_back(
      {"times backwards and a jump longer than the stage",
       {Line({"1500", "YO8AAA"}), Line({"1450", "YO8BBB"}),
        Line({"1455", "YO8CCC"}), Line({"1600", "YO8DDD"})},
       std::nullopt,
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kTime, 1, "14:50", "Ora merge inapoi: dupa 15:00 (randul 1)"},
        {K::kTime, 3, "16:00", "Salt de 65 minute dupa randul 3"}}});
  // The last row has the right layout, but its time, at offset 19, is overwritten with hour 25 and
  // minute 99. The finding still shows it as 25:99, while the other two have no time to show. The
  // offset depends on the layout ComposeLogLine gives.
  cases.push_back(
      {"rows that are not contact lines",
       {Line({"1500", "YO8AAA"}), "", "YO8BBB 599 001",
        Line({"1501", "YO8CCC"}).replace(19, 4, "2599")},
       std::nullopt,
       CodeSentRule::kFixed,
       GoodHeader(),
       {},
       {{K::kNotContactLine, 1, "", "Rand gol"},
        {K::kNotContactLine, 2, "", "Nu e o linie de contact"},
        {K::kNotContactLine, 3, "25:99", "Nu e o linie de contact"}}});
  // A callsign of one space counts as missing. Header findings carry neither row nor time.
  cases.push_back(
      {"the Cabrillo header without a definition",
       {Line({"1500", "YO8AAA"})},
       std::nullopt,
       CodeSentRule::kFixed,
       {" ", "", "", ""},
       {},
       {{K::kCabrilloHeader, std::nullopt, "", "Indicativul statiei lipseste"},
        {K::kCabrilloHeader, std::nullopt, "", "Numele operatorului lipseste"},
        {K::kCabrilloHeader, std::nullopt, "", "Concursul nu e ales"},
        {K::kCabrilloHeader, std::nullopt, "", "Categoria lipseste"}}});
  // The words are matched whatever their case. SO-CW is no value the format has, and LOW and high
  // both set the power. The empty contest name is not reported, since a definition is given.
  cases.push_back(
      {"a Cabrillo 3.0 category the template does not allow",
       {Line({"1500", "YO8AAA"})},
       StageRules(),
       CodeSentRule::kFixed,
       {"YO8TST", "Ion", "single-op LOW SO-CW high", ""},
       {},
       {{K::kCabrilloHeader, std::nullopt, "",
         "Categoria \"SO-CW\" nu e in formatul Cabrillo al concursului"},
        {K::kCabrilloHeader, std::nullopt, "",
         "Categoria are doua valori CATEGORY-POWER"}}});
  return cases;
}

TEST(LogCheckTest, FindsEachKindRowByRow) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    LogCheckInput input;
    // Points into the case itself, which outlives the check.
    if (c.rules) input.rules = &*c.rules;
    input.code_sent = c.code_sent;
    input.listener = c.listener;
    input.header = c.header;
    input.callbook_county =
        [&](std::string_view call) -> std::optional<std::string> {
      // The map is keyed by std::string and cannot be searched with a string_view, hence the copy.
      const auto found = c.callbook.find(std::string(call));
      if (found == c.callbook.end()) return std::nullopt;
      return found->second;
    };
    const std::vector<LogFinding> found = CheckLog(LogRows(c.rows), input);
    // Runs to the longer of the two lists, so that a finding missing and one too many both fail.
    // The two ASSERT_LT stop before an index past either end and print the finding that has no
    // partner.
    for (std::size_t i = 0; i < std::max(found.size(), c.findings.size());
         ++i) {
      SCOPED_TRACE("finding " + std::to_string(i));
      ASSERT_LT(i, found.size()) << c.findings[i].reason;
      ASSERT_LT(i, c.findings.size()) << FindingText(found[i]);
      const Expected& e = c.findings[i];
      EXPECT_EQ(found[i].kind, e.kind) << FindingText(found[i]);
      EXPECT_EQ(found[i].row, e.row) << FindingText(found[i]);
      EXPECT_EQ(found[i].time, e.time);
      EXPECT_EQ(found[i].reason, e.reason);
    }
  }
}

TEST(LogCheckTest, SaysFindingsAndTheirKinds) {
  ContestRules rules = StageRules();
  LogCheckInput input;
  input.rules = &rules;
  input.header = GoodHeader();
  // Three faults in mixed order: the findings come by kind of check, so row 3, which is no contact
  // line, is reported before the duplicate in row 2.
  const auto found =
      CheckLog(LogRows({Line({"1500", "YO8AAA"}), Line({"1501", "YO8AAA"}), "x",
                        Line({"1502", "YO8BBB", "AG"})}),
               input);
  // An ASSERT, because the lines below index the findings.
  ASSERT_EQ(found.size(), 3u);
  // No time could be read from "x", so the text goes from the row straight to the reason.
  EXPECT_EQ(FindingText(found[0]), "Randul 3: Nu e o linie de contact");
  EXPECT_EQ(FindingText(found[1]),
            "Randul 2, 15:01: Dublura cu randul 1 (YO8AAA, 15:00)");
  // The total first, then a count for each kind found; a log without findings gives an empty text,
  // not a zero.
  EXPECT_EQ(FindingsSummary(found),
            "3 observatii: 1 Randuri care nu sunt contacte, 1 Dubluri, "
            "1 Judete");
  EXPECT_EQ(FindingsSummary({}), "");
}

// The two questions are independent: "YO8" is no callsign, having no letters after the digit, yet
// its prefix is Romanian.
TEST(CallsignTest, TellsCallsFromOtherText) {
  // With a slash, a prefix in front decides the country: YO/DL1ABC counts as Romanian and
  // DL/YO8ABC does not, while endings such as /P or /9 change nothing. YO8ABCDE has too many
  // letters after its digit, and A/B/C/D too many parts.
  struct {
    const char* text;
    bool call;
    bool romanian;
  } const cases[] = {
      {"YO8ABC", true, true},    {"yo8abc", true, true},
      {"YR100R", true, true},    {"YP0A", true, true},
      {"9A1AA", true, false},    {"2E0ABC", true, false},
      {"K1A", true, false},      {"DL/YO8ABC", true, false},
      {"YO/DL1ABC", true, true}, {"YO8ABC/P", true, true},
      {"YO8ABC/9", true, true},  {"EA8/DL1ABC/P", true, false},
      {"YO8", false, true},      {"YO8AA1", false, true},
      {"8ABC", false, false},    {"YOABC", false, true},
      {"YO8ABCDE", false, true}, {"", false, false},
      {"YO8ABC/", false, true},  {"A/B/C/D", false, false},
      {"YO8 ABC", false, true},  {"12345A", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasCallsignShape(c.text), c.call) << c.text;
    EXPECT_EQ(IsRomanianCall(c.text), c.romanian) << c.text;
  }
}

}  // namespace
}  // namespace tavro
