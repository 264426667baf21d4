// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's total, rate and score follow the rows whatever changed
// them: a contact logged, a hand edit, a new log, a load, a restart.

#include "lifecycle/log_status.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
using testing::TestFolder;

// Starts the program on a temporary folder, runs a list of changes to the log one after another,
// and after each compares the status bar's lines with ones computed from scratch. The changes
// share one program state, so each works on the rows the one before it left. The expected values
// come from a second log filled in one go with the same rows, which shows up a total, rate or
// score that drifted while following the changes.
constexpr UtcTime kContestStart{2027, 2, 15, 14, 0, 0};
constexpr const char* kDay = "2027-02-15";

testing::Qso QsoAt(const std::string& time, const std::string& call) {
  testing::Qso qso{time, "CW", call, "BC"};
  qso.date = kDay;
  return qso;
}

// A station working the shipped Cupa Moldovei.
std::unique_ptr<MainWindowState> StartContest(const TestFolder& folder) {
  // The rules and the settings naming them are written before the program starts on the folder.
  fs::create_directories(folder / "regulamente");
  fs::copy_file(testing::ShippedRulesFolder() + "cupa_moldovei.ini",
                folder / "regulamente/cupa_moldovei.ini");
  testing::WriteBytes(folder / "tavro.ini",
                      "[Setari]\r\nIndicativ=YO8TST\r\nJud=NT\r\n"
                      "Frecventa=3500\r\n[Regulament]\r\n"
                      "Fisier=cupa_moldovei.ini\r\n");
  auto state = testing::StartProgram(folder, kContestStart);
  state->form().DateChosen(2027, 2, 15);
  return state;
}

TEST(LogStatusTest, TotalRateAndScoreFollowEveryChangeOfTheRows) {
  TestFolder folder;
  auto state = StartContest(folder);
  const ContestRules rules = testing::LoadShippedRules("cupa_moldovei.ini");
  const std::string saved = folder / "salvat.log";
  const std::string other = folder / "alt.log";
  // The last row is plain text rather than a contact, so the loads below also meet a file written
  // from such a row.
  WriteCabrillo(other, CabrilloHeader{},
                {testing::Row(QsoAt("1510", "YO2AAA")),
                 testing::Row(QsoAt("1520", "YO3BBB")), "hand typed"},
                ColumnGuide::k79Characters);
  auto answer = [](const std::string& path) {
    return [path]() -> std::optional<std::string> { return path; };
  };
  const FileNameQuestion cancel = [] { return std::nullopt; };
  LogCommands& commands = state->log_commands();
  // Order matters. The first four cases leave 1, 2, 2 and 1 rows, the survivor being YO4CCC, and
  // the later loads read files that this setup or an earlier case wrote.
  const struct {
    const char* source;
    std::function<void()> change;
  } cases[] = {
      {"contact logged",
       [&] {
         EntryFields& fields = state->form().contact().fields;
         fields.mode = "CW";
         fields.hour = "15";
         fields.minute = "05";
         fields.call = "YO8AAA";
         fields.code_received = "001";
         fields.county_received = "BC";
         testing::LogAsItIs(*state);
       }},
      {"row typed in the pane",
       [&] {
         // Replacing zero rows at the end inserts there, as typing below the last row does.
         state->book().log().ReplaceRange(
             state->book().log().size(), 0,
             {testing::Row(QsoAt("1530", "YO4CCC"))});
       }},
      {"row edited in the pane",
       [&] {
         state->book().log().ReplaceRange(
             0, 1, {testing::Row(QsoAt("1540", "YO5DDD"))});
       }},
      {"row deleted in the pane",
       [&] { state->book().log().ReplaceRange(0, 1, {}); }},
      {"loaded after the log was saved",
       [&] { commands.LoadLogSaveClick(answer(saved), answer(other)); }},
      {"loaded onto the log",
       [&] { commands.LoadLogSaveClick(cancel, answer(other)); }},
      {"loaded in place of the log",
       [&] { commands.LoadLogDontSaveClick(answer(other)); }},
      {"emptied by a load cancelled",
       [&] { commands.LoadLogDontSaveClick(cancel); }},
      {"loaded again", [&] { commands.LoadLogDontSaveClick(answer(other)); }},
      {"new log after a save",
       [&] { EXPECT_TRUE(commands.NewLogSaveClick(answer(saved))); }},
      {"saved log loaded back",
       [&] { commands.LoadLogDontSaveClick(answer(saved)); }},
      {"new log unsaved", [&] { commands.NewLogDontSaveClick(); }},
      {"restart on a log",
       [&] {
         // The old state is destroyed before the new one starts, because one folder admits one
         // running copy; assigning alone would start the second while the first lived. This case
         // stays last, since commands refers to the state destroyed here.
         commands.LoadLogDontSaveClick(answer(other));
         commands.ApplyHandEdits();
         state->ShutDown();
         state.reset();
         state = testing::StartProgram(folder, kContestStart);
         state->form().DateChosen(2027, 2, 15);
       }},
  };
  for (const auto& c : cases) {
    c.change();
    // Fetched anew each round, as the restart replaces the state that owns the rows.
    const LogRows& rows = state->book().log().rows();
    LogStatus fresh;
    ContestScore rescored(rules);
    ContactLog fresh_log;
    // Both are registered before the rows arrive, so that filling the log reaches them.
    fresh_log.Register(fresh);
    fresh_log.Register(rescored);
    fresh_log.ReplaceAll(rows);
    EXPECT_EQ(state->book().status().total_line(),
              "  Total qso: " + std::to_string(rows.size()))
        << c.source;
    EXPECT_EQ(state->book().status().rate_line(), fresh.rate_line())
        << c.source;
    // With no call typed, the line must equal the score of the rows alone at 15:59.
    state->form().contact().fields.call.clear();
    state->form().contact().fields.hour = "15";
    state->form().contact().fields.minute = "59";
    EXPECT_EQ(TypedScoreLine(state->book().contest(), state->form().contact()),
              rescored.ScoreLine(At("1559", kDay)))
        << c.source;
  }
}

}  // namespace
}  // namespace tavro
