// SPDX-License-Identifier: GPL-3.0-or-later
// Files made to hurt: settings values a megabyte long and integers beyond 32
// and 64 bits; NUL bytes, lone CRs, bytes no code page maps and lines of
// megabytes in the working log and the callbook. The program starts on
// them, works, and writes back what it read.

#include <gtest/gtest.h>

#include <cerrno>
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

using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
using Rows = std::vector<std::string>;
using namespace std::string_literals;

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
      {std::string(1 << 20, '9'), kControlFix, true},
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

std::string Joined(const Rows& rows) {
  std::string bytes;
  for (const auto& row : rows) bytes += row + "\r\n";
  return bytes;
}

TEST(HostileFolderTest, ProgramWorksOnItAndWritesBackWhatItRead) {
  TestFolder folder;
  // Every text setting a megabyte long, with a NUL and bytes that
  // Windows-1250 leaves unmapped at its ends.
  auto huge = [](char fill) {
    return "\0\x81"s + std::string(1 << 20, fill) + "\x98\xff";
  };
  Settings written;
  written.station = {huge('C'), huge('N'), huge('J'), huge('K'),
                     huge('T'), huge('S'), huge('1'), huge('2')};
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
                    std::string(8 << 20, 'W'),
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
  EXPECT_EQ(state->title(), "    " + written.station.callsign);
  EXPECT_EQ(state->rows(), loaded);

  state->fields().call = "YO8ABC";
  state->CallEdited();
  state->CallKeyReleased();
  EXPECT_EQ(state->callbook_information(), "info \0 here"s);
  EXPECT_EQ(state->fields().county_received, "\x81\x8a");
  EXPECT_EQ(state->call_colour(), CallColour::kRed);
  EXPECT_EQ(state->previous_contact(), " " + log_line);
  state->LogQso();
  const Rows rows = state->rows();
  ASSERT_EQ(rows.size(), loaded.size() + 1);

  // The Cabrillo file carries every row that qualifies, cut to 74.
  const std::string cabrillo = folder / "concurs.log";
  state->SaveCabrillo([&] { return std::optional(cabrillo); });
  Rows exported;
  for (const auto& row : rows) exported.push_back(row.substr(0, 74));
  Rows read_back;
  ReadCabrillo(cabrillo, read_back);
  EXPECT_EQ(read_back, exported);

  // No file can be named after a callsign of a megabyte; the program says
  // so and goes on.
  try {
    state->SaveAdif();
    ADD_FAILURE() << "an ADIF file named after a megabyte";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), SystemReason(ENAMETOOLONG));
  }

  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), rows.back() + "\r\n");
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

}  // namespace
}  // namespace tavro
