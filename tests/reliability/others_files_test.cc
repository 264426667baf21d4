// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program does not own, or no longer owns: a journal that another
// program deleted or renamed, names beside an export, an earlier file kept
// aside, a temporary file a crash left, an export named near the limit.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::FileNames;
using testing::FixedClock;
using testing::kStartTime;
using testing::kStationSettings;
using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// A journal taken away while the program runs gets no line more: the next
// contact reopens it by its name, the lines written stay where they went,
// and the operator is told once.
TEST(JournalTakenAwayTest, NextContactGoesToTheJournalAtItsName) {
  const struct {
    const char* how;
    bool renamed;
  } cases[] = {{"deleted", false}, {"renamed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", kStationSettings);
    auto state = StartProgram(folder);
    testing::TypeWholeContact(*state, "YO8AAA");
    state->LogQso();
    const std::string first =
        std::string(state->book().log().rows()[0]) + "\r\n";
    if (c.renamed) {
      fs::rename(folder / "_Back_up.txt", folder / "copie.txt");
    } else {
      fs::remove(folder / "_Back_up.txt");
    }
    testing::TypeWholeContact(*state, "YO8BBB");
    state->LogQso();
    const std::string second =
        std::string(state->book().log().rows()[1]) + "\r\n";
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), second);
    if (c.renamed) {
      EXPECT_EQ(ReadBytes(folder / "copie.txt"), first);
    }
    ASSERT_TRUE(state->form().prompt().message());
    EXPECT_NE(state->form().prompt().message()->text.find("_Back_up.txt"),
              std::string::npos);

    state->form().prompt().KeyTyped();
    testing::TypeWholeContact(*state, "YO8CCC");
    state->LogQso();
    EXPECT_FALSE(state->form().prompt().message());
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"),
              second + std::string(state->book().log().rows()[2]) + "\r\n");
  }
}

// Only the program's own names are ever removed: a file beside an export
// that happens to end in ".tmp" is the operator's.
TEST(OperatorsFilesTest, NamesBesideAnExportAreLeftAlone) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  WriteBytes(folder / "saved.log.tmp", "the operator's");
  WriteBytes(folder / "YO8ABC_.adi.tmp", "the operator's too");
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8AAA");
  state->LogQso();
  testing::SaveCabrillo(*state,
                        [&] { return std::optional(folder / "saved.log"); });
  state->log_commands().SaveAdif();
  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "saved.log.tmp"), "the operator's");
  EXPECT_EQ(ReadBytes(folder / "YO8ABC_.adi.tmp"), "the operator's too");
}

// A save cut short leaves a temporary file; the next start removes the
// program's own, recognised by their names, and nothing else.
TEST(OperatorsFilesTest, StartUpRemovesOnlyTheProgramsOwnLeftovers) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  const std::vector<std::string> leftovers = {
      "_Log_actual.txt.aB3dE9.tmp", "_Log_actual.txt.tmp",
      "tavro.ini.Zz9xY1.tmp", "tavro.ini.tmp", ".tavro-q1W2e3.tmp"};
  const std::vector<std::string> others = {
      "concurs.log.tmp",       "concurs.log.aB3dE9.tmp",
      "_Log_actual.txt.tmpx",  ".tavro-abc.tmp",
      ".tavro-q1W2e3.tmp.bak", "_Back_up.txt.aB3dE9.tmp",
      "x_Log_actual.txt.tmp"};
  for (const auto& name : leftovers) WriteBytes(folder / name, "a copy");
  for (const auto& name : others) WriteBytes(folder / name, "not ours");
  fs::create_directory(folder / ".tavro-ABCDEF.tmp");
  StartProgram(folder)->ShutDown();
  for (const auto& name : leftovers) {
    EXPECT_FALSE(fs::exists(folder / name)) << name;
  }
  for (const auto& name : others) {
    EXPECT_EQ(ReadBytes(folder / name), "not ours") << name;
  }
  EXPECT_TRUE(fs::is_directory(folder / ".tavro-ABCDEF.tmp"));
}

// Every save, done or failed, leaves no temporary file behind.
TEST(OperatorsFilesTest, SavesLeaveNoTemporaryFile) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8AAA");
  state->LogQso();
  testing::SaveCabrillo(*state,
                        [&] { return std::optional(folder / "concurs.log"); });
  fs::create_directory(folder / "dir.log");
  EXPECT_THROW(testing::SaveCabrillo(
                   *state, [&] { return std::optional(folder / "dir.log"); }),
               FileError);
  state->ShutDown();
  for (const auto& name : FileNames(folder)) {
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
}

// A name the folder takes is a name an export can be saved under, however
// close to the limit: the temporary file's name does not grow with it.
TEST(OperatorsFilesTest, ExportNamedNearTheLimitIsSaved) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8AAA");
  state->LogQso();
  const std::string name = std::string(251, 'c') + ".log";  // 255 bytes
  testing::SaveCabrillo(*state, [&] { return std::optional(folder / name); });
  EXPECT_NE(ReadBytes(folder / name).find("YO8AAA"), std::string::npos);
}

// A file kept aside is never replaced by the next one kept aside in the
// same second: the next takes a name of its own.
TEST(OperatorsFilesTest, KeepAsideNeverReplacesAnEarlierOne) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  const std::string earlier =
      folder / "_Log_actual.txt.necitit-2024-03-09-140500";
  WriteBytes(earlier, "kept before");
  fs::create_directory(folder / "_Log_actual.txt");
  WriteBytes(folder / "_Log_actual.txt/inside", "unreadable log");
  MainWindowState state(folder / "tavro", FixedClock(kStartTime));
  EXPECT_EQ(state.StartUp().size(), 1u);
  testing::TypeWholeContact(state, "YO8AAA");
  state.LogQso();
  EXPECT_EQ(ReadBytes(earlier), "kept before");
  EXPECT_EQ(ReadBytes(earlier + "-2/inside"), "unreadable log");
  const auto notices = state.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(earlier + "-2\""), std::string::npos) << notices[0];
  state.ShutDown();
}

TEST(RenameWithoutReplacingTest, RefusesAnExistingName) {
  TestFolder folder;
  WriteBytes(folder / "a", "a");
  WriteBytes(folder / "b", "b");
  EXPECT_FALSE(RenameWithoutReplacing(folder / "a", folder / "b"));
  EXPECT_EQ(ReadBytes(folder / "a"), "a");
  EXPECT_EQ(ReadBytes(folder / "b"), "b");
  EXPECT_TRUE(RenameWithoutReplacing(folder / "a", folder / "c"));
  EXPECT_EQ(ReadBytes(folder / "c"), "a");
  EXPECT_THROW(RenameWithoutReplacing(folder / "gone", folder / "d"),
               FileError);
}

}  // namespace
}  // namespace tavro
