// SPDX-License-Identifier: GPL-3.0-or-later
// Files made to hurt: settings values far longer than a field holds and
// integers beyond 32 and 64 bits; NUL bytes, lone CRs, bytes no code page
// maps and lines of a megabyte in the working log and the callbook. The
// program starts on them, works, and writes back what it read. Folders made
// to hurt: links planted where the program writes, FIFOs and devices in
// place of its files, files larger than any of their kind or than memory.
// Each is refused with a message naming the file; nothing hangs or crashes.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/cabrillo.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/settings.h"
#include "platform/file_error.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::FixedClock;
using testing::Joined;
using testing::kStartTime;
using testing::kStationSettings;
using testing::ReadBytes;
using testing::StartProgram;
using testing::TakeBackgroundWork;
using testing::TestFolder;
using testing::WriteBytes;
using Rows = std::vector<std::string>;
using namespace std::string_literals;
namespace fs = std::filesystem;

constexpr const char* kNotAFile = "Nu este un fisier obisnuit";

TEST(HostileSettingsTest, IntegersBeyond32BitsReadAsTheDefault) {
  const struct {
    std::string text;
    int control_type;  // "Tip_Control", default 0 ("Fix")
    bool auto_county;  // "AutoJud", default ticked
  } cases[] = {
      // Cut to 32 or 64 bits, these would read as 1, 1, INT_MIN and 0.
      {"4294967297", kControlFix, true},
      {"-4294967295", kControlFix, true},
      {"2147483648", kControlFix, true},
      {"18446744073709551616", kControlFix, true},
      {std::string(1 << 18, '9'), kControlFix, true},
      // Long texts of small numbers are those numbers.
      {"0000000000000000000000000000002", kControlStafeta, true},
      {"-000000000000000000000000000000", kControlFix, false},
      {"2147483647", kControlNone, true},
      {"-2147483648", kControlNone, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", "[Setari]\r\nTip_Control=" + c.text +
                                         "\r\nAutoJud=" + c.text + "\r\n");
    const Settings settings = ReadSettings(folder / "tavro.ini");
    EXPECT_EQ(settings.control_type, c.control_type);
    EXPECT_EQ(settings.auto_county, c.auto_county);
  }
}

TEST(HostileFolderTest, ProgramWorksOnItAndWritesBackWhatItRead) {
  TestFolder folder;
  // Every text setting twice as long as a field can hold, with a NUL and
  // bytes that Windows-1250 leaves unmapped at its ends.
  auto huge = [](char fill) {
    return "\0\x81"s + std::string(1 << 16, fill) + "\x98\xff";
  };
  Settings written;
  written.station = {huge('C'), huge('N'), huge('J'), huge('K'), huge('T'),
                     huge('S'), huge('1'), huge('2'), huge('O')};
  written.frequency = huge('F');
  written.mode = huge('M');
  written.code_sent = huge('0');
  written.rst_sent = huge('5');
  written.rst_received = huge('9');
  WriteSettings(folder / "tavro.ini", written);

  const std::string log_line =
      "3500 PH 2024-03-09 1405 YO8XYZ        59  001 NT YO8ABC        59  "
      "012 CJ ";
  const Rows loaded{"plain row",
                    "nul\0inside"s,
                    "lone",
                    "cr",
                    std::string(1 << 20, 'W'),
                    "\x81\x83\x88\x90\x98 unmapped",
                    log_line};
  WriteBytes(folder / "_Log_actual.txt",
             "plain row\r\nnul\0inside\r\nlone\rcr\n"s + loaded[4] + "\r\n" +
                 loaded[5] + "\n" + log_line);
  WriteBytes(folder / "_Index.txt", "YO8\0ABC   NT x\n"s +
                                        std::string(8 << 20, 'c') +
                                        "\r\r\n\x81\x98\rYO8ABC   \r\n"
                                        "YO8ABC    \x81\x8a info \0 here\r\n"s);

  auto state = StartProgram(folder);
  EXPECT_EQ(state->station().title(), "    " + written.station.callsign);
  EXPECT_EQ(state->book().log().rows(), loaded);

  state->form().contact().fields.call = "YO8ABC";
  state->form().call_check().CallEdited();
  state->form().call_check().CallKeyReleased();
  EXPECT_EQ(state->form().call_check().callbook().information(),
            "info \0 here"s);
  EXPECT_EQ(state->form().contact().fields.county_received, "\x81\x8a");
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
  EXPECT_EQ(state->form().call_check().previous_contact(), " " + log_line);
  // A band and mode outside the lists are never logged; picked from them,
  // the contact is, and the settings' own values go back to the file.
  testing::LogAsItIs(*state);
  EXPECT_EQ(state->book().log().rows(), loaded);
  const EntryFields settled = state->form().contact().fields;
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.mode = "PH";
  testing::LogAsItIs(*state);
  state->form().contact().fields.frequency = settled.frequency;
  state->form().contact().fields.mode = settled.mode;
  const LogRows rows = state->book().log().rows();
  ASSERT_EQ(rows.size(), loaded.size() + 1);

  // The Cabrillo file carries every row that qualifies, cut to 74.
  const std::string cabrillo = folder / "concurs.log";
  testing::SaveCabrillo(*state, [&] { return std::optional(cabrillo); });
  Rows exported;
  for (const auto& row : rows) exported.emplace_back(row.substr(0, 74));
  Rows read_back;
  ReadCabrillo(cabrillo, read_back);
  EXPECT_EQ(read_back, exported);

  // No file can be named after a callsign of 64 KiB; the program says so and
  // goes on.
  try {
    state->log_commands().SaveAdif();
    ADD_FAILURE() << "an ADIF file named after a megabyte";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), SystemReason(ENAMETOOLONG));
  }

  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"),
            std::string(rows.back()) + "\r\n");
  const Settings read = ReadSettings(folder / "tavro.ini");
  EXPECT_TRUE(read.station.callsign == written.station.callsign &&
              read.station.name == written.station.name &&
              read.station.county == written.station.county &&
              read.station.club == written.station.club &&
              read.station.category == written.station.category &&
              read.station.contest == written.station.contest &&
              read.station.soapbox1 == written.station.soapbox1 &&
              read.station.soapbox2 == written.station.soapbox2);
  EXPECT_TRUE(read.frequency == written.frequency &&
              read.mode == written.mode &&
              read.code_sent == written.code_sent &&
              read.rst_sent == written.rst_sent &&
              read.rst_received == written.rst_received);
}

void Log(MainWindowState& state, const std::string& call) {
  state.form().contact().fields.frequency = "3500";
  state.form().contact().fields.call = call;
  state.form().call_check().CallEdited();
  state.form().contact().fields.code_received = "12";
  testing::LogAsItIs(state);
}

// Links planted at every name a save could have written through: each save
// makes its own new file, the file outside the folder keeps its bytes, and
// the links of the names earlier versions used are removed.
TEST(HostileFolderTest, LinksPlantedAtTemporaryNamesAreNeverFollowed) {
  TestFolder folder;
  TestFolder outside;
  WriteBytes(outside / "precious", "the operator's other file");
  WriteBytes(folder / "tavro.ini", kStationSettings);
  const std::vector<std::string> files = {"_Log_actual.txt", "tavro.ini",
                                          "concurs.log", "YO8ABC_.adi"};
  for (const auto& file : files) {
    fs::create_symlink(outside / "precious", folder / file + ".tmp");
  }
  auto state = StartProgram(folder);
  Log(*state, "YO8AAA");
  testing::SaveCabrillo(*state,
                        [&] { return std::optional(folder / "concurs.log"); });
  state->log_commands().SaveAdif();
  const LogRows rows = state->book().log().rows();
  state->ShutDown();

  EXPECT_EQ(ReadBytes(outside / "precious"), "the operator's other file");
  for (const auto& file : files) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / file)));
    // Start-up removes the names the program's own files once saved
    // through; a name beside an export is the operator's, and stays.
    const bool own = file == "_Log_actual.txt" || file == "tavro.ini";
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(folder / file + ".tmp")), !own);
  }
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
}

// A FIFO or a device in place of a file the program reads or appends to:
// opening one could wait for ever, reading one never end. Each is refused at
// once with a message naming it.
TEST(HostileFolderTest, FifoOrDeviceInPlaceOfAFileIsRefusedNamingIt) {
  const struct {
    const char* kind;
    std::function<void(const std::string&)> make;
  } specials[] = {
      {"FIFO",
       [](const std::string& path) {
         ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << SystemReason(errno);
       }},
      {"link to /dev/zero",
       [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
  };
  for (const std::string file :
       {"tavro.ini", "_Log_actual.txt", "_Back_up.txt", "_Index.txt"}) {
    for (const auto& special : specials) {
      SCOPED_TRACE(file + " a " + special.kind);
      TestFolder folder;
      if (file != "tavro.ini")
        WriteBytes(folder / "tavro.ini", kStationSettings);
      ASSERT_NO_FATAL_FAILURE(special.make(folder / file));
      MainWindowState state(folder / "tavro", FixedClock(kStartTime));
      Rows failures = state.StartUp();
      try {
        state.form().contact().fields.call = "YO8ABC";
        state.form().call_check().CallEdited();
        TakeBackgroundWork(state);
      } catch (const FileError& error) {
        failures.push_back(error.what());
      }
      EXPECT_EQ(failures, Rows{FileError(folder / file, kNotAFile).what()});
    }
  }
}

// Files larger than any file of their kind: a settings file of more than a
// mebibyte, a working log with a row of more than a mebibyte or of more than
// a gibibyte in all (a sparse file of a tebibyte, larger than memory). Each
// is reported at start-up and kept aside before anything replaces it.
TEST(TooLargeFileTest, IsRefusedWithAMessageAndKeptAside) {
  const struct {
    const char* file;
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"tavro.ini",
       [](const std::string& path) {
         WriteBytes(path,
                    kStationSettings + ("; " + std::string(1 << 20, 'x')));
       },
       "Fisier prea mare (peste 1 MiB)"},
      {"_Log_actual.txt",
       [](const std::string& path) {
         WriteBytes(path, "row\r\n" + std::string((1 << 20) + 1, 'W'));
       },
       "Un rand are peste 1 MiB"},
      {"_Log_actual.txt",
       [](const std::string& path) {
         WriteBytes(path, "");
         ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 40), 0)
             << SystemReason(errno);
       },
       "Fisier prea mare (peste 1024 MiB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.reason);
    TestFolder folder;
    if (c.file != std::string("tavro.ini")) {
      WriteBytes(folder / "tavro.ini", kStationSettings);
    }
    ASSERT_NO_FATAL_FAILURE(c.make(folder / c.file));
    const auto size = fs::file_size(folder / c.file);
    MainWindowState state(folder / "tavro", FixedClock(kStartTime));
    EXPECT_EQ(state.StartUp(),
              Rows{FileError(folder / c.file, c.reason).what()});
    Log(state, "YO8AAA");
    state.ShutDown();
    EXPECT_EQ(state.TakeNotices().size(), 1u);
    EXPECT_EQ(fs::file_size(folder / c.file + ".necitit-2024-03-09-140500"),
              size);
  }

  // A callbook larger than memory is refused at the look-up, which goes on
  // without it.
  TestFolder folder;
  WriteBytes(folder / "_Index.txt", "");
  ASSERT_EQ(::truncate((folder / "_Index.txt").c_str(), off_t{1} << 40), 0);
  auto state = StartProgram(folder);
  state->form().contact().fields.call = "YO8ABC";
  try {
    state->form().call_check().CallEdited();
    ADD_FAILURE() << "a callbook of a tebibyte read";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), folder / "_Index.txt");
    EXPECT_EQ(error.reason(), "Fisier prea mare (peste 1024 MiB)");
  }
}

// Starts the program with a quarter of a gibibyte more than the process has
// mapped now, and ends the process: 0 when start-up gave the one failure
// expected.
[[noreturn]] void StartUpWithinMemory(const TestFolder& folder,
                                      const std::string& expected) {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * ::sysconf(_SC_PAGESIZE) + (256 << 20);
  const rlimit memory{limit, limit};
  ::setrlimit(RLIMIT_AS, &memory);
  MainWindowState state(folder / "tavro", FixedClock(kStartTime));
  const Rows failures = state.StartUp();
  std::fprintf(stderr, "%s\n",
               failures.empty() ? "no failure" : failures[0].c_str());
  std::_Exit(failures == Rows{expected} ? 0 : 1);
}

// A working log within the limit that still does not fit in the memory the
// program may take: start-up reports it instead of aborting.
TEST(TooLargeFileTest, WorkingLogBeyondMemoryIsReportedAtStartUp) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's memory cannot be limited";
#endif
  TestFolder folder;
  // 64 million empty rows: 64 MiB on disk, and more than the quarter of a
  // gibibyte allowed once each row's end is kept.
  WriteBytes(folder / "_Log_actual.txt", std::string(64 << 20, '\n'));
  const std::string expected =
      FileError(folder / "_Log_actual.txt",
                "Fisier prea mare pentru memoria disponibila")
          .what();
  EXPECT_EXIT(StartUpWithinMemory(folder, expected),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavro
