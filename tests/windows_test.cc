// SPDX-License-Identifier: GPL-3.0-or-later
// What the core must do on Windows beyond what every system shares: the
// journal locked against other programs, the working log replaced by rename,
// the program folder ending in a backslash, file names that stay in that
// folder, and files read as bytes whatever their line ends.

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

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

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
  EXPECT_EQ(seen, first->rows()[0] + "\r\n" + first->rows()[1] + "\r\n");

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
    EXPECT_FALSE(state->journal_open());
  }
  // Once the tool lets go, the next contact opens the journal.
  testing::TypeWholeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  EXPECT_EQ(ReadBytes(journal), "old line\r\n" + state->rows()[0] + "\r\n");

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
  const std::string saved = "old row\r\n" + state->rows()[1] + "\r\n";
  EXPECT_EQ(ReadBytes(log), saved);
  const std::vector<std::string> files{"_Back_up.txt", "_Log_actual.txt"};
  EXPECT_EQ(Listing(folder.path()), files);

  // A log held by an editor that shares neither deletion nor writing can
  // be neither replaced nor written: it stays whole, and the save names it.
  state->SetRows({"row two"});
  {
    OtherProgramsHandle editor(log, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(editor.opened());
    try {
      state->SaveWorkingLog();
      ADD_FAILURE() << "replaced a log another program holds";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file_name(), log);
    }
  }
  EXPECT_EQ(ReadBytes(log), saved);
  EXPECT_EQ(Listing(folder.path()), files);

  // Once the editor lets go, the next save goes through.
  state->SaveWorkingLog();
  EXPECT_EQ(ReadBytes(log), "row two\r\n");

  // A log with the read-only attribute is not replaced either.
  SetFileAttributesA(log.c_str(), FILE_ATTRIBUTE_READONLY);
  state->SetRows({"row three"});
  EXPECT_THROW(state->SaveWorkingLog(), FileError);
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
  state->SetRows({"row one"});
  testing::TypeWholeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  testing::TypeWholeContact(*state, "YO8BBB");
  testing::LogAsItIs(*state);
  const std::string saved =
      "row one\r\n" + state->rows()[1] + "\r\n" + state->rows()[2] + "\r\n";
  EXPECT_EQ(ReadBytes(log), saved);
  EXPECT_FALSE(FileExists(log + ".tmp"));
  // A shorter log leaves no tail of the old one.
  state->SetRows({"short"});
  state->SaveWorkingLog();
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

TEST(WindowsBytesTest, WorkingLogAndJournalAreTheBytesOfEverySystem) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8ABC\r\nJud=NT\r\n");
  auto state = StartProgram(folder);
  state->fields().frequency = "3500";
  state->fields().minute = "05";
  // "Ţ" and "Ş" in the Windows-1250 code page, which a text-mode write or
  // a conversion would change.
  state->fields().call = "YO8\xDE\xAA";
  state->fields().code_received = "7";
  state->fields().county_received = "IS";
  testing::LogAsItIs(*state);
  state->fields().call = "YO9XYZ";
  state->fields().code_received = "123";
  state->fields().county_received = "B";
  testing::LogAsItIs(*state);
  state->ShutDown();

  const std::string expected =
      "3500 PH 2024-03-09 1405 YO8ABC        59  001 NT YO8\xDE\xAA"
      "         59  007 IS \r\n"
      "3500 PH 2024-03-09 1405 YO8ABC        59  001 NT YO9XYZ        59  "
      "123 B  \r\n";
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), expected);
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), expected);
}

TEST(WindowsAdifTest, NameWithSlashOrColonStaysInTheProgramFolder) {
  const struct {
    const char* callsign;
    const char* file_name;
  } cases[] = {
      {"YO8ABC/P", "YO8ABC_P_.adi"},
      // A colon would write a hidden stream of a file named "YO8ABC".
      {"YO8ABC:P", "YO8ABC_P_.adi"},
      {"C:\\YO8ABC", "C__YO8ABC_.adi"},
      {"..\\YO8ABC", ".._YO8ABC_.adi"},
      {" YO8ABC*?\"<>| ", "YO8ABC_______.adi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callsign);
    TestFolder outer;
    const std::string program = outer / "program\\";
    ASSERT_TRUE(CreateDirectoryA(program.c_str(), nullptr));
    MainWindowState state(program + "tavro.exe",
                          FixedClock(testing::kStartTime));
    ASSERT_TRUE(state.StartUp().empty());
    state.station_dialog().callsign = c.callsign;
    state.StationDialogOk();
    state.SetRows(
        {"3500 PH 2024-03-09 1405 YO8ABC        59  001 NT "
         "YO9XYZ        59  123 B  "});
    state.SaveAdif();
    EXPECT_EQ(AdifFileName(c.callsign), c.file_name);
    EXPECT_EQ(Listing(program),
              (std::vector<std::string>{c.file_name, "_Back_up.txt"}));
    EXPECT_EQ(Listing(outer.path()), std::vector<std::string>{"program"});
    EXPECT_EQ(ReadBytes(program + c.file_name), FormatAdif(state.rows()));
    state.ShutDown();
  }
}

TEST(WindowsLineEndsTest, FilesAreReadAsBytesWhateverTheirLineEnds) {
  TestFolder folder;
  // Ctrl-Z ends a file read in text mode; here it is a byte like any other.
  WriteBytes(folder / "_Log_actual.txt",
             "one\r\ntwo\rthree\nfour\x1A"
             "five\r\n\r\nlast");
  WriteBytes(folder / "_Index.txt",
             "YO8AAA    NT crlf line\r\n"
             "YO8BBB    IS lf line\n"
             "YO8CCC    CJ cr\rinside\r\n");
  auto state = StartProgram(folder);
  EXPECT_EQ(state->rows(), (std::vector<std::string>{"one", "two", "three",
                                                     "four\x1A"
                                                     "five",
                                                     "", "last"}));

  const struct {
    const char* call;
    const char* county;
    const char* information;
  } lookups[] = {
      {"YO8AAA", "NT", "crlf line"},
      {"YO8BBB", "IS", "lf line"},
      {"YO8CCC", "CJ", "crinside"},
  };
  state->fields().county_sent = "B";
  for (const auto& lookup : lookups) {
    state->fields().call = lookup.call;
    state->CallEdited();
    EXPECT_EQ(state->fields().county_received, lookup.county) << lookup.call;
    EXPECT_EQ(state->callbook_information(), lookup.information) << lookup.call;
  }
}

// Run by test-windows.sh a second time under a Romanian locale, where wine
// takes the ANSI code page 1250 as a Romanian Windows does.
TEST(WindowsCodePageTest, RomanianLettersInTheProgramFolder) {
  if (GetACP() != 1250) GTEST_SKIP() << "ANSI code page " << GetACP();
  TestFolder outer;
  // "Concurs ĂÂÎŞŢ" in the code page.
  const std::string program = outer / "Concurs \xC3\xC2\xCE\xAA\xDE\\";
  ASSERT_TRUE(CreateDirectoryA(program.c_str(), nullptr)) << GetLastError();
  WriteBytes(program + "_Index.txt", "YO8AAA    NT Ion\r\n");
  {
    MainWindowState state(program + "tavro.exe",
                          FixedClock(testing::kStartTime));
    ASSERT_TRUE(state.StartUp().empty());
    state.station_dialog().callsign = "YO8ABC";
    state.StationDialogOk();
    testing::TakeBackgroundWork(state);
    state.fields().county_sent = "B";
    state.fields().frequency = "3500";
    state.fields().call = "YO8AAA";
    state.CallEdited();
    EXPECT_EQ(state.fields().county_received, "NT");
    testing::LogAsItIs(state);
    state.SaveAdif();
    state.ShutDown();
  }
  EXPECT_EQ(Listing(program), (std::vector<std::string>{
                                  "YO8ABC_.adi", "_Back_up.txt", "_Index.txt",
                                  "_Log_actual.txt", "tavro.ini"}));
  // The names are the same letters for the wide functions too.
  const std::wstring wide = L"Concurs \u0102\u00C2\u00CE\u015E\u0162";
  EXPECT_NE(GetFileAttributesW(
                (std::wstring(outer.path().begin(), outer.path().end()) + wide +
                 L"\\tavro.ini")
                    .c_str()),
            INVALID_FILE_ATTRIBUTES);
}

TEST(WindowsErrorTest, ReasonsAreTheSystemsOwnText) {
  TestFolder folder;
  const std::string missing = folder / "missing\\_Log_actual.txt";
  try {
    ReadFileBytes(missing);
    FAIL() << "read a file in a missing folder";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), missing);
    const std::string& reason = error.reason();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
    EXPECT_EQ(reason.rfind("Windows error", 0), std::string::npos) << reason;
    EXPECT_EQ(std::string(error.what()), missing + ": " + reason);
  }
}

}  // namespace
}  // namespace tavro
