// SPDX-License-Identifier: GPL-3.0-or-later
// What the core must do on Windows beyond what every system shares: the
// journal locked against other programs, the working log replaced by rename
// even past a viewer, and the program folder ending in a backslash.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "exchange/adif.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/program_directory.h"
#include "platform/executable_path.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::FileNames;
using testing::FixedClock;
using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

constexpr DWORD kShareAll =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Another program's open of a file; the handle closes with it.
class OtherProgramsHandle {
 public:
  OtherProgramsHandle(const std::string& path, DWORD access, DWORD share)
      : handle_(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)),
        error_(GetLastError()) {}
  OtherProgramsHandle(const OtherProgramsHandle&) = delete;
  OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;
  ~OtherProgramsHandle() {
    if (opened()) CloseHandle(handle_);
  }

  bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }
  DWORD error() const { return error_; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
  DWORD error_;
};

TEST(WindowsProgramDirectoryTest, CutAfterTheLastBackslash) {
  const struct {
    const char* executable;
    const char* directory;
    const char* settings;
  } cases[] = {
      {"C:\\Radio\\prog.exe", "C:\\Radio\\", "C:\\Radio\\prog.ini"},
      {"C:\\prog.exe", "C:\\", "C:\\prog.ini"},
      {"C:\\Ra.dio\\prog", "C:\\Ra.dio\\", "C:\\Ra.dio\\prog.ini"},
      {"\\\\server\\share\\tavro.exe", "\\\\server\\share\\",
       "\\\\server\\share\\tavro.ini"},
      // A path with no backslash is taken whole; "/" is not the separator.
      {"prog.exe", "prog.exe", "prog.ini"},
      {"C:/Radio/prog.exe", "C:/Radio/prog.exe", "C:/Radio/prog.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramDirectory(c.executable), c.directory) << c.executable;
    EXPECT_EQ(SettingsPath(c.executable), c.settings) << c.executable;
  }
}

TEST(WindowsProgramDirectoryTest, TheRunningExecutablesFolder) {
  const std::string executable = ExecutablePath();
  EXPECT_TRUE(FileExists(executable)) << executable;
  const std::string folder = ProgramDirectory(executable);
  ASSERT_LT(folder.size(), executable.size()) << executable;
  EXPECT_EQ(folder.back(), '\\');
  EXPECT_EQ(executable.substr(0, folder.size()), folder);
  EXPECT_NE(GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u)
      << folder;
}

TEST(WindowsLockTest, OtherProgramsMayReadTheJournalButNotWriteIt) {
  TestFolder folder;
  auto first = StartProgram(folder);
  testing::TypeWholeContact(*first, "YO8AAA");
  testing::LogAsItIs(*first);
  const std::string journal = folder / "_Back_up.txt";

  // However another program asks to change the file, even sharing
  // everything itself, it is refused while the program runs.
  const struct {
    const char* name;
    DWORD access;
  } changes[] = {
      {"write", GENERIC_WRITE},
      {"append", FILE_APPEND_DATA},
      {"delete or rename", DELETE},
  };
  for (const auto& change : changes) {
    OtherProgramsHandle other(journal, change.access, kShareAll);
    EXPECT_FALSE(other.opened()) << change.name;
    EXPECT_EQ(other.error(), DWORD(ERROR_SHARING_VIOLATION)) << change.name;
  }
  EXPECT_FALSE(DeleteFileA(journal.c_str()));

  // A reader sees every line logged so far, and the program goes on
  // logging while it reads.
  OtherProgramsHandle reader(journal, GENERIC_READ, kShareAll);
  ASSERT_TRUE(reader.opened()) << reader.error();
  testing::TypeWholeContact(*first, "YO8BBB");
  testing::LogAsItIs(*first);
  std::string seen(256, '\0');
  DWORD read = 0;
  ASSERT_TRUE(
      ReadFile(reader.get(), seen.data(), DWORD(seen.size()), &read, nullptr));
  seen.resize(read);
  EXPECT_EQ(seen, std::string(first->book().log().rows()[0]) + "\r\n" +
                      std::string(first->book().log().rows()[1]) + "\r\n");

  // A second copy is refused, and the first one still owns the journal.
  {
    MainWindowState second(folder / "tavro", FixedClock(testing::kStartTime));
    EXPECT_THROW(second.StartUp(), AlreadyRunningError);
  }
  testing::TypeWholeContact(*first, "YO8CCC");
  testing::LogAsItIs(*first);
  first->ShutDown();

  // Once the program has closed it, the journal is an ordinary file again.
  OtherProgramsHandle writer(journal, GENERIC_WRITE, kShareAll);
  EXPECT_TRUE(writer.opened()) << writer.error();
}

TEST(WindowsLockTest, AProgramHoldingTheJournalIsNotASecondCopy) {
  TestFolder folder;
  WriteBytes(folder / "_Back_up.txt", "old line\r\n");
  const std::string journal = folder / "_Back_up.txt";
  std::unique_ptr<MainWindowState> state;
  {
    // A backup tool reads the journal and shares only reading.
    OtherProgramsHandle backup(journal, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(backup.opened()) << backup.error();
    state = std::make_unique<MainWindowState>(folder / "tavro",
                                              FixedClock(testing::kStartTime));
    // The program starts and says only what failed: the journal it could
    // not open yet.
    const auto failures = state->StartUp();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind(journal + ": ", 0), 0u) << failures[0];
    // The same refusal meets a copy started on a shared folder from
    // another computer, which the single-copy lock cannot see.
    EXPECT_NE(failures[0].find("alt calculator"), std::string::npos)
        << failures[0];
    EXPECT_FALSE(state->book().files().journal().is_open());
  }
  // Once the tool lets go, the next contact opens the journal.
  testing::TypeWholeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  EXPECT_EQ(
      ReadBytes(journal),
      "old line\r\n" + std::string(state->book().log().rows()[0]) + "\r\n");

  // While the program runs, others copy the journal, and a second copy of
  // the program is still refused.
  const std::string copy = folder / "copy.txt";
  ASSERT_TRUE(CopyFileA(journal.c_str(), copy.c_str(), TRUE)) << GetLastError();
  EXPECT_EQ(ReadBytes(copy), ReadBytes(journal));
  {
    MainWindowState second(folder / "tavro", FixedClock(testing::kStartTime));
    EXPECT_THROW(second.StartUp(), AlreadyRunningError);
  }
  // The lock follows the folder, not the spelling of its name.
  {
    std::string other_spelling = folder / "tavro";
    for (char& c : other_spelling)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    MainWindowState second(other_spelling, FixedClock(testing::kStartTime));
    EXPECT_THROW(second.StartUp(), AlreadyRunningError);
  }
  state->ShutDown();
}

TEST(WindowsSaveTest, SaveReplacesTheWorkingLog) {
  TestFolder folder;
  const std::string log = folder / "_Log_actual.txt";
  WriteBytes(log, "old row\r\n");
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  const std::string saved =
      "old row\r\n" + std::string(state->book().log().rows()[1]) + "\r\n";
  EXPECT_EQ(ReadBytes(log), saved);
  const std::vector<std::string> files{"_Back_up.txt", "_Log_actual.txt"};
  EXPECT_EQ(FileNames(folder), files);

  // A log held by an editor that shares neither deletion nor writing can
  // be neither replaced nor written: it stays whole, and the save names it.
  state->book().log().ReplaceAll({"row two"});
  {
    OtherProgramsHandle editor(log, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(editor.opened());
    try {
      state->book().files().working_log().Save(state->book().log().rows());
      ADD_FAILURE() << "replaced a log another program holds";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file_name(), log);
    }
  }
  EXPECT_EQ(ReadBytes(log), saved);
  EXPECT_EQ(FileNames(folder), files);

  // Once the editor lets go, the next save goes through.
  state->book().files().working_log().Save(state->book().log().rows());
  EXPECT_EQ(ReadBytes(log), "row two\r\n");

  // A log with the read-only attribute is not replaced either.
  SetFileAttributesA(log.c_str(), FILE_ATTRIBUTE_READONLY);
  state->book().log().ReplaceAll({"row three"});
  EXPECT_THROW(
      state->book().files().working_log().Save(state->book().log().rows()),
      FileError);
  EXPECT_EQ(ReadBytes(log), "row two\r\n");
  EXPECT_TRUE(GetFileAttributesA(log.c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(log.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A device's name where a file belongs: the device is refused at once,
// never read or written.
TEST(WindowsSaveTest, DevicesAreRefused) {
  for (const char* device : {"NUL"}) {
    SCOPED_TRACE(device);
    try {
      ReadFileBytes(device);
      ADD_FAILURE() << "read a device";
    } catch (const FileError& error) {
      EXPECT_EQ(error.reason(), "Nu este un fisier obisnuit");
    }
  }
}

TEST(WindowsSaveTest, ALogViewerThatSharesNoDeletionDoesNotStopTheSave) {
  TestFolder folder;
  const std::string log = folder / "_Log_actual.txt";
  WriteBytes(log, "a longer old row than the new one\r\nsecond old row\r\n");
  auto state = StartProgram(folder);
  // Viewers and sync tools read the log while sharing reading and writing
  // but not deletion, so the new log cannot be renamed over it.
  OtherProgramsHandle viewer(log, GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(viewer.opened()) << viewer.error();
  state->book().log().ReplaceAll({"row one"});
  testing::TypeWholeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  testing::TypeWholeContact(*state, "YO8BBB");
  testing::LogAsItIs(*state);
  // The hand edit's whole log is written by a worker; the contacts reached
  // the old file meanwhile.
  state->book().files().working_log().WaitForRewrite();
  const std::string saved =
      "row one\r\n" + std::string(state->book().log().rows()[1]) + "\r\n" +
      std::string(state->book().log().rows()[2]) + "\r\n";
  EXPECT_EQ(ReadBytes(log), saved);
  EXPECT_FALSE(FileExists(log + ".tmp"));
  // A shorter log leaves no tail of the old one.
  state->book().log().ReplaceAll({"short"});
  state->book().files().working_log().Save(state->book().log().rows());
  EXPECT_EQ(ReadBytes(log), "short\r\n");
  // The viewer reads the new bytes through the handle it holds.
  std::string seen(64, '\0');
  DWORD read = 0;
  ASSERT_TRUE(
      ReadFile(viewer.get(), seen.data(), DWORD(seen.size()), &read, nullptr));
  seen.resize(read);
  EXPECT_EQ(seen, "short\r\n");
  state->ShutDown();
}

}  // namespace
}  // namespace tavro
