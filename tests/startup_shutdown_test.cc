// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "lifecycle/main_window_state.h"
#include "lifecycle/program_directory.h"
#include "lifecycle/settings.h"
#include "platform/file_error.h"
#include "platform/instance_lock.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::FixedClock;
using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Takes a whole program state through start-up, logging and close in a temporary folder of its
// own, and judges the result mostly by the bytes left on disk in the log, the journal and the
// settings. Tests that need a started program use StartProgram, which turns each start-up failure
// into a test failure; those that look at what StartUp returns or throws call it themselves. The
// clock is fixed, so dates and names made from the time compare exactly. Where a file is made
// read-only, its permissions are put back before the step that has to succeed or before the folder
// is removed.
TEST(ProgramDirectoryTest, CutAfterTheLastSeparator) {
#ifdef _WIN32
  GTEST_SKIP() << "paths with \"/\"; windows_test.cc has the backslash cases";
#endif
  EXPECT_EQ(ProgramDirectory("/opt/radio/tavro"), "/opt/radio/");
  EXPECT_EQ(ProgramDirectory("/tavro"), "/");
  // With no separator there is nothing to cut after, so the whole name comes back, not an empty
  // folder.
  EXPECT_EQ(ProgramDirectory("tavro"), "tavro");
  EXPECT_EQ(SettingsPath("/opt/radio/tavro"), "/opt/radio/tavro.ini");
  EXPECT_EQ(SettingsPath("/opt/radio/prog.exe"), "/opt/radio/prog.ini");
  // Only a dot after the last separator starts an extension. The dot in "ra.dio" belongs to a
  // folder, so ".ini" is added to "prog", where the ".exe" above was replaced.
  EXPECT_EQ(SettingsPath("/opt/ra.dio/prog"), "/opt/ra.dio/prog.ini");
}

TEST(StartupTest, FirstRunInAnEmptyFolder) {
  TestFolder folder;
  auto state = StartProgram(folder);
  EXPECT_TRUE(state->book().log().rows().empty());
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), "");
  // Start-up creates neither the log nor the settings file; both appear with ShutDown, as the
  // checks further down show.
  EXPECT_FALSE(fs::exists(folder / "_Log_actual.txt"));
  EXPECT_FALSE(fs::exists(folder / "tavro.ini"));
  EXPECT_EQ(state->station().title(), "    ");
  EXPECT_EQ(state->book().status().total_line(), "  Total qso: 0");
  // StartProgram makes this request itself once StartUp has returned.
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kCall);

  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), "");
  const std::string ini = ReadBytes(folder / "tavro.ini");
  // The 21 characters are 10 for the section line with its CR LF, 10 for "Indicativ=" and the CR
  // right after it, which shows that the value was written empty.
  EXPECT_EQ(ini.substr(0, 21), "[Setari]\r\nIndicativ=\r");
  EXPECT_NE(ini.find("AutoJud=1\r\n"), std::string::npos);
}

TEST(StartupTest, FilesLiveInTheProgramFolderWhateverTheCurrentFolder) {
  TestFolder program;
  TestFolder elsewhere;
  const fs::path previous = fs::current_path();
  // The current folder belongs to the whole process, so the old one is remembered above and put
  // back before the folders are removed. Windows does not delete a folder that is a process's
  // current one.
  fs::current_path(elsewhere.path());
  {
    auto state = StartProgram(program);
    testing::LogAsItIs(*state);
    state->ShutDown();
  }
  fs::current_path(previous);
  // A file opened by its bare name, without the program's folder in front, would have landed here.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  EXPECT_TRUE(fs::exists(program / "_Log_actual.txt"));
  EXPECT_TRUE(fs::exists(program / "_Back_up.txt"));
  EXPECT_TRUE(fs::exists(program / "tavro.ini"));
}

TEST(StartupTest, ClockIsReadOnceAtStartUp) {
  TestFolder folder;
  auto state = StartProgram(folder, UtcTime{2024, 12, 31, 23, 59, 59});
  EXPECT_EQ(state->form().contact().fields.hour, "23");
  EXPECT_EQ(state->form().contact().fields.minute, "59");
  EXPECT_EQ(state->form().contact().DateText(), "2024-12-31");
  TestFolder other;
  // Month, day, hour and minute are padded to two digits but the year is left as it is: 987, 3, 9
  // gives "987-03-09".
  auto early = StartProgram(other, UtcTime{987, 3, 9, 9, 5, 0});
  EXPECT_EQ(early->form().contact().fields.hour, "09");
  EXPECT_EQ(early->form().contact().fields.minute, "05");
  EXPECT_EQ(early->form().contact().DateText(), "987-03-09");
}

TEST(StartupTest, SettingsAndStationDataAtStartUp) {
  TestFolder folder;
  // The lines cover three cases: values that are set, a code that is present but empty, and a
  // frequency and received report that have no line at all.
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8ABC\r\nJud=NT\r\nTip_Control=1\r\n"
             "Cod_trs=\r\nModul=CW\r\nrstTrs=599\r\n");
  auto state = StartProgram(folder, UtcTime{2024, 12, 31, 7, 3, 59});
  EXPECT_EQ(state->station().title(), "    YO8ABC");
  EXPECT_EQ(state->station().callsign(), "YO8ABC");
  EXPECT_EQ(state->form().contact().fields.county_sent, "NT");
  EXPECT_EQ(state->form().contact().fields.code_sent,
            "0");  // empty in "Serial" mode
  EXPECT_EQ(state->form().contact().fields.mode, "CW");
  EXPECT_EQ(state->form().contact().fields.rst_sent, "599");
  // No setting gives the received report, so it stays "59" although the mode is CW and the sent
  // report is "599".
  EXPECT_EQ(state->form().contact().fields.rst_received, "59");
  EXPECT_EQ(state->form().contact().fields.frequency, "");
  // The date and time a contact logged at start-up gets.
  EXPECT_EQ(state->form().contact().fields.hour, "07");
  EXPECT_EQ(state->form().contact().fields.minute, "03");
  EXPECT_EQ(state->form().contact().DateText(), "2024-12-31");
  EXPECT_EQ(state->form().contact().date.year, 2024);
  EXPECT_EQ(state->form().contact().date.month, 12);
  EXPECT_EQ(state->form().contact().date.day, 31);
}

TEST(StartupTest, StationDialogCancelledOrConfirmed) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8ABC\r\nJud=NT\r\nConcurs=Cupa\r\n");
  MainWindowState state(folder / "tavro", FixedClock(testing::kStartTime));
  ASSERT_TRUE(state.StartUp().empty());
  // The start-up dialog changed, then cancelled: the file's data stand.
  state.StationDialogShow();
  // The dialog edits a copy of the station data. One field is changed and one emptied, and after
  // the cancel neither may show in the data or the title.
  state.station().dialog().callsign = "YO8NEW";
  state.station().dialog().contest = "";
  state.station().DialogCancel();
  EXPECT_EQ(state.station().callsign(), "YO8ABC");
  EXPECT_EQ(state.station().data().contest, "Cupa");
  EXPECT_EQ(state.station().title(), "    YO8ABC");
  // The next showing opens with the data in force; "SALVARE" applies them.
  state.StationDialogShow();
  EXPECT_EQ(state.station().dialog().callsign, "YO8ABC");
  EXPECT_EQ(state.station().dialog().contest, "Cupa");
  state.station().dialog().callsign = "YO8NEW";
  state.station().dialog().county = "IS";
  state.StationDialogOk();
  // The title made by a confirmed dialog has no blanks in front, while the one made at start-up
  // has four.
  EXPECT_EQ(state.station().title(), "YO8NEW");
  EXPECT_EQ(state.station().callsign(), "YO8NEW");
  // Confirming also carries the county into the contact on screen, not only into the station data.
  EXPECT_EQ(state.form().contact().fields.county_sent, "IS");
  // A later showing shows what was applied, and a cancel keeps it.
  state.StationDialogShow();
  EXPECT_EQ(state.station().dialog().callsign, "YO8NEW");
  state.station().dialog().callsign = "";
  state.station().DialogCancel();
  EXPECT_EQ(state.station().data().callsign, "YO8NEW");
  // The station data in force are what the settings file gets, not the
  // county field's.
  state.form().contact().fields.county_sent = "";
  state.ShutDown();
  const std::string ini = ReadBytes(folder / "tavro.ini");
  EXPECT_NE(ini.find("Jud=IS\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Indicativ=YO8NEW\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Concurs=Cupa\r\n"), std::string::npos) << ini;
}

TEST(WorkingLogTest, LineEndsAndBlankRowsSurviveALoadAndASave) {
  TestFolder folder;
  // CR LF, a lone CR and a lone LF each end a row. The LF after "three" ends that row and the CR
  // LF behind it ends an empty one, so the text gives six rows, the last without an end of its
  // own.
  WriteBytes(folder / "_Log_actual.txt", "one\r\ntwo\rthree\n\r\n   \r\nlast");
  auto state = StartProgram(folder);
  EXPECT_EQ(
      state->book().log().rows(),
      (std::vector<std::string>{"one", "two", "three", "", "   ", "last"}));
  EXPECT_EQ(state->book().status().total_line(), "  Total qso: 6");
  state->book().files().working_log().Save(state->book().log().rows());
  // A save ends each row in CR LF whatever ended it before, the last row included.
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            "one\r\ntwo\r\nthree\r\n\r\n   \r\nlast\r\n");
}

TEST(WorkingLogTest, BinaryGarbageIsSavedBackByteForByte) {
  TestFolder folder;
  std::string garbage;
  for (int i = 0; i < 20000; ++i) {
    // 131 is odd, so 256 steps in a row go through all 256 byte values. CR and LF are then
    // replaced by a zero byte, because they would split a row and not come back as they were.
    char c = char((i * 131 + 7) % 256);
    if (c == '\r' || c == '\n') c = 0;
    garbage.push_back(c);
    if (i % 97 == 96) garbage += "\r\n";
  }
  // 206 rows of 97 bytes take 19982 of the 20000, leaving a last row of 18. It needs this end,
  // since the save would add one and the bytes would no longer match.
  garbage += "\r\n";
  WriteBytes(folder / "_Log_actual.txt", garbage);
  auto state = StartProgram(folder);
  state->book().files().working_log().Save(state->book().log().rows());
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), garbage);
}

TEST(SecondCopyTest, IsRefusedAndWritesNothing) {
  TestFolder folder;
  auto first = StartProgram(folder);
  testing::TypeWholeContact(*first, "YO8AAA");
  testing::LogAsItIs(*first);
  const std::string log = ReadBytes(folder / "_Log_actual.txt");
  {
    // Both copies live in one process here, so the lock has to refuse a second holder inside the
    // same process too.
    MainWindowState second(folder / "tavro", FixedClock(testing::kStartTime));
    EXPECT_THROW(second.StartUp(), AlreadyRunningError);
  }
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), log);
  testing::TypeWholeContact(*first, "YO8BBB");
  testing::LogAsItIs(*first);
  first->ShutDown();
  first.reset();
  // Once the first copy has ended, the next one starts.
  StartProgram(folder)->ShutDown();
}

TEST(SecondCopyTest, IsRefusedForAsLongAsTheFirstRunsEvenAfterAFailedClose) {
  TestFolder folder;
  auto first = StartProgram(folder);
  testing::TypeWholeContact(*first, "YO8AAA");
  testing::LogAsItIs(*first);
  // The log's save, the first step of a close, fails on a read-only file
  // that a hand edit left to be written whole: the window stays open and
  // so does the program.
  first->book().log().ReplaceRange(
      0, 1, {std::string(first->book().log().rows()[0])});
  // This needs an ordinary account: root can write to a read-only file, and the close would then
  // not fail.
  fs::permissions(folder / "_Log_actual.txt", fs::perms::owner_read);
  ASSERT_THROW(first->ShutDown(), FileError);
  {
    MainWindowState second(folder / "tavro", FixedClock(testing::kStartTime));
    EXPECT_THROW(second.StartUp(), AlreadyRunningError);
  }
  fs::permissions(folder / "_Log_actual.txt",
                  fs::perms::owner_read | fs::perms::owner_write);
  testing::TypeWholeContact(*first, "YO8BBB");
  testing::LogAsItIs(*first);
  // Taken from the rows in memory before the close, so the file is compared with what the log held
  // at that moment.
  const std::string both = std::string(first->book().log().rows()[0]) + "\r\n" +
                           std::string(first->book().log().rows()[1]) + "\r\n";
  first->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), both);
  first.reset();
  // Only when the first copy is gone may the next one start.
  StartProgram(folder)->ShutDown();
}

#ifndef _WIN32
// The lock call of a network folder mounted without working locks.
int NoLocks(int, int) {
  // Fails as flock does, with -1 and the reason in errno; the notice is expected to carry the
  // system's text for that reason.
  errno = ENOLCK;
  return -1;
}

TEST(SecondCopyTest, AFolderWithoutLocksIsToldOnceAtStartUp) {
  TestFolder folder;
  // The replaced call serves the whole process. The old one is put back right after StartUp,
  // before any check can end the test early, so later tests lock as usual.
  const FolderLockCall flock_call = ReplaceFolderLockCallForTesting(NoLocks);
  MainWindowState state(folder / "tavro", FixedClock(testing::kStartTime));
  const auto failures = state.StartUp();
  ReplaceFolderLockCallForTesting(flock_call);
  // A folder without locks does not count as a start-up failure; it is told through the notices
  // instead.
  EXPECT_TRUE(failures.empty());
  const auto notices = state.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(folder.path()), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find(SystemReason(ENOLCK)), std::string::npos)
      << notices[0];
  // The program runs unprotected but whole, and says it only once.
  state.form().prompt().RequestFocus(Focus::kCall);
  testing::TypeWholeContact(state, "YO8AAA");
  testing::LogAsItIs(state);
  EXPECT_TRUE(state.TakeNotices().empty());
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"),
            std::string(state.book().log().rows()[0]) + "\r\n");
  state.ShutDown();
}
#endif

TEST(StartupFailureTest, UnreadableWorkingLogIsKeptAsideBeforeTheFirstSave) {
  TestFolder folder;
  // A folder under the log's name cannot be read as a file, and the file inside it shows whether
  // the contents survive being moved aside.
  fs::create_directory(folder / "_Log_actual.txt");
  WriteBytes(folder / "_Log_actual.txt/precious", "keep me");
  MainWindowState state(folder / "tavro", FixedClock(testing::kStartTime));
  const auto failures = state.StartUp();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("_Log_actual.txt"), std::string::npos);
  // The later steps still ran.
  EXPECT_TRUE(state.book().files().journal().is_open());
  EXPECT_EQ(state.form().contact().DateText(), "2024-03-09");

  testing::TypeWholeContact(state, "YO8AAA");
  testing::LogAsItIs(state);
  const auto notices = state.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  // The name is the log's own with ".necitit-" and the fixed time added: 14:05:00 on 2024-03-09
  // becomes "2024-03-09-140500".
  const std::string kept = folder / "_Log_actual.txt.necitit-2024-03-09-140500";
  EXPECT_NE(notices[0].find(kept), std::string::npos);
  EXPECT_EQ(ReadBytes(kept + "/precious"), "keep me");
  // Logging the contact has already written the log file, before any explicit save or close.
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            std::string(state.book().log().rows()[0]) + "\r\n");
  // The unreadable log was moved aside by the first write, so a further save finds an ordinary
  // file and has nothing to tell.
  state.book().files().working_log().Save(state.book().log().rows());
  EXPECT_TRUE(state.TakeNotices().empty());
}

TEST(StartupFailureTest, JournalThatCannotOpenIsTriedAgainAtTheNextContact) {
  TestFolder folder;
  fs::create_directory(folder / "_Back_up.txt");
  MainWindowState state(folder / "tavro", FixedClock(testing::kStartTime));
  const auto failures = state.StartUp();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("_Back_up.txt"), std::string::npos);
  EXPECT_FALSE(state.book().files().journal().is_open());

  testing::TypeWholeContact(state, "YO8AAA");
  // The row joins the log before the journal is written, so the exception leaves it in the log but
  // not in the journal.
  EXPECT_THROW(state.LogQso(), FileError);
  EXPECT_EQ(state.book().log().rows().size(), 1u);  // the row stays

  fs::remove(folder / "_Back_up.txt");
  testing::TypeWholeContact(state, "YO8BBB");
  testing::LogAsItIs(state);
  EXPECT_TRUE(state.book().files().journal().is_open());
  // Only the second row is there: reopening the journal does not add the contact whose write
  // failed.
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"),
            std::string(state.book().log().rows()[1]) + "\r\n");
}

// A second close, as a second click of the title bar's button while the
// first close's notice is up, leaves the log as the first wrote it.
TEST(ShutdownTest, SecondCloseLeavesTheLogAsTheFirstWroteIt) {
  TestFolder folder;
  // Start-up does not create the settings file, so it is written beforehand to have something to
  // make read-only.
  WriteBytes(folder / "tavro.ini", "[Setari]\r\nModul=CW\r\n");
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  const std::string log = ReadBytes(folder / "_Log_actual.txt");
  fs::permissions(folder / "tavro.ini", fs::perms::owner_read);
  state->ShutDown();
  // Settings that cannot be written give a notice and no exception, so this first close runs to
  // its end.
  EXPECT_EQ(state->TakeNotices().size(), 1u);
  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), log);
  fs::permissions(folder / "tavro.ini",
                  fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ShutdownFailureTest, FailedStepKeepsTheProgramOpenAndLaterStepsUndone) {
  TestFolder folder;
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);

  // Step 1 fails on a read-only log that a hand edit left to be written
  // whole: journal stays open, settings unwritten.
  state->book().log().ReplaceRange(
      0, 1, {std::string(state->book().log().rows()[0])});
  const auto read_only = fs::perms::owner_read;
  const auto writable = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(folder / "_Log_actual.txt", read_only);
  EXPECT_THROW(state->ShutDown(), FileError);
  // A close saves the log, then closes the journal, then writes the settings. An exception in the
  // first step leaves the other two undone, so logging can go on.
  EXPECT_TRUE(state->book().files().journal().is_open());
  EXPECT_FALSE(fs::exists(folder / "tavro.ini"));
  EXPECT_EQ(state->book().log().rows().size(), 1u);
  fs::permissions(folder / "_Log_actual.txt", writable);

  // A contact logged meanwhile still reaches the journal.
  testing::TypeWholeContact(*state, "YO8BBB");
  testing::LogAsItIs(*state);
  const std::string journal = ReadBytes(folder / "_Back_up.txt");
  EXPECT_NE(journal.find("YO8AAA"), std::string::npos);
  EXPECT_NE(journal.find("YO8BBB"), std::string::npos);

  // Settings the operator protected are not written, and that alone does
  // not keep the program open: the log and the journal are safe.
  WriteBytes(folder / "tavro.ini", "[Setari]\r\nModul=CW\r\n");
  fs::permissions(folder / "tavro.ini", read_only);
  EXPECT_NO_THROW(state->ShutDown());
  EXPECT_FALSE(state->book().files().journal().is_open());
  const auto notices = state->TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("tavro.ini"), std::string::npos) << notices[0];
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"), "[Setari]\r\nModul=CW\r\n");
  // Log and journal hold the same two rows with the same line ends. The hand edit put an identical
  // row back, so it made no difference to the text.
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), journal);
  fs::permissions(folder / "tavro.ini", writable);
}

}  // namespace
}  // namespace tavro
