// SPDX-License-Identifier: GPL-3.0-or-later
// Files the operator protected or the program cannot reach: a working log
// or settings it cannot read are kept aside before anything replaces them,
// and a file made read-only is never replaced, as root or not.

#include <string>

#include "lifecycle/settings.h"
#include "tests/reliability/fault_fixture.h"

namespace tavro {
namespace {

using namespace testing;

// The working log's name leads where this user may not go: looking at it
// fails with EACCES. That is no missing log: it is reported, and the first
// save keeps the name aside instead of writing a log of only the new rows.
TEST(UnreachableWorkingLogTest, IsReportedAndKeptAsideNotOverwritten) {
  TestFolder folder;
  TestFolder elsewhere;
  const std::string old_rows = "old row one\r\nold row two\r\n";
  fs::create_directory(elsewhere / "locked");
  WriteBytes(elsewhere / "locked/_Log_actual.txt", old_rows);
  fs::permissions(elsewhere / "locked", fs::perms::none);
  fs::create_symlink(elsewhere / "locked/_Log_actual.txt",
                     folder / "_Log_actual.txt");
  WriteBytes(folder / "tavro.ini", kStationSettings);
  {
    Operator as(folder, false);
    MainWindowState state(folder / "tavro", FixedClock(kStartTime));
    EXPECT_EQ(
        state.StartUp(),
        Rows{
            FileError(folder / "_Log_actual.txt", SystemReason(EACCES)).what()})
        << as.name();
    EXPECT_TRUE(state.book().log().rows().empty());
    TypeContact(state, "YO8AAA");
    testing::LogAsItIs(state);
    const std::string kept = KeptName(folder / "_Log_actual.txt");
    EXPECT_EQ(state.TakeNotices(),
              Rows{"Fisierul de log \"" + folder / "_Log_actual.txt" +
                   "\" nu a putut fi citit la pornire. A fost pastrat ca \"" +
                   kept + "\"."});
    EXPECT_TRUE(fs::is_symlink(kept));
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
              Joined(state.book().log().rows()));
    state.ShutDown();
  }
  fs::permissions(elsewhere / "locked", fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(elsewhere / "locked/_Log_actual.txt"), old_rows);
}

// A settings file that cannot be read at start-up is reported, the program
// starts on the defaults, and at shutdown the file is kept aside under a new
// name before a fresh one is written: neither its station data nor its other
// sections are lost.
TEST(UnreadableSettingsTest, AreReportedAndKeptAsideAtShutdown) {
  const std::string settings =
      std::string(kStationSettings) + "[Alt program]\r\ncheie=valoare\r\n";
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", settings);
  fs::permissions(folder / "tavro.ini", fs::perms::none);
  Operator as(folder, false);
  MainWindowState state(folder / "tavro", FixedClock(kStartTime));
  EXPECT_EQ(state.StartUp(),
            Rows{FileError(folder / "tavro.ini", SystemReason(EACCES)).what()})
      << as.name();
  EXPECT_EQ(state.station().callsign(), "");
  TypeContact(state, "YO8AAA");
  testing::LogAsItIs(state);
  state.ShutDown();

  const std::string kept = KeptName(folder / "tavro.ini");
  EXPECT_EQ(
      state.TakeNotices(),
      Rows{"Fisierul de setari \"" + folder / "tavro.ini" +
           "\" nu a putut fi citit. A fost pastrat ca \"" + kept + "\"."});
  fs::permissions(kept, fs::perms::owner_read);
  EXPECT_EQ(ReadBytes(kept), settings);
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").code_sent, "001");
}

// The same when the file cannot be read only at shutdown: a directory took
// its place while the program ran.
TEST(UnreadableSettingsTest, AtShutdownAreKeptAsideToo) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  auto state = StartProgram(folder);
  fs::remove(folder / "tavro.ini");
  fs::create_directory(folder / "tavro.ini");
  WriteBytes(folder / "tavro.ini/inside", "kept");
  state->ShutDown();
  const std::string kept = KeptName(folder / "tavro.ini");
  EXPECT_EQ(state->TakeNotices().size(), 1u);
  EXPECT_EQ(ReadBytes(kept + "/inside"), "kept");
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
}

// A file the operator made read-only is not replaced by a save, as root or
// not: the save fails naming it with the reason writing into it would give,
// and the file keeps its bytes and its mode. Once writable again, the next
// save goes through.
TEST(ReadOnlyFileTest, SaveIsRefusedAndTheFileKept) {
  using Action = std::function<void(MainWindowState&, const TestFolder&)>;
  const struct {
    const char* file;
    Action save;
  } cases[] = {
      {"_Log_actual.txt",
       [](MainWindowState& state, const TestFolder&) {
         TypeContact(state, "YO8CCC");
         testing::LogAsItIs(state);
       }},
      {"tavro.ini",
       [](MainWindowState& state, const TestFolder& folder) {
         // The close goes on past protected settings; the refusal is told
         // as a notice, and checked here as the other files' failures are.
         state.ShutDown();
         const auto notices = state.TakeNotices();
         if (notices.size() == 1 &&
             notices[0].find(SystemReason(EACCES)) != std::string::npos) {
           throw FileError(folder / "tavro.ini", SystemReason(EACCES));
         }
       }},
      {"concurs.log",
       [](MainWindowState& state, const TestFolder& folder) {
         testing::SaveCabrillo(state, Answer(folder / "concurs.log"));
       }},
      {"YO8ABC_.adi",
       [](MainWindowState& state, const TestFolder&) {
         state.log_commands().SaveAdif();
       }},
  };
  for (const bool as_root : {true, false}) {
    for (const auto& c : cases) {
      TestFolder folder;
      WriteBytes(folder / "tavro.ini", kStationSettings);
      Operator as(folder, as_root);
      SCOPED_TRACE(std::string(c.file) + " as " + as.name());
      auto state = StartProgram(folder);
      TypeContact(*state, "YO8AAA");
      testing::LogAsItIs(*state);
      state->log_commands().SaveAdif();
      testing::SaveCabrillo(*state, Answer(folder / "concurs.log"));
      TypeContact(*state, "YO8BBB");
      testing::LogAsItIs(*state);

      const std::string path = folder / c.file;
      const std::string bytes = ReadBytes(path);
      fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
      try {
        c.save(*state, folder);
        ADD_FAILURE() << "a read-only file replaced";
      } catch (const FileError& error) {
        EXPECT_EQ(error.file_name(), path);
        EXPECT_EQ(error.reason(), SystemReason(EACCES));
      }
      EXPECT_EQ(ReadBytes(path), bytes);
      EXPECT_EQ(fs::status(path).permissions(),
                fs::perms::owner_read | fs::perms::group_read);

      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
      c.save(*state, folder);
      EXPECT_NE(ReadBytes(path), bytes);
      // A replaced file keeps the permissions it had.
      EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read |
                                                    fs::perms::owner_write |
                                                    fs::perms::group_read);
    }
  }
}

}  // namespace
}  // namespace tavro
