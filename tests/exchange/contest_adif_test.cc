// SPDX-License-Identifier: GPL-3.0-or-later
// The ADIF file of a log kept under a contest definition: a header, and
// what was exchanged in every record.

#include "exchange/contest_adif.h"

#include <gtest/gtest.h>

#include <string>

#include "lifecycle/working_log.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::Golden;
using testing::ReadBytes;
using testing::TestFolder;

// RTTY with a county in small letters, a digital contact from a portable
// call, a foreign station with its prefix, a blank row, a county no
// subdivision has and an empty RST sent, a contact with nothing received.
LogRows ContestRows() {
  // "../" is joined directly to the folder's name, so that name has to end in a slash.
  return LoadWorkingLog(std::string(TAVRO_EXCHANGE_GOLDEN_DIR) +
                        "../reader_check/contest_log.txt");
}

// The blanks round the contest's name must not reach the file: CONTEST_ID is written with length
// 8. The time is passed in as text, so the output is the same on each run and can be compared with
// a golden file.
const AdifContest kContest{" YOCNRTTY ", "1.2.3", "20240909 180000"};

TEST(ContestAdifWriterTest, MatchesTheGoldenFile) {
  TestFolder folder;
  const std::string path = folder / "YO8ABC_.adi";
  WriteContestAdif(path, ContestRows(), kContest);
  EXPECT_EQ(ReadBytes(path), Golden("contest.adi"));
}

TEST(ContestAdifWriterTest, FieldsOfOneRecord) {
  // The county is in small letters on purpose: STATE gives it as CJ, while SRX_STRING keeps "cj"
  // as it was received.
  const std::string yo =
      "3500 CW 2024-09-09 1620 YO8ABC        599 004 NT YO5DDD        579 011 "
      "cj ";
  // The number in each tag is the length of its value, "004 NT" giving 6. A column left empty
  // gives no field, not one of length 0, but an empty RST sent is filled in from the mode. STATE
  // needs both a county and a Romanian call, so IS from ER1AA stays in SRX_STRING alone. In the
  // short row the date is cut to "2024" and written with length 4.
  const struct {
    const char* name;
    std::string row;
    std::string record;
  } cases[] = {
      {"a Romanian county is the state, in capitals", yo,
       "<QSO_DATE:8>20240909 <TIME_ON:4>1620 <CALL:6>YO5DDD <BAND:3>80M "
       "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>579 <STX_STRING:6>004 NT "
       "<SRX_STRING:6>011 cj <STATE:2>CJ <CONTEST_ID:8>YOCNRTTY "
       "<STATION_CALLSIGN:6>YO8ABC <EOR>\r\n"},
      {"Bucharest is BU",
       "3500 PH 2024-09-09 1620 YO8ABC        59  004 NT YR3X          59  "
       "011 BU ",
       "<QSO_DATE:8>20240909 <TIME_ON:4>1620 <CALL:4>YR3X <BAND:3>80M "
       "<MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59 <STX_STRING:6>004 NT "
       "<SRX_STRING:6>011 BU <STATE:2>BU <CONTEST_ID:8>YOCNRTTY "
       "<STATION_CALLSIGN:6>YO8ABC <EOR>\r\n"},
      {"a county code from a foreign call is no state",
       "3500 CW 2024-09-09 1620 YO8ABC        599 004 NT ER1AA         599 "
       "011 IS ",
       "<QSO_DATE:8>20240909 <TIME_ON:4>1620 <CALL:5>ER1AA <BAND:3>80M "
       "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:6>004 NT "
       "<SRX_STRING:6>011 IS <CONTEST_ID:8>YOCNRTTY "
       "<STATION_CALLSIGN:6>YO8ABC <EOR>\r\n"},
      {"DG is PSK63",
       "3500 DG 2024-09-09 1620 YO8ABC        599 004 NT YO5DDD        599 "
       "011    ",
       "<QSO_DATE:8>20240909 <TIME_ON:4>1620 <CALL:6>YO5DDD <BAND:3>80M "
       "<MODE:3>PSK <SUBMODE:5>PSK63 <RST_SENT:3>599 <RST_RCVD:3>599 "
       "<STX_STRING:6>004 NT <SRX_STRING:3>011 <CONTEST_ID:8>YOCNRTTY "
       "<STATION_CALLSIGN:6>YO8ABC <EOR>\r\n"},
      {"RY is RTTY; an empty RST sent is the mode's",
       "3500 RY 2024-09-09 1620 YO8ABC            004 NT YO5DDD            "
       "    VS ",
       "<QSO_DATE:8>20240909 <TIME_ON:4>1620 <CALL:6>YO5DDD <BAND:3>80M "
       "<MODE:4>RTTY <RST_SENT:3>599 <STX_STRING:6>004 NT <SRX_STRING:2>VS "
       "<STATE:2>VS <CONTEST_ID:8>YOCNRTTY <STATION_CALLSIGN:6>YO8ABC "
       "<EOR>\r\n"},
      {"a blank row gives no record", " \t ", ""},
      {"a short row gives what its columns hold", "3500 CW 2024",
       "<QSO_DATE:4>2024 <BAND:3>80M <MODE:2>CW <RST_SENT:3>599 "
       "<CONTEST_ID:8>YOCNRTTY <EOR>\r\n"},
  };
  const std::string header =
      "Log de concurs scris de tavro\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>tavro "
      "<PROGRAMVERSION:5>1.2.3 <CREATED_TIMESTAMP:15>20240909 180000 "
      "<EOH>\r\n";
  // Each case is a log of one row, so the expected file is the common header and then at most one
  // record. For the blank row the header is all there is.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatContestAdif({c.row}, kContest), header + c.record)
        << c.name;
  }
}

TEST(ContestAdifWriterTest, NoVersionWritesNoProgramVersion) {
  // A version of blanks counts as none and the whole field goes, not just its value. A log without
  // rows still gives a complete header up to <EOH>, and the contest's name does not appear, as it
  // is written only in records.
  EXPECT_EQ(FormatContestAdif({}, {"YOCNSSB", " ", "20240101 000000"}),
            "Log de concurs scris de tavro\r\n<ADIF_VER:5>3.1.4 "
            "<PROGRAMID:5>tavro <CREATED_TIMESTAMP:15>20240101 000000 "
            "<EOH>\r\n");
}

}  // namespace
}  // namespace tavro
