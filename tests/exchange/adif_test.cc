// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/adif.h"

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
using testing::GoldenAdifRows;
using testing::ReadBytes;
using testing::Rows;
using testing::TestFolder;
using testing::WriteBytes;

using Fields = std::vector<std::pair<std::string, std::string>>;

// Reads one record line the way an ADI reader does: the length after the
// colon says how many bytes of data follow the ">".
Fields ParseRecord(const std::string& line) {
  Fields fields;
  size_t at = 0;
  while ((at = line.find('<', at)) != std::string::npos) {
    const size_t close = line.find('>', at);
    // A tag that is never closed ends the reading; the fields found so far are still returned.
    if (close == std::string::npos) break;
    const std::string tag = line.substr(at + 1, close - at - 1);
    const size_t colon = tag.find(':');
    // A tag without a length, such as <EOR>, is kept with an empty value, so callers can check
    // that it comes last.
    if (colon == std::string::npos) {
      fields.emplace_back(tag, "");
      at = close + 1;
      continue;
    }
    const size_t length = std::stoul(tag.substr(colon + 1));
    fields.emplace_back(tag.substr(0, colon), line.substr(close + 1, length));
    // Continuing after the data, not after the tag, keeps a "<" inside a value from being read as
    // a tag. For <CALL:6>YO0CCC the search resumes at the space behind the last C. A length that
    // is too small or too large therefore shows up as wrong fields.
    at = close + 1 + length;
  }
  return fields;
}

TEST(AdifWriterTest, MatchesTheGoldenFile) {
  TestFolder folder;
  const std::string path = folder / "YO8ABC_.adi";
  WriteAdif(path, GoldenAdifRows());
  EXPECT_EQ(ReadBytes(path), Golden("log.adi"));
}

// The band needs an exact frequency: 3500 gives 80M, 3510 gives none. PH and RY are renamed to SSB
// and RTTY, and other modes pass through trimmed. The report follows from the mode, not from the
// row: the row holds 59 throughout, yet CW gives 599 and an unmapped mode gives nothing.
TEST(AdifWriterTest, RecordsCarryTheMappedFields) {
  const std::string log_line =
      "3500 PH 2024-03-09 1407 YO8ABC        59  002 B  YO0CCC        59  012 "
      "IS ";
  // Replacements must be exactly four and two characters wide, as in " 180" and "C ", or the later
  // columns would move.
  auto with = [&](const char* frequency, const char* mode) {
    std::string row = log_line;
    row.replace(0, 4, frequency);
    row.replace(5, 2, mode);
    return row;
  };
  const struct {
    std::string row;
    const char* band;
    const char* mode;
    const char* rst_sent;
  } cases[] = {
      {with("1800", "CW"), "160M", "CW", "599"},
      {with("3500", "PH"), "80M", "SSB", "59"},
      {with("7000", "PH"), "40M", "SSB", "59"},
      {with("3510", "CW"), "", "CW", "599"},
      {with("7000", "FM"), "40M", "FM", ""},
      {with("3500", "RY"), "80M", "RTTY", "599"},
      {with("7000", "ph"), "40M", "ph", ""},
      {with(" 180", "C "), "", "C", ""},
      {with("3500", "  "), "80M", "", ""},
  };
  for (const auto& c : cases) {
    const std::string bytes = FormatAdif({c.row});
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << c.row;
    // Comparing whole lists checks the order of the fields too. CALL is the second call of the
    // row, the station worked, not YO8ABC.
    const Fields expected{{"QSO_DATE", "20240309"},
                          {"TIME_ON", "1407"},
                          {"CALL", "YO0CCC"},
                          {"BAND", c.band},
                          {"MODE", c.mode},
                          {"RST_SENT", c.rst_sent},
                          {"EOR", ""}};
    EXPECT_EQ(ParseRecord(bytes), expected) << c.row;
  }
}

// A frequency of five characters moves every later column one to the
// right; the record then holds the same fields.
TEST(AdifWriterTest, ReadsARowOfAFiveCharacterFrequency) {
  const std::string tail =
      " CW 2024-03-09 1407 YO8ABC        599 002 B  YO123456789ABC599 012 IS ";
  // The two frequencies differ, so their bands are not compared.
  auto without_band = [](Fields fields) {
    std::erase_if(fields,
                  [](const auto& field) { return field.first == "BAND"; });
    return fields;
  };
  const Fields four = ParseRecord(FormatAdif({"3500" + tail}));
  const Fields five = ParseRecord(FormatAdif({"14000" + tail}));
  EXPECT_EQ(without_band(five), without_band(four));
  // Equal records could both be wrong in the same way, so one is checked by value. This call fills
  // all 14 columns, so reading one column off would change it.
  EXPECT_EQ(four[2],
            (std::pair<std::string, std::string>("CALL", "YO123456789ABC")));
}

// The lengths always tell the truth, so a reader never takes the next field
// into the date or the time, whatever the row holds.
TEST(AdifWriterTest, EveryRowGivesSixFieldsAReaderCanSplit) {
  // Counting from 0, the date is in columns 8 to 17, the time in 19 to 22 and the worked call in
  // 49 to 62. Removing column 19 shifts the rest left: the time reads "405 " and is trimmed, and
  // the call loses its Y and gains the 5 of the next report.
  const std::string nominal =
      "3500 CW 2024-03-09 1405 YO8ABC        599 001 B  YO0BBB        599 007 "
      "CJ ";
  const struct {
    const char* name;
    std::string row;
    const char* date;
    const char* time;
    const char* call;
  } cases[] = {
      {"log line", nominal, "20240309", "1405", "YO0BBB"},
      {"blank row", "", "", "", ""},
      {"spaces", std::string(80, ' '), "", "", ""},
      {"short row", "3500 CW 2024", "2024", "", ""},
      {"hour of one digit", nominal.substr(0, 19) + nominal.substr(20),
       "20240309", "405", "O0BBB        5"},  // the call's 14 columns
      {"ends inside the date", "3500 CW 2024-0", "20240", "", ""},
      {"angle brackets",
       "<<<< <> <EOR>-<X:3> <A:99>" + std::string(23, ' ') + "<CALL:2>ZZ<EOR>",
       "<EOR><X:3", "<A:", "<CALL:2>ZZ<EOR"},
      {"control characters", "\x01\x02\x03\x04\x05\t\t\x06" + nominal.substr(8),
       "20240309", "1405", "YO0BBB"},
      {"long row", nominal + std::string(500, 'x'), "20240309", "1405",
       "YO0BBB"},
  };
  // Together, each row gives what it gives alone, whatever its neighbours
  // share with it.
  Rows rows;
  std::string alone;
  for (const auto& c : cases) {
    // Every case follows every other and also itself, so a value carried over from the row before
    // would make the joint text differ from the rows formatted alone.
    for (const auto& d : cases) {
      rows.insert(rows.end(), {c.row, d.row, d.row});
      alone += FormatAdif({c.row}) + FormatAdif({d.row}) + FormatAdif({d.row});
    }
  }
  EXPECT_EQ(FormatAdif(rows), alone);
  for (const auto& c : cases) {
    const Fields fields = ParseRecord(FormatAdif({c.row}));
    // Six fields and the end mark. The row of angle brackets holds <EOR> and <CALL:2> as data,
    // which would add entries if a length were wrong. Stopping here also protects the indexing
    // below.
    ASSERT_EQ(fields.size(), 7u) << c.name;
    const char* names[] = {"QSO_DATE", "TIME_ON",  "CALL", "BAND",
                           "MODE",     "RST_SENT", "EOR"};
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(fields[i].first, names[i]) << c.name;
    EXPECT_EQ(fields[0].second, c.date) << c.name;
    EXPECT_EQ(fields[1].second, c.time) << c.name;
    EXPECT_EQ(fields[2].second, c.call) << c.name;
  }
}

TEST(AdifWriterTest, LengthsOfANormalLineAndOfABlankRow) {
  EXPECT_EQ(FormatAdif({"3500 PH 2024-03-09 1407 YO8ABC        59  002 B  "
                        "YO0CCC        59  012 IS "}),
            "<QSO_DATE:8>20240309 <TIME_ON:4>1407 <CALL:6>YO0CCC <BAND:3>80M "
            "<MODE:3>SSB <RST_SENT:2>59 <EOR>\r\n");
  // A blank row is not skipped: it gives a full record with every length 0.
  EXPECT_EQ(FormatAdif({""}),
            "<QSO_DATE:0> <TIME_ON:0> <CALL:0> <BAND:0> <MODE:0> "
            "<RST_SENT:0> <EOR>\r\n");
}

TEST(AdifWriterTest, OneRecordPerRowAndNothingElse) {
  // There is no file header, so an empty log gives an empty text.
  EXPECT_EQ(FormatAdif({}), "");
  const Rows one{GoldenAdifRows()[0]};
  const std::string record = FormatAdif(one);
  // The first line break is also the last two bytes, so a record takes exactly one line.
  EXPECT_EQ(record.find("\r\n"), record.size() - 2);
  EXPECT_EQ(FormatAdif({"", "", ""}),
            FormatAdif({""}) + FormatAdif({""}) + FormatAdif({""}));
}

TEST(AdifWriterTest, ReplacesTheFileAndReportsFailures) {
  TestFolder folder;
  const std::string path = folder / "YO8ABC_.adi";
  WriteAdif(path, GoldenAdifRows());
  // Writing fewer rows over a longer file must leave none of the old bytes behind.
  WriteAdif(path, {});
  EXPECT_EQ(ReadBytes(path), "");
  WriteAdif(path, {GoldenAdifRows()[4]});
  EXPECT_EQ(ReadBytes(path), FormatAdif({GoldenAdifRows()[4]}));

  WriteBytes(folder / "plain", "x");
  std::filesystem::create_directory(folder / "dir");
#ifdef _WIN32
  // The skip leaves the test at once, so on Windows none of the failure cases below run.
  GTEST_SKIP() << "Windows has no device that fails every write as /dev/full";
#endif
  // /dev/full opens normally and fails only when data is written, so this covers errors after the
  // open. The other two paths, a directory and a path through a plain file, cannot be opened as
  // files.
  std::filesystem::create_symlink("/dev/full", folder / "full.adi");
  for (const std::string& bad :
       {folder / "dir", folder / "plain/x.adi", folder / "full.adi"}) {
    try {
      WriteAdif(bad, GoldenAdifRows());
      ADD_FAILURE() << "no failure writing " << bad;
    } catch (const FileError& error) {
      // The error must carry the path just as the caller gave it.
      EXPECT_EQ(error.file_name(), bad);
    }
  }
}

TEST(RemoveDashesTest, DeletesEveryDash) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"2024-03-09", "20240309"},
      {"", ""},
      {"---", ""},
      {"-a-b-", "ab"},
      {"a b", "a b"},
      {"20240309", "20240309"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemoveDashes(c.text), c.result) << c.text;
}

// Outer whitespace is trimmed, then each path separator, reserved character or control character
// becomes one "_", and "_.adi" is added. Dots, inner spaces and bytes above 0x7F stay, so "../x"
// becomes ".._x_.adi", a plain name without a directory part.
TEST(AdifFileNameTest, KeepsTheNameInTheProgramDirectory) {
  const struct {
    std::string callsign;
    std::string name;
  } cases[] = {
      {"YO8ABC", "YO8ABC_.adi"},
      {"", "_.adi"},
      {" \t YO8ABC \r\n", "YO8ABC_.adi"},
      {"YO8ABC/P", "YO8ABC_P_.adi"},
      {"../x", ".._x_.adi"},
      {"..\\x", ".._x_.adi"},
      {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h_.adi"},
      {"YO 8\x01\x1f"
       "ABC",
       "YO 8__ABC_.adi"},
      {"YO8\xc8\xba", "YO8\xc8\xba_.adi"},
      {"..", ".._.adi"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdifFileName(c.callsign), c.name) << c.callsign;
  }
}

}  // namespace
}  // namespace tavro
