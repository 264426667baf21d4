// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/cabrillo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_error.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::Golden;
using testing::GoldenCabrillo3Header;
using testing::GoldenCabrilloRows;
using testing::GoldenHeader;
using testing::LinesOf;
using testing::ReadBytes;
using testing::Rows;
using testing::TestFolder;
using testing::WriteBytes;

TEST(CabrilloWriterTest, MatchesTheGoldenFileForEachColumnGuide) {
  const struct {
    ColumnGuide guide;
    const char* golden;
  } cases[] = {
      {ColumnGuide::k79Characters, "cabrillo_79.log"},
      {ColumnGuide::k80Characters, "cabrillo_80.log"},
  };
  TestFolder folder;
  for (const auto& c : cases) {
    // The golden file's name serves for the written file too, so the two guides do not write over
    // each other in the shared folder.
    const std::string path = folder / c.golden;
    WriteCabrillo(path, GoldenHeader(), GoldenCabrilloRows(), c.guide);
    EXPECT_EQ(ReadBytes(path), Golden(c.golden)) << c.golden;
  }
}

// The guide's labels stand over the runs of stars, and both over the
// columns where a log line's fields land after "QSO:  ".
TEST(CabrilloWriterTest, ColumnGuidesLabelTheirColumns) {
  // Columns count from 1. The two guides agree up to the first "co"; from the second "call" on,
  // the 80-character guide stands one column further right, 57 against 56.
  const struct {
    const char* label;
    size_t column_79;
    size_t column_80;
    size_t stars;
  } labels[] = {
      {"mo", 12, 12, 2},    {"yyyy", 15, 15, 10}, {"hhmm", 26, 26, 4},
      {"call", 31, 31, 13}, {"rst", 45, 45, 3},   {"exc", 49, 49, 3},
      {"co", 53, 53, 2},    {"call", 56, 57, 13}, {"rst", 70, 71, 3},
      {"exc", 74, 75, 3},   {"co", 78, 79, 2},
  };
  for (ColumnGuide guide :
       {ColumnGuide::k79Characters, ColumnGuide::k80Characters}) {
    const bool is_79 = guide == ColumnGuide::k79Characters;
    const Rows lines = LinesOf(FormatCabrillo({}, {}, guide));
    // With no rows the file has 13 lines: ten of header, the labels at index 10, the stars at 11
    // and END-OF-LOG: at 12. The check is fatal because the lines are then taken by index.
    ASSERT_EQ(lines.size(), 13u);
    const std::string& names = lines[10];
    const std::string& stars = lines[11];
    EXPECT_EQ(names.size(), is_79 ? 79u : 80u);
    EXPECT_EQ(stars.size(), names.size());
    EXPECT_EQ(stars.substr(0, 10), "SOAPBOX:**");
    for (const auto& l : labels) {
      // From a column counted from 1 to an index counted from 0: the second "call" is at 55 in the
      // 79 guide and at 56 in the 80 guide.
      const size_t at = (is_79 ? l.column_79 : l.column_80) - 1;
      const std::string where =
          std::string(l.label) + (is_79 ? " in 79" : " in 80");
      EXPECT_EQ(names.substr(at, std::string(l.label).size()), l.label)
          << where;
      EXPECT_EQ(stars.substr(at, l.stars), std::string(l.stars, '*')) << where;
      // A blank before and after shows that the run has exactly this many stars and does not merge
      // with its neighbour.
      EXPECT_EQ(stars[at - 1], ' ') << where;
      // The last run ends with the line, so nothing follows it: in the 79 guide it starts at index
      // 77 and 77 + 2 is the line's size.
      if (at + l.stars < stars.size()) {
        EXPECT_EQ(stars[at + l.stars], ' ') << where;
      }
    }
  }

  // Under the 79-character guide each field of a log line starts where its
  // label does.
  const std::string qso = LinesOf(FormatCabrillo(
      {}, {GoldenCabrilloRows()[0]}, ColumnGuide::k79Characters))[12];
  // Index 12 held END-OF-LOG: in the file without rows; with one row given, the QSO line takes
  // that place. The row starts at column 7, after the six characters of "QSO:  ", so the mode at
  // index 5 of the row lands in column 12.
  const struct {
    size_t column;
    const char* field;
  } fields[] = {{12, "CW"},  {15, "2024-03-09"}, {26, "1405"}, {31, "YO8ABC"},
                {45, "599"}, {49, "001"},        {53, "B"},    {56, "YO0BBB"},
                {70, "599"}, {74, "007"},        {78, "CJ"}};
  for (const auto& f : fields) {
    EXPECT_EQ(qso.substr(f.column - 1, std::string(f.field).size()), f.field)
        << f.field;
  }
}

TEST(CabrilloWriterTest, EmptyLogAndEmptyHeaderTexts) {
  const std::string bytes = FormatCabrillo({}, {}, ColumnGuide::k79Characters);
  const Rows lines = LinesOf(bytes);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "START-OF-LOG: 2.0");
  EXPECT_EQ(lines[1], "CREATED-BY:      TAVRO");
  // An empty text leaves the keyword with its spaces up to column 18.
  EXPECT_EQ(lines[2], "CALLSIGN:        ");
  EXPECT_EQ(lines[3], "CONTEST:         ");
  // The score is a number and has no empty form, so it is written as 0.
  EXPECT_EQ(lines[7], "CLAIMED-SCORE:   0");
  EXPECT_EQ(lines[9], "SOAPBOX:         ");
  EXPECT_EQ(lines[12], "END-OF-LOG:");
  // The 2.0 file stops right after the colon, with no CR LF, while the 3.0 file closes this line
  // like the others.
  EXPECT_EQ(bytes.substr(bytes.size() - 11), "END-OF-LOG:");
}

TEST(CabrilloWriterTest, HeaderTextsStandAsTheyAre) {
  // The seven texts are filled by position, so their order in the struct matters: callsign,
  // contest, name, category, club and the two soapbox lines. The letters a to f show at once if
  // two were exchanged.
  CabrilloHeader header{" yo8abc ", "a", "b", "c", "d", "e", "f"};
  const Rows lines =
      LinesOf(FormatCabrillo(header, {}, ColumnGuide::k79Characters));
  // The nine spaces are eight of padding and one from the text itself. This writer neither trims
  // nor changes the letter case, where the 3.0 writer trims its texts.
  EXPECT_EQ(lines[2], "CALLSIGN:         yo8abc ");
  EXPECT_EQ(lines[3], "CONTEST:         a");
  EXPECT_EQ(lines[4], "NAME:            b");
  EXPECT_EQ(lines[5], "CATEGORY:        c");
  EXPECT_EQ(lines[6], "CLUB:            d");
  EXPECT_EQ(lines[8], "SOAPBOX:         e");
  EXPECT_EQ(lines[9], "SOAPBOX:         f");
}

TEST(CabrilloWriterTest, ReplacesAnExistingFileWithoutAQuestion) {
  TestFolder folder;
  const std::string path = folder / "log.log";
  // A long old content shows a file that was written over but not cut: the x characters past the
  // new end would remain and the comparison would fail.
  WriteBytes(path, std::string(5000, 'x'));
  WriteCabrillo(path, GoldenHeader(), {}, ColumnGuide::k79Characters);
  EXPECT_EQ(ReadBytes(path),
            FormatCabrillo(GoldenHeader(), {}, ColumnGuide::k79Characters));
  // The old content is put back so that the 3.0 writer is tried against it too, and not against
  // the file just written.
  WriteBytes(path, std::string(5000, 'x'));
  WriteCabrillo3(path, GoldenCabrillo3Header(), {});
  EXPECT_EQ(ReadBytes(path), FormatCabrillo3(GoldenCabrillo3Header(), {}));
}

TEST(CabrilloWriterTest, FailuresThrowWithTheFileName) {
  TestFolder folder;
  // A plain file, used below as if it were a folder, so that a path through it cannot be opened.
  WriteBytes(folder / "plain", "x");
  std::filesystem::create_directory(folder / "dir");
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that fails every write as /dev/full";
#endif
  // Opening /dev/full succeeds and writing to it fails for lack of space. With buffered output the
  // error may come only at the flush or the close, so the writer has to check these too and not
  // just the opening.
  std::filesystem::create_symlink("/dev/full", folder / "full.log");
  for (const std::string& path :
       {folder / "dir", folder / "plain/child.log", folder / "full.log"}) {
    for (const bool version_3 : {false, true}) {
      try {
        if (version_3) {
          WriteCabrillo3(path, GoldenCabrillo3Header(), GoldenCabrilloRows());
        } else {
          WriteCabrillo(path, GoldenHeader(), GoldenCabrilloRows(),
                        ColumnGuide::k79Characters);
        }
        ADD_FAILURE() << "no failure writing " << path;
      } catch (const FileError& error) {
        // The name has to be the path as it was passed in, also for the link, and not the device
        // it leads to.
        EXPECT_EQ(error.file_name(), path);
        // The reason is only checked for being there, since its wording depends on the system.
        EXPECT_FALSE(error.reason().empty()) << path;
      }
    }
  }
}

TEST(CabrilloReaderTest, TakesCharacters7To91OfEveryQsoLine) {
  const std::string long_tail(200, 'z');
  // A row is characters 7 to 91 of its line, 85 at most. "QSO: one space" loses "QSO: o" and gives
  // "ne space". A lone CR is taken out before the characters are counted, so "QSO:", CR and "  c"
  // give "c". Such a CR ends no line either, and a file with CR alone becomes one long QSO line.
  const struct {
    const char* name;
    std::string bytes;
    Rows rows;
  } cases[] = {
      {"empty file", "", {}},
      {"no QSO lines",
       "START-OF-LOG: 2.0\r\nCALLSIGN: YO8ABC\r\nEND-OF-LOG:",
       {}},
      {"QSO lines among others",
       "START-OF-LOG: 2.0\r\nQSO:  first\r\nSOAPBOX: x\r\nQSO:  second\r\n"
       "END-OF-LOG:",
       {"first", "second"}},
      {"lower case and indented are passed over",
       "qso:  a\r\n QSO:  b\r\nQSO   c\r\nQSO:  d\r\n",
       {"d"}},
      {"characters 5 and 6 are dropped whatever they are",
       "QSO: one space\r\nQSO:\t\tTabs\r\nQSO:xyRest\r\n",
       {"ne space", "Tabs", "Rest"}},
      {"six characters or fewer give an empty row",
       "QSO:\r\nQSO:  \r\nQSO: \r\nQSO:  x\r\n",
       {"", "", "", "x"}},
      {"at most 85 characters",
       "QSO:  " + long_tail + "\r\n",
       {std::string(85, 'z')}},
      {"trailing spaces kept", "QSO:  abc   \r\n", {"abc   "}},
      {"LF alone ends a line", "QSO:  a\nQSO:  b\n", {"a", "b"}},
      {"a CR anywhere but before LF is dropped",
       "QSO:  a\rb\r\r\nQSO:\r  c\n",
       {"ab", "c"}},
      {"CR-only line ends make one line",
       "QSO:  a\rQSO:  b\rEND-OF-LOG:",
       {"aQSO:  bEND-OF-LOG:"}},
      {"last line without a line end", "QSO:  a\r\nQSO:  last", {"a", "last"}},
      {"blank lines", "\r\n\r\nQSO:  a\r\n\r\n", {"a"}},
  };
  TestFolder folder;
  for (const auto& c : cases) {
    const std::string path = folder / "in.log";
    WriteBytes(path, c.bytes);
    // A new list for each case, because the reader adds to what it is given.
    Rows rows;
    ReadCabrillo(path, rows);
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

TEST(CabrilloReaderTest, BinaryAndHugeInputGiveWhatTheLineRulesGive) {
  TestFolder folder;
  const std::string path = folder / "in.log";

  std::string binary;
  // The bytes rise one by one, so the letters of "QSO:" never stand next to each other and no row
  // can come out, though CR, LF and NUL are among them.
  for (int i = 0; i < 256; ++i) binary.push_back(char(i));
  WriteBytes(path, binary + binary);
  Rows rows;
  ReadCabrillo(path, rows);
  EXPECT_TRUE(rows.empty());

  // NUL and high bytes inside a QSO line come back as they are.
  const std::string odd("QSO:  \0\xff\x01\x80", 10);
  WriteBytes(path, odd + "\n");
  ReadCabrillo(path, rows);
  // The length 4 is given because the text starts with a NUL; without it the string would be
  // empty. The list was still empty before this read, so one row is expected.
  EXPECT_EQ(rows, Rows{std::string("\0\xff\x01\x80", 4)});

  // Lines of megabytes, with and without the prefix.
  const std::string huge(3 << 20, 'M');
  // The first long line has no prefix and gives nothing, the second is cut to 85 characters, and
  // the short last one shows that the reader finds the next line start after skipping megabytes.
  WriteBytes(path, huge + "\r\nQSO:  " + huge + "\r\nQSO:  last\r\n");
  rows.clear();
  ReadCabrillo(path, rows);
  // The extra parentheses are needed because the macro would take the comma between the braces as
  // the start of another argument.
  EXPECT_EQ(rows, (Rows{std::string(85, 'M'), "last"}));
}

TEST(CabrilloReaderTest, AppendsAfterTheRowsThereAre) {
  TestFolder folder;
  const std::string path = folder / "in.log";
  WriteBytes(path, "QSO:  new\r\nEND-OF-LOG:");
  // The empty row among the old ones must stay as well: the reader does not tidy the list it adds
  // to.
  Rows rows{"old", ""};
  ReadCabrillo(path, rows);
  EXPECT_EQ(rows, (Rows{"old", "", "new"}));
}

TEST(CabrilloReaderTest, FailuresLeaveTheRowsAlone) {
  TestFolder folder;
  WriteBytes(folder / "plain", "QSO:  x");
  std::filesystem::create_directory(folder / "dir");
  // These fail in different ways: the missing file and the path through a plain file cannot be
  // opened, while on Linux a directory can be opened for reading and fails only at the first read.
  for (const std::string& path :
       {folder / "dir", folder / "missing.log", folder / "plain/child.log"}) {
    Rows rows{"kept"};
    try {
      ReadCabrillo(path, rows);
      ADD_FAILURE() << "no failure reading " << path;
    } catch (const FileError& error) {
      EXPECT_EQ(error.file_name(), path);
    }
    // Checked after the catch, so that a reader which changed the list before it threw would be
    // seen.
    EXPECT_EQ(rows, Rows{"kept"}) << path;
  }
}

// What was written comes back cut to 74 characters, without the rows that
// began with five spaces.
TEST(CabrilloRoundTripTest, GivesTheRowsCutTo74Characters) {
  TestFolder folder;
  const std::string path = folder / "log.log";
  const Rows written = GoldenCabrilloRows();
  for (ColumnGuide guide :
       {ColumnGuide::k79Characters, ColumnGuide::k80Characters}) {
    WriteCabrillo(path, GoldenHeader(), written, guide);
    Rows read;
    ReadCabrillo(path, read);
    Rows expected;
    // The expectation does not depend on the guide, since the guide changes the label lines and
    // not the QSO lines. A row shorter than 74 characters passes through substr unchanged.
    for (const auto& row : written) {
      if (row.rfind("     ", 0) == 0) continue;
      expected.push_back(row.substr(0, 74));
    }
    EXPECT_EQ(read, expected);
  }
}

// A frequency of five characters moves the nominal line's end one column
// on, and the row's last column is written with the rest.
TEST(CabrilloRoundTripTest, KeepsTheLastColumnAfterAFiveCharacterFrequency) {
  TestFolder folder;
  const std::string path = folder / "log.log";
  // Both rows are 75 characters long. The first has the longer frequency, so its 75th character is
  // still the closing space of the county column and is kept. In the second the frequency has four
  // characters, the nominal line ends at 74, and the "X" is cut.
  const Rows written = {
      "14000 CW 2024-03-09 1407 YO8ABC        599 002 B  YO0CCC        599 012 "
      "IS ",
      "3500 CW 2024-03-09 1408 YO8ABC        599 003 B  YO0DDD        599 013 "
      "IS X"};
  WriteCabrillo(path, GoldenHeader(), written, ColumnGuide::k79Characters);
  Rows read;
  ReadCabrillo(path, read);
  EXPECT_EQ(read, (Rows{written[0], written[1].substr(0, 74)}));
}

// A 3.0 file of our writer, and the same with LF line ends and with tags the
// reader does not know, X-QSO lines among them, gives back every row written.
TEST(CabrilloRoundTripTest, Version3GivesTheRowsWritten) {
  Rows written = GoldenCabrilloRows();
  // This row fills eleven characters of the second call and leaves the number received blank, so a
  // gap close to the end of the line is tried too.
  written.push_back(
      "7000 PH 2025-01-01 0001 YO8ABC        59  005 B  YO2JKLMNOPQ   59      "
      "AB ");
  Rows expected;
  for (const auto& row : written) {
    if (row.rfind("     ", 0) == 0 ||
        row.find_first_not_of(' ') == std::string::npos) {
      continue;
    }
    expected.push_back(row.substr(0, 74));
  }
  // Five of the golden rows pass the filter, and the row added above makes six.
  ASSERT_EQ(expected.size(), 6u);

  const std::string crlf = FormatCabrillo3(GoldenCabrillo3Header(), written);
  std::string lf;
  for (char c : crlf) {
    if (c != '\r') lf += c;
  }
  // Lines other programs and robots put in a 3.0 file.
  const std::string unknown =
      "LOCATION: DX\r\nX-TAVRO-NOTE: QSO: nu\r\nOFFTIME: 2024-03-09 1500 "
      "2024-03-09 1530\r\nX-QSO:  3500 CW 2024-03-09 1405 YO8ABC        599 "
      "001 B  YO0ZZZ        599 009 CJ \r\nSOAPBOX: QSO:  nu\r\n";
  std::string with_unknown = crlf;
  // The search includes the CR LF so that it finds "QSO:" at a line start; adding 2 steps over
  // these two characters, and the new lines go in just before the first QSO line.
  const size_t first_qso = with_unknown.find("\r\nQSO:") + 2;
  with_unknown.insert(first_qso, unknown);
  // The position is looked up after the first insertion, which has moved the end of the text. The
  // foreign lines now stand both before and after the QSO lines, and their "QSO:" in mid-line,
  // like the X-QSO row, must give nothing.
  with_unknown.insert(with_unknown.rfind("END-OF-LOG:"), unknown);

  TestFolder folder;
  const std::string path = folder / "log.log";
  WriteCabrillo3(path, GoldenCabrillo3Header(), written);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"as written", ReadBytes(path)},
      {"LF line ends", lf},
      {"unknown tags and X-QSO lines", with_unknown},
  };
  // The file on disk has to equal the formatted text, as the other two variants are made from that
  // text. The file was read while the table was filled, before the loop writes over the same path.
  ASSERT_EQ(files[0].bytes, crlf);
  for (const auto& f : files) {
    WriteBytes(path, f.bytes);
    Rows read;
    ReadCabrillo(path, read);
    EXPECT_EQ(read, expected) << f.name;
  }
}

}  // namespace
}  // namespace tavro
