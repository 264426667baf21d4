// SPDX-License-Identifier: GPL-3.0-or-later
// A contest definition chosen through the program: its score, counties and
// duplicates as the window shows them, the choice kept in the settings,
// a broken definition refused, and Cabrillo 3.0.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exchange/cabrillo.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/typed_score.h"
#include "tests/contest_fixtures.h"
#include "tests/state_fixture.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing::At;
using testing::LoadShippedRules;
using testing::ReadBytes;
using testing::ShippedRulesFolder;
using testing::TestFolder;
using testing::WriteBytes;

// The day of the shipped Cupa Moldovei, which most of these tests work.
constexpr UtcTime kContestStart{2027, 2, 15, 14, 0, 0};

// A folder with the shipped definitions beside the program, and settings
// that choose `definition` for a station of `county`.
void Prepare(const TestFolder& folder, const std::string& definition,
             const std::string& county) {
  fs::create_directories(folder / "regulamente");
  for (const auto& file : fs::directory_iterator(ShippedRulesFolder())) {
    fs::copy_file(file.path(),
                  fs::path(folder / "regulamente") / file.path().filename());
  }
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8TST\r\nJud=" + county +
                 "\r\nFrecventa=3500\r\n" +
                 (definition.empty()
                      ? ""
                      : "[Regulament]\r\nFisier=" + definition + "\r\n"));
}

// The contact typed as the operator types it, at the time given.
void TypeAt(MainWindowState& state, const testing::Qso& qso) {
  EntryFields& fields = state.form().contact().fields;
  fields.frequency = qso.band;
  fields.mode = qso.mode;
  fields.hour = qso.time.substr(0, 2);
  fields.minute = qso.time.substr(2, 2);
  fields.call = qso.call;
  fields.code_received = "001";
  fields.county_received = qso.county;
  state.form().call_check().CheckCallAgain();
  state.form().call_check().CallKeyReleased();
}

void Log(MainWindowState& state, const std::vector<testing::Qso>& qsos) {
  for (const testing::Qso& qso : qsos) {
    TypeAt(state, qso);
    testing::LogAsItIs(state);
  }
}

std::string ScoreLineAt(MainWindowState& state, const std::string& hhmm) {
  state.form().contact().fields.call.clear();
  state.form().contact().fields.hour = hhmm.substr(0, 2);
  state.form().contact().fields.minute = hhmm.substr(2, 2);
  return TypedScoreLine(state.book().contest(), state.form().contact());
}

// The logs scored by hand beside the definitions, typed into the program:
// the window's line and counties give the same figures.
TEST(ContestChoiceTest, ShippedDefinitionsScoreAsWorkedOutByHand) {
  struct Case {
    const char* definition;
    const char* county;
    int year, month, day;
    std::vector<testing::Qso> log;
    std::vector<std::pair<const char*, const char*>> lines;  // time, line
    const char* counties_at;
    std::vector<std::string> worked;  // multiplier counties at that time
  } cases[] = {
      {"cupa_moldovei.ini",
       "NT",
       2027,
       2,
       15,
       {{"1500", "CW", "YO8AAA", "BC"},   // 4; M: YO8AAA, NT (own)
        {"1503", "PH", "YO8AAA", "BC"},   // 3 min after the CW: dupe
        {"1505", "PH", "YO8AAA", "BC"},   // 2
        {"1510", "CW", "YO8BBB", "BC"},   // 4; M: YO8BBB
        {"1512", "CW", "YO2CCC", "TM"},   // 4; M: TM
        {"1520", "PH", "YU1AA", "YU"},    // 2; M: prefix YU
        {"1525", "CW", "YO8DDD", "NT"},   // 4
        {"1530", "CW", "YO2CCC", "TM"},   // dupe
        {"1600", "CW", "YO8AAA", "BC"},   // 4; M: YO8AAA, NT (own)
        {"1602", "PH", "YO2CCC", "TM"},   // 2; M: TM
        {"1700", "CW", "YO9ZZZ", "AB"}},  // after stage II
       {{"1530", "Etapa 1: 6 QSO, 20 p x 5 = 100; total 118"},
        {"1610", "Etapa 2: 2 QSO, 6 p x 3 = 18; total 118"},
        {"1700", "In afara etapelor; total 118"}},
       "1530",
       // BC's stations count in its place.
       {"BC", "TM", "NT"}},
      {"cupa_dambovitei.ini",
       "NT",
       2027,
       9,
       26,
       {{"0400", "CW", "YO9AAA", "DB"},   // 4; M: YO9AAA, DB, NT (own)
        {"0410", "CW", "YO9BBB", "DB"},   // 4; M: YO9BBB
        {"0415", "PH", "YO9AAA", "DB"},   // SSB in the CW stage: void
        {"0420", "CW", "YO3CCC", "BU"},   // 2; M: BU
        {"0425", "CW", "DL1ABC", "DL"},   // 2
        {"0430", "CW", "YO4DDD", ""},     // 2
        {"0500", "PH", "YO9AAA", "DB"}},  // 4; M: YO9AAA, DB, NT
       {{"0430", "Etapa 1: 5 QSO, 14 p x 5 = 70; total 82 x 2 etape = 164"},
        {"0500", "Etapa 2: 1 QSO, 4 p x 3 = 12; total 82 x 2 etape = 164"}},
       "0430",
       {"DB", "BU", "NT"}},
      {"cn_rtty.ini",
       "NT",
       2027,
       9,
       6,
       {{"1600", "RY", "YO2AAA", ""},   // 2
        {"1610", "RY", "YO2AAA", ""},   // dupe
        {"1629", "RY", "YO3BBB", ""},   // 2
        {"1630", "RY", "YO2AAA", ""},   // 2
        {"1645", "CW", "YO5CCC", ""},   // CW: not scored
        {"1800", "RY", "YO6DDD", ""}},  // after stage 4
       {{"1615", "Etapa 1: 2 QSO, 4 p; total 6"},
        {"1745", "Etapa 4: 0 QSO, 0 p; total 6"},
        {"1800", "In afara etapelor; total 6"}},
       "1615",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    TestFolder folder;
    Prepare(folder, c.definition, c.county);
    auto state = testing::StartProgram(folder, kContestStart);
    ASSERT_EQ(state->book().contest().file_name(), c.definition);
    state->form().DateChosen(c.year, c.month, c.day);
    Log(*state, c.log);
    ASSERT_EQ(state->book().log().rows().size(), c.log.size());
    for (const auto& [time, line] : c.lines) {
      EXPECT_EQ(ScoreLineAt(*state, time), line) << time;
    }
    ScoreLineAt(*state, c.counties_at);
    const ContestRules rules = LoadShippedRules(c.definition);
    std::vector<std::string> missing;
    for (const std::string& code : rules.multipliers.counties) {
      if (std::find(c.worked.begin(), c.worked.end(), code) == c.worked.end()) {
        missing.push_back(code);
      }
    }
    EXPECT_EQ(
        TypedMissingCounties(state->book().contest(), state->form().contact()),
        missing);
  }
}

// The Call colour follows the definition's scope, not the clock hour: a
// station worked in CW is new in PH five minutes on, and a county not yet
// worked in the stage shows as a new multiplier.
TEST(ContestChoiceTest, CallColourFollowsTheDefinition) {
  TestFolder folder;
  Prepare(folder, "cupa_moldovei.ini", "NT");
  auto state = testing::StartProgram(folder, kContestStart);
  state->form().DateChosen(2027, 2, 15);
  Log(*state, {{"1500", "CW", "YO8AAA", "BC"}, {"1510", "CW", "YO2CCC", "TM"}});
  const struct {
    testing::Qso typed;
    CallColour colour;
  } cases[] = {
      {{"1503", "PH", "YO8AAA", "BC"}, CallColour::kRed},  // 3 min apart
      {{"1505", "PH", "YO8AAA", "BC"}, CallColour::kBlack},
      {{"1545", "CW", "YO2CCC", "TM"}, CallColour::kRed},
      {{"1600", "CW", "YO2CCC", "TM"}, CallColour::kNewMultiplier},  // stage 2
      {{"1545", "CW", "YO5XYZ", "BH"}, CallColour::kNewMultiplier},
      {{"1545", "CW", "YO5XYZ", "TM"}, CallColour::kBlack},
  };
  for (const auto& c : cases) {
    TypeAt(*state, c.typed);
    EXPECT_EQ(state->form().call_check().call_colour(), c.colour)
        << c.typed.time << " " << c.typed.mode << " " << c.typed.call;
  }
  // The earlier contact shown is the one the rules find it a duplicate of,
  // not merely the call's last: CW again after a contact in PH.
  Log(*state, {{"1520", "PH", "YO2CCC", "TM"}});
  TypeAt(*state, {"1530", "CW", "YO2CCC", "TM"});
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
  EXPECT_EQ(state->form().call_check().previous_contact(),
            " " + std::string(state->book().log().rows()[1]));
  TypeAt(*state, {"1540", "PH", "YO2CCC", "TM"});
  EXPECT_EQ(state->form().call_check().previous_contact(),
            " " + std::string(state->book().log().rows()[2]));

  // The county typed after the call, or a mode chosen, judges it again.
  TypeAt(*state, {"1545", "CW", "YO5XYZ", "TM"});
  state->form().contact().fields.county_received = "BH";
  state->form().call_check().JudgedTextEdited();
  EXPECT_EQ(state->form().call_check().call_colour(),
            CallColour::kNewMultiplier);
  TypeAt(*state, {"1503", "CW", "YO8AAA", "BC"});
  ASSERT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
  state->form().contact().fields.minute = "05";
  state->form().contact().fields.mode = "PH";
  state->form().ModeEdited();
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kBlack);

  // A contact outside every stage is logged, and said.
  Log(*state, {{"1800", "CW", "YO9ZZZ", "AB"}});
  ASSERT_EQ(state->book().log().rows().size(), 4u);
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text,
            "Contact logat in afara etapelor: nu se puncteaza.");
}

// Whatever changes the rows (contacts, hand edits, a loaded log, a new
// log), the window's score is that of the rows as they stand.
TEST(ContestChoiceTest, ScoreFollowsEveryChangeOfTheRows) {
  TestFolder folder;
  Prepare(folder, "cupa_moldovei.ini", "NT");
  auto state = testing::StartProgram(folder, kContestStart);
  state->form().DateChosen(2027, 2, 15);
  const ContestRules rules = LoadShippedRules("cupa_moldovei.ini");
  std::mt19937 random(3);
  auto any = [&](int bound) {
    return std::uniform_int_distribution<int>(0, bound)(random);
  };
  const char* const calls[] = {"YO8AAA", "YO8BBB", "YO2CCC", "YU1AA"};
  const char* const counties[] = {"BC", "TM", "NT", "YU", "AB"};
  const char* const day = "2027-02-15";
  auto any_qso = [&] {
    const int minute = 50 + any(80);
    testing::Qso qso{std::to_string(14 + minute / 60) +
                         (minute % 60 < 10 ? "0" : "") +
                         std::to_string(minute % 60),
                     any(1) ? "CW" : "PH", calls[any(3)], counties[any(4)]};
    qso.date = day;
    return qso;
  };
  for (int step = 0; step < 120; ++step) {
    switch (any(4)) {
      case 0:
      case 1:
        Log(*state, {any_qso()});
        break;
      case 2:
        if (!state->book().log().rows().empty()) {
          state->book().log().ReplaceRange(
              std::size_t(any(int(state->book().log().rows().size()) - 1)),
              std::size_t(any(1)), {testing::Row(any_qso())});
        }
        break;
      case 3:
        state->book().log().ReplaceAll(
            {testing::Row(any_qso()), "hand typed", testing::Row(any_qso())});
        break;
      default:
        state->log_commands().NewLogDontSaveClick();
    }
    ContactLog fresh;
    ContestScore rescored(rules);
    fresh.Register(rescored);
    fresh.ReplaceAll(state->book().log().rows());
    for (const char* time : {"1505", "1615", "1800"}) {
      ASSERT_EQ(ScoreLineAt(*state, time), rescored.ScoreLine(At(time, day)))
          << "step " << step << ", " << time;
    }
  }
}

// The call typed is judged again by every change of the rows, with no
// handler called after it: a hand edit, a loaded log, a new log. Under a
// definition the score is told of the change before the call is judged.
TEST(ContestChoiceTest, CallColourFollowsEveryChangeOfTheRows) {
  for (const std::string definition : {"", "cupa_moldovei.ini"}) {
    SCOPED_TRACE(definition);
    TestFolder folder;
    Prepare(folder, definition, "NT");
    auto state = testing::StartProgram(folder, kContestStart);
    state->form().DateChosen(2027, 2, 15);
    const char* const day = "2027-02-15";
    const std::string worked =
        testing::Row({"1500", "CW", "YO8AAA", "BC", "3500", "NT", day});
    const std::string other =
        testing::Row({"1500", "CW", "YO8BBB", "TM", "3500", "NT", day});
    const std::string loadable = folder / "continuat.log";
    CabrilloHeader header;
    header.callsign = "YO8TST";
    WriteCabrillo(loadable, header, LogRows({other, worked}),
                  ColumnGuide::k79Characters);
    TypeAt(*state, {"1501", "CW", "YO8AAA", "BC"});
    const CallCheck& check = state->form().call_check();
    ASSERT_NE(check.call_colour(), CallColour::kRed);
    const CallColour unworked = check.call_colour();
    auto worked_mark = [&] {
      return !check.partial_calls().empty() &&
             check.partial_calls().front().worked;
    };

    const struct {
      const char* change;
      std::function<void()> make;
      bool duplicate;
    } changes[] = {
        {"hand edit adds it",
         [&] { state->book().log().ReplaceRange(0, 0, {worked}); }, true},
        {"hand edit changes it",
         [&] { state->book().log().ReplaceRange(0, 1, {other}); }, false},
        {"rows replaced",
         [&] {
           state->book().log().ReplaceAll({other, worked});
         },
         true},
        {"new log", [&] { state->log_commands().NewLogDontSaveClick(); },
         false},
        {"log loaded",
         [&] {
           state->log_commands().LoadLogDontSaveClick(
               [&] { return std::optional(loadable); });
         },
         true},
    };
    for (const auto& c : changes) {
      c.make();
      EXPECT_EQ(check.call_colour(), c.duplicate ? CallColour::kRed : unworked)
          << c.change;
      EXPECT_EQ(worked_mark(), c.duplicate) << c.change;
    }
  }
}

// A definition with an error is refused at start-up by file, line and
// reason; the program runs without one, writes nothing to that file, and
// keeps it named in the settings for the next run.
TEST(ContestChoiceTest, BrokenDefinitionIsRefusedAtStartUp) {
  TestFolder folder;
  Prepare(folder, "rau.ini", "NT");
  const std::string broken = "[Concurs]\r\nNume=Rau\r\nCulori=multe\r\n";
  WriteBytes(folder / "regulamente/rau.ini", broken);
  MainWindowState state(folder / "tavro", testing::FixedClock(kContestStart));
  const std::vector<std::string> failures = state.StartUp();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("regulamente/rau.ini, linia 3"), std::string::npos)
      << failures[0];
  EXPECT_NE(failures[0].find("fara regulament"), std::string::npos);
  EXPECT_EQ(state.book().contest().file_name(), "");
  EXPECT_EQ(TypedScoreLine(state.book().contest(), state.form().contact()), "");
  state.ShutDown();
  EXPECT_EQ(ReadBytes(folder / "regulamente/rau.ini"), broken);
  EXPECT_NE(ReadBytes(folder / "tavro.ini").find("Fisier=rau.ini"),
            std::string::npos);
}

// Only a plain ".ini" name of the folder is read: a settings file cannot
// point the program at another file.
TEST(ContestChoiceTest, SettingsNameOnlyAFileOfTheFolder) {
  for (const char* name : {"../tavro.ini", "/etc/passwd", "sub\\x.ini",
                           "lipsa.ini", "CITESTE.txt"}) {
    SCOPED_TRACE(name);
    TestFolder folder;
    Prepare(folder, name, "NT");
    MainWindowState state(folder / "tavro", testing::FixedClock(kContestStart));
    const auto failures = state.StartUp();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(state.book().contest().file_name(), "");
  }
}

// The choice is made in the station dialog and kept in a section of its
// own, written only once a definition was chosen.
TEST(ContestChoiceTest, ChoiceIsKeptInTheSettings) {
  TestFolder folder;
  Prepare(folder, "", "NT");
  std::string settings;
  {
    auto state = testing::StartProgram(folder, kContestStart);
    state->StationDialogShow();
    EXPECT_EQ(
        state->book().contest().definitions(),
        (std::vector<std::string>{
            "bufnitele_romane.ini", "cn_moduri_digitale.ini", "cn_rtty.ini",
            "cn_ssb.ini", "cupa_brailei.ini", "cupa_dambovitei.ini",
            "cupa_moldovei.ini", "cupa_silver_fox.ini", "dunarea_de_jos.ini",
            "memorial_savopol.ini", "yo_dx_hf.ini"}));
    state->StationDialogOk();
    state->ShutDown();
  }
  settings = ReadBytes(folder / "tavro.ini");
  EXPECT_EQ(settings.find("Regulament"), std::string::npos);
  {
    auto state = testing::StartProgram(folder, kContestStart);
    state->StationDialogShow();
    state->station().dialog_definition() = "cn_rtty.ini";
    state->StationDialogOk();
    EXPECT_EQ(state->book().contest().file_name(), "cn_rtty.ini");
    state->ShutDown();
  }
  // CN RTTY is worked in RTTY alone: choosing it takes that mode.
  const std::string phone = "Modul=PH\r\nrstTrs=59\r\nrstRec=59\r\n";
  settings.replace(settings.find(phone), phone.size(),
                   "Modul=RY\r\nrstTrs=599\r\nrstRec=599\r\n");
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"),
            settings + "[Regulament]\r\nFisier=cn_rtty.ini\r\n");
  {
    auto state = testing::StartProgram(folder, kContestStart);
    EXPECT_EQ(state->book().contest().file_name(), "cn_rtty.ini");
    // A broken one chosen in the dialog is said, and the one in force stays.
    WriteBytes(folder / "regulamente/rau.ini",
               "[Etape]\r\nEtapa1=16:00-15:00\r\n");
    state->StationDialogShow();
    state->station().dialog_definition() = "rau.ini";
    state->StationDialogOk();
    EXPECT_EQ(state->book().contest().file_name(), "cn_rtty.ini");
    // Said in a message box, which stays until the operator has read it.
    const std::vector<std::string> notices = state->TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].starts_with("regulamente/rau.ini")) << notices[0];
    EXPECT_TRUE(notices[0].ends_with("Regulamentul nu s-a schimbat."));
    state->StationDialogShow();
    state->station().dialog_definition() = "";
    state->StationDialogOk();
    EXPECT_EQ(state->book().contest().file_name(), "");
    state->ShutDown();
  }
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"),
            settings + "[Regulament]\r\nFisier=\r\n");
}

// With a definition that asks for it, the Cabrillo file is 3.0 and claims
// the program's score.
TEST(ContestChoiceTest, CabrilloThreeClaimsTheScore) {
  TestFolder folder;
  Prepare(folder, "cn_rtty.ini", "NT");
  auto state = testing::StartProgram(folder, kContestStart);
  state->form().DateChosen(2027, 9, 6);
  Log(*state, {{"1600", "RY", "YO2AAA", ""}, {"1630", "RY", "YO2AAA", ""}});
  const std::string path = folder / "YO8TST.log";
  testing::SaveCabrillo(*state, [&] { return std::optional(path); });
  const std::string bytes = ReadBytes(path);
  EXPECT_TRUE(bytes.starts_with("START-OF-LOG: 3.0\r\n")) << bytes;
  EXPECT_NE(bytes.find("\r\nCLAIMED-SCORE: 4\r\n"), std::string::npos);
  EXPECT_NE(
      bytes.find("\r\nCONTEST: " +
                 LoadShippedRules("cn_rtty.ini").cabrillo_contest + "\r\n"),
      std::string::npos);
  EXPECT_NE(bytes.find("\r\nCREATED-BY: tavro "), std::string::npos);
  // Taken back by "Incarca Log" as it was written.
  const LogRows rows = state->book().log().rows();
  state->log_commands().LoadLogDontSaveClick(
      [&] { return std::optional(path); });
  EXPECT_EQ(state->book().log().rows(), rows);
}

// A listener's station (category SWL) logs receptions: the correspondent
// stands where a contact has the own call, the listener's score follows,
// an incomplete reception is warned of, Cabrillo says SWL and comes back
// whole, and no ADIF file is written.
TEST(ContestChoiceTest, ListenerLogsReceptions) {
  TestFolder folder;
  Prepare(folder, "cupa_moldovei.ini", "NT");
  auto state = testing::StartProgram(folder, kContestStart);
  state->form().DateChosen(2027, 2, 15);
  state->StationDialogShow();
  state->station().dialog().callsign = "YO8-R-123";
  state->station().dialog().category = "SINGLE-OP SWL";
  EXPECT_EQ(state->StationDialogOk(), std::nullopt);
  EXPECT_TRUE(state->form().contact().fields.county_sent.empty());

  // Without the correspondent it is warned of, and Enter again logs it;
  // the County's Enter leads to the correspondent's field first.
  TypeAt(*state, {"1500", "CW", "YO8BBB", "BC"});
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_FALSE(state->form().prompt().message());
  state->LoggingKey(EntryField::kCorrespondent, '\r');
  EXPECT_TRUE(state->book().log().rows().empty());
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text,
            "Lipseste Corespondent. Enter inca o data il logheaza asa.");
  state->LoggingKey(EntryField::kCorrespondent, '\r');
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  // An incomplete reception scores nothing.
  EXPECT_EQ(ScoreLineAt(*state, "1500"),
            "Etapa 1: 0 receptii, 0 p x 0 = 0; total 0");

  TypeAt(*state, {"1501", "CW", "YO8BBB", "BC"});
  state->form().contact().fields.correspondent = "YO2AAA";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  ASSERT_EQ(state->book().log().rows().size(), 2u);
  EXPECT_EQ(state->book().log().rows()[1].substr(24, 14), "YO2AAA        ");
  EXPECT_EQ(state->book().log().rows()[1].substr(49, 14), "YO8BBB        ");
  EXPECT_TRUE(state->form().contact().fields.correspondent.empty());
  TypeAt(*state, {"1502", "CW", "YO2AAA", "TM"});
  state->form().contact().fields.correspondent = "YO8BBB";
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_EQ(ScoreLineAt(*state, "1502"),
            "Etapa 1: 2 receptii, 8 p x 2 = 16; total 16");

  const std::string path = folder / "YO8-R-123.log";
  testing::SaveCabrillo(*state, [&] { return std::optional(path); });
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.find("\r\nCALLSIGN: YO8-R-123\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nCATEGORY-TRANSMITTER: SWL\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nCLAIMED-SCORE: 16\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nQSO:  " +
                       std::string(state->book().log().rows()[1]) + "\r\n"),
            std::string::npos);
  const LogRows rows = state->book().log().rows();
  state->log_commands().LoadLogDontSaveClick(
      [&] { return std::optional(path); });
  EXPECT_EQ(state->book().log().rows(), rows);

  try {
    state->log_commands().SaveAdif();
    FAIL() << "ADIF scris pentru un receptor";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Fisierul ADIF nu s-a scris: logul unui receptor (SWL) nu are "
              "loc in ADIF, care nu poate spune corespondentul statiei "
              "auzite. Trimiteti logul cu \"Salvare Cabrillo\".");
  }
  EXPECT_FALSE(fs::exists(folder / "YO8-R-123_.adi"));

  // Back to a transmitting station, the same rows are its contacts: the
  // second CW contact with YO8BBB a duplicate.
  state->StationDialogShow();
  state->station().dialog().category = "SINGLE-OP";
  state->StationDialogOk();
  EXPECT_EQ(ScoreLineAt(*state, "1502"),
            "Etapa 1: 2 QSO, 8 p x 2 = 16; total 16");
}

// The rig on 40 m during an 80 m contest: the contact is said before it is
// logged, and logged at the second Enter, as the operator decides.
TEST(ContestChoiceTest, ContactOffTheContestsBandIsWarnedOf) {
  TestFolder folder;
  Prepare(folder, "cupa_moldovei.ini", "NT");
  auto state = testing::StartProgram(folder, kContestStart);
  state->form().DateChosen(2027, 2, 15);
  TypeAt(*state, {"1505", "CW", "YO8AAA", "BC", "7000"});
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_TRUE(state->book().log().rows().empty());
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text,
            "QRG 7000 nu e in concursul Cupa Moldovei. Enter inca o data il "
            "logheaza asa.");
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  EXPECT_EQ(state->book().log().rows()[0].substr(0, 4), "7000");
  // On the contest's band nothing is said.
  TypeAt(*state, {"1506", "CW", "YO8BBB", "BC"});
  state->LoggingKey(EntryField::kCountyReceived, '\r');
  EXPECT_EQ(state->book().log().rows().size(), 2u);
}

}  // namespace
}  // namespace tavro
