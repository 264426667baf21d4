// SPDX-License-Identifier: GPL-3.0-or-later
// Files on Windows as on every system: the same bytes written, names that
// stay in the program's folder whatever the callsign holds, any line ends
// read, Romanian letters in the folder's name, and the system's own words
// for its failures.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/adif.h"
#include "lifecycle/main_window_state.h"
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

// The names in a folder as the system's 8-bit functions spell them.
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

TEST(WindowsBytesTest, WorkingLogAndJournalAreTheBytesOfEverySystem) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8ABC\r\nJud=NT\r\n");
  auto state = StartProgram(folder);
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.minute = "05";
  // "Ţ" and "Ş" in the Windows-1250 code page, which a text-mode write or
  // a conversion would change.
  state->form().contact().fields.call = "YO8\xDE\xAA";
  state->form().contact().fields.code_received = "7";
  state->form().contact().fields.county_received = "IS";
  testing::LogAsItIs(*state);
  state->form().contact().fields.call = "YO9XYZ";
  state->form().contact().fields.code_received = "123";
  state->form().contact().fields.county_received = "B";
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
    state.station().dialog().callsign = c.callsign;
    state.StationDialogOk();
    state.book().log().ReplaceAll(
        {"3500 PH 2024-03-09 1405 YO8ABC        59  001 NT "
         "YO9XYZ        59  123 B  "});
    state.log_commands().SaveAdif();
    EXPECT_EQ(AdifFileName(c.callsign), c.file_name);
    EXPECT_EQ(Listing(program),
              (std::vector<std::string>{c.file_name, "_Back_up.txt"}));
    EXPECT_EQ(Listing(outer.path()), std::vector<std::string>{"program"});
    EXPECT_EQ(ReadBytes(program + c.file_name),
              FormatAdif(state.book().log().rows()));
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
  EXPECT_EQ(state->book().log().rows(),
            (std::vector<std::string>{"one", "two", "three",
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
  state->form().contact().fields.county_sent = "B";
  for (const auto& lookup : lookups) {
    state->form().contact().fields.call = lookup.call;
    state->form().call_check().CallEdited();
    EXPECT_EQ(state->form().contact().fields.county_received, lookup.county)
        << lookup.call;
    EXPECT_EQ(state->form().call_check().callbook().information(),
              lookup.information)
        << lookup.call;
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
    state.station().dialog().callsign = "YO8ABC";
    state.StationDialogOk();
    testing::TakeBackgroundWork(state);
    state.form().contact().fields.county_sent = "B";
    state.form().contact().fields.frequency = "3500";
    state.form().contact().fields.call = "YO8AAA";
    state.form().call_check().CallEdited();
    EXPECT_EQ(state.form().contact().fields.county_received, "NT");
    testing::LogAsItIs(state);
    state.log_commands().SaveAdif();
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
