// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the file system while the program runs: a full disk, a
// directory where a file should be, settings that cannot be written. Each
// is reported with the file's name and the system's reason, the program
// goes on, and nothing already written is lost.

#include <string>

#include "exchange/adif.h"
#include "lifecycle/settings.h"
#include "tests/reliability/fault_fixture.h"

namespace tavro {
namespace {

using namespace testing;

TEST(FullDiskTest, LoggingGoesOnAndTheJournalKeepsWholeLines) {
  SmallDisk disk(128 * 1024);
  if (disk.mount_error() == EPERM || disk.mount_error() == EACCES) {
    GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  }
  ASSERT_EQ(disk.mount_error(), 0) << SystemReason(disk.mount_error());
  const TestFolder& folder = disk.folder();
  WriteBytes(folder / "tavro.ini", kStationSettings);
  auto state = StartProgram(folder);
  Rows journaled;
  for (int i = 0; i < 5; ++i) {
    TypeContact(*state, "YO8A" + std::to_string(i));
    testing::LogAsItIs(*state);
    journaled.push_back(state->book().log().rows().back());
  }
  const std::string saved = ReadBytes(state->book().files().WorkingLogPath());
  state->log_commands().SaveAdif();
  testing::SaveCabrillo(*state, Answer(folder / "concurs.log"));
  const std::string adif = ReadBytes(folder / "YO8ABC_.adi");
  const std::string cabrillo = ReadBytes(folder / "concurs.log");

  // Each contact reaches the journal while the journal's last page has
  // room, and the log while its own has: a contact's row is appended. Once
  // the log's page is full its save fails, and takes back what part of the
  // row the disk took; then the journal itself is refused, part-way through
  // a line.
  ASSERT_NO_FATAL_FAILURE(disk.Fill());
  int refused_saves = 0;
  int appended = 0;
  bool journal_refused = false;
  std::string saved_now = saved;
  for (int i = 0; i < 500 && !journal_refused; ++i) {
    TypeContact(*state, "YO8B" + std::to_string(i));
    try {
      testing::LogAsItIs(*state);
      journaled.push_back(state->book().log().rows().back());
      saved_now = Joined(state->book().log().rows());
      ++appended;
      EXPECT_EQ(refused_saves, 0) << "a contact saved after a refused one";
    } catch (const FileError& error) {
      EXPECT_EQ(error.reason(), SystemReason(ENOSPC)) << error.what();
      if (error.file_name() == state->book().files().JournalPath()) {
        journal_refused = true;
      } else {
        EXPECT_EQ(error.file_name(), state->book().files().WorkingLogPath());
        journaled.push_back(state->book().log().rows().back());
        ++refused_saves;
      }
    }
  }
  ASSERT_TRUE(journal_refused);
  EXPECT_EQ(ReadBytes(state->book().files().JournalPath()), Joined(journaled));
  EXPECT_EQ(ReadBytes(state->book().files().WorkingLogPath()), saved_now);

  // Exports fail with the disk's reason, and the previous ones stay whole.
  try {
    testing::SaveCabrillo(*state, Answer(folder / "concurs.log"));
    ADD_FAILURE() << "a Cabrillo file written on a full disk";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), folder / "concurs.log");
    EXPECT_EQ(error.reason(), SystemReason(ENOSPC));
  }
  try {
    state->log_commands().SaveAdif();
    ADD_FAILURE() << "an ADIF file written on a full disk";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), folder / "YO8ABC_.adi");
    EXPECT_EQ(error.reason(), SystemReason(ENOSPC));
  }
  EXPECT_EQ(ReadBytes(folder / "YO8ABC_.adi"), adif);
  EXPECT_EQ(ReadBytes(folder / "concurs.log"), cabrillo);
  // No temporary file is left behind by any failed save.
  EXPECT_EQ(FileNames(folder),
            (Rows{"YO8ABC_.adi", "_Back_up.txt", "_Log_actual.txt",
                  "concurs.log", "filler", "tavro.ini"}));

  // Closing stops at the save; the journal stays open and the settings
  // unwritten.
  EXPECT_THROW(state->ShutDown(), FileError);
  EXPECT_TRUE(state->book().files().journal().is_open());
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"), kStationSettings);

  // With room again, the next contact saves every row the program holds,
  // the one the journal refused among them.
  disk.Free();
  TypeContact(*state, "YO8CCC");
  testing::LogAsItIs(*state);
  journaled.push_back(state->book().log().rows().back());
  EXPECT_EQ(state->book().log().rows().size(),
            5u + appended + refused_saves + 2u);
  EXPECT_EQ(ReadBytes(state->book().files().JournalPath()), Joined(journaled));
  EXPECT_EQ(ReadBytes(state->book().files().WorkingLogPath()),
            Joined(state->book().log().rows()));
  const Rows rows = state->book().log().rows();
  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
}

// Settings the operator protected keep their file, and the close goes on:
// the log and the journal are what must be safe, and they are.
TEST(ShutdownFaultTest, SettingsThatCannotBeWrittenKeepTheirOldFile) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  auto state = StartProgram(folder);
  TypeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  state->form().contact().fields.code_sent = "123";
  fs::permissions(folder / "tavro.ini", fs::perms::owner_read);
  const Rows rows = state->book().log().rows();
  EXPECT_NO_THROW(state->ShutDown());
  const auto notices = state->TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(folder / "tavro.ini"), std::string::npos);
  EXPECT_NE(notices[0].find(SystemReason(EACCES)), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"), kStationSettings);
  EXPECT_FALSE(state->book().files().journal().is_open());
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), Joined(rows));
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  fs::permissions(folder / "tavro.ini", fs::perms::owner_write,
                  fs::perm_options::add);
}

// A directory stands where the program writes or reads a file. The
// operation fails naming the file, the directory is left as it was, and
// once it is moved away the program goes on with every contact kept. (One
// in place of the settings file is kept aside, as any settings file that
// cannot be read.)
TEST(MisplacedDirectoryTest, EachFileFailsAloneAndNothingIsLost) {
  using Action = std::function<void(MainWindowState&, const TestFolder&)>;
  const struct {
    const char* file;
    Action action;
  } cases[] = {
      {"_Log_actual.txt",
       [](MainWindowState& state, const TestFolder&) {
         TypeContact(state, "YO8CCC");
         testing::LogAsItIs(state);
       }},
      {"_Index.txt",
       [](MainWindowState& state, const TestFolder&) {
         // The lines read before answer while the changed file is read on
         // the worker; its failure comes when the window takes the read.
         TypeContact(state, "YO8CCC");
         testing::TakeBackgroundWork(state);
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", kStationSettings);
    WriteBytes(folder / "_Index.txt", "YO8AAA    CJ Ana\r\n");
    auto state = StartProgram(folder);
    for (const char* call : {"YO8AAA", "YO8BBB"}) {
      TypeContact(*state, call);
      testing::LogAsItIs(*state);
    }
    const std::string saved = ReadBytes(folder / "_Log_actual.txt");

    fs::remove(folder / c.file);
    fs::create_directory(folder / c.file);
    WriteBytes(folder / c.file + "/inside", "kept");
    try {
      c.action(*state, folder);
      ADD_FAILURE() << "no failure";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file_name(), folder / c.file);
      EXPECT_EQ(error.reason(), SystemReason(EISDIR));
    }
    EXPECT_EQ(ReadBytes(folder / c.file + "/inside"), "kept");
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"),
              Joined(state->book().log().rows()));
    if (c.file != std::string("_Log_actual.txt")) {
      EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), saved);
    }

    fs::remove_all(folder / c.file);
    TypeContact(*state, "YO8DDD");
    testing::LogAsItIs(*state);
    const Rows rows = state->book().log().rows();
    state->ShutDown();
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), Joined(rows));
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
    EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
  }
}

}  // namespace
}  // namespace tavro
