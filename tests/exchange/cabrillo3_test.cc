// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo 3.0 file the contest definitions ask for: its header from
// the station and the definition, and the category split into its tags.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "exchange/cabrillo.h"
#include "exchange/cabrillo_category.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::Golden;
using testing::GoldenCabrillo3Header;
using testing::GoldenCabrilloRows;
using testing::LinesOf;
using testing::ReadBytes;
using testing::Rows;
using testing::TestFolder;

TEST(Cabrillo3WriterTest, MatchesTheGoldenFile) {
  TestFolder folder;
  const std::string path = folder / "cabrillo_30.log";
  WriteCabrillo3(path, GoldenCabrillo3Header(), GoldenCabrilloRows());
  EXPECT_EQ(ReadBytes(path), Golden("cabrillo_30.log"));
}

// The header lines of a file without rows, END-OF-LOG: and the empty text
// after its CR LF left off.
Rows HeaderLinesOf(const Cabrillo3Header& header) {
  Rows lines = LinesOf(FormatCabrillo3(header, {}));
  // ASSERT_ macros return without a value, so a helper that hands back rows has to use EXPECT_
  // here.
  EXPECT_EQ(lines.back(), "");
  lines.pop_back();
  EXPECT_EQ(lines.back(), "END-OF-LOG:");
  lines.pop_back();
  return lines;
}

TEST(Cabrillo3WriterTest, HeaderLinesFromTheStationAndTheDefinition) {
  // The blanks around the texts test the trimming, and the score is past what 32 bits hold, so it
  // must come out whole. The empty and the blank soapbox entries give no line: four entries make
  // two.
  Cabrillo3Header padded;
  padded.callsign = " YO8ABC ";
  padded.contest = "\tYOCNCW ";
  padded.category = " SO-CW ";
  padded.claimed_score = 9876543210;
  padded.club = "  ";
  padded.name = " Ion ";
  padded.soapbox = {" unu ", "", "   ", "doi"};
  padded.program_version = " 2.0.1 ";

  // The category splits into operator, band 40M and power LOW, but the fixed CATEGORY-BAND takes
  // the band's place, so 80M is the one band line left. CLUB works the same way, while SOAPBOX
  // adds to the station's lines. A fixed line with an empty value is still written as its bare
  // tag, where an empty station text gives no line.
  Cabrillo3Header fixed = padded;
  fixed.category = "SINGLE-OP 40M LOW";
  fixed.club = "YO8KGA";
  fixed.fixed_lines = {{"CATEGORY-BAND", "80M"},
                       {"CLUB", "Radioclubul Moldova"},
                       {"SOAPBOX", "din definitie"},
                       {"CATEGORY-TIME", ""}};

  // SO-CW does not split, so it would go whole on CATEGORY-OPERATOR; the fixed line of that tag
  // pushes it out, and it appears nowhere.
  Cabrillo3Header fixed_operator;
  fixed_operator.category = "SO-CW";
  fixed_operator.name = "Ion";
  fixed_operator.fixed_lines = {{"CATEGORY-OPERATOR", "SINGLE-OP"},
                                {"NAME", "Echipa"}};

  // The order of the lines is part of the expectation: fixed lines follow CREATED-BY, in the order
  // the header lists them.
  const struct {
    const char* name;
    Cabrillo3Header header;
    Rows lines;
  } cases[] = {
      {"nothing given: the lines the program always writes",
       {},
       {"START-OF-LOG: 3.0", "CONTEST:", "CALLSIGN:", "CLAIMED-SCORE: 0",
        "CREATED-BY: tavro"}},
      {"texts trimmed, empty texts without a line",
       padded,
       {"START-OF-LOG: 3.0", "CONTEST: YOCNCW", "CALLSIGN: YO8ABC",
        "CATEGORY-OPERATOR: SO-CW", "CLAIMED-SCORE: 9876543210", "NAME: Ion",
        "SOAPBOX: unu", "SOAPBOX: doi", "CREATED-BY: tavro 2.0.1"}},
      {"fixed lines replace the station's lines of their tags",
       fixed,
       {"START-OF-LOG: 3.0", "CONTEST: YOCNCW", "CALLSIGN: YO8ABC",
        "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: LOW",
        "CLAIMED-SCORE: 9876543210", "NAME: Ion", "SOAPBOX: unu",
        "SOAPBOX: doi", "CREATED-BY: tavro 2.0.1", "CATEGORY-BAND: 80M",
        "CLUB: Radioclubul Moldova", "SOAPBOX: din definitie",
        "CATEGORY-TIME:"}},
      {"a fixed operator replaces the category as typed",
       fixed_operator,
       {"START-OF-LOG: 3.0", "CONTEST:", "CALLSIGN:", "CLAIMED-SCORE: 0",
        "CREATED-BY: tavro", "CATEGORY-OPERATOR: SINGLE-OP", "NAME: Echipa"}},
  };
  for (const auto& c : cases) {
    const Rows lines = HeaderLinesOf(c.header);
    EXPECT_EQ(lines, c.lines) << c.name;
    // Every line is one tag and its value, and only SOAPBOX comes twice.
    std::map<std::string, int> tags;
    for (const auto& line : lines) {
      const size_t colon = line.find(':');
      // Stops here when there is no colon: with npos, colon + 1 would wrap to 0 and the checks
      // below would look at the wrong place.
      ASSERT_NE(colon, std::string::npos) << c.name << ": " << line;
      EXPECT_TRUE(colon + 1 == line.size() || line[colon + 1] == ' ')
          << c.name << ": " << line;
      ++tags[line.substr(0, colon)];
    }
    for (const auto& [tag, count] : tags) {
      if (tag != "SOAPBOX") {
        EXPECT_EQ(count, 1) << c.name << ": " << tag;
      }
    }
  }
}

// The QSO lines are the 2.0 file's, bar the blank rows a 3.0 reader refuses.
TEST(Cabrillo3WriterTest, QsoLinesAreThoseOfVersion2WithoutBlankRows) {
  Rows rows = GoldenCabrilloRows();
  // Two of the added rows are blank and have to vanish from the 3.0 file; "x" is no real contact
  // but is not blank, so it has to stay.
  rows.insert(rows.begin() + 1, {"\t", " ", "x"});
  const Rows lines_2 =
      LinesOf(FormatCabrillo({}, rows, ColumnGuide::k79Characters));
  Rows expected;
  for (const auto& line : lines_2) {
    // rfind from position 0 can match at the start alone, so this is a prefix test. The next line
    // looks from offset 4, past "QSO:", and skips a line that has nothing but blanks there.
    if (line.rfind("QSO:", 0) != 0) continue;
    if (line.find_first_not_of(" \t", 4) == std::string::npos) continue;
    expected.push_back(line);
  }
  // Pins the count, so that two lists emptied by the same error cannot compare equal. The added
  // "x" is one of the six.
  ASSERT_EQ(expected.size(), 6u);

  const Rows lines_3 = LinesOf(FormatCabrillo3(GoldenCabrillo3Header(), rows));
  Rows qso_lines;
  for (const auto& line : lines_3) {
    if (line.rfind("QSO:", 0) == 0) qso_lines.push_back(line);
  }
  EXPECT_EQ(qso_lines, expected);
  // The QSO lines stand together between the header and END-OF-LOG:.
  ASSERT_GE(lines_3.size(), 3u);
  // LinesOf gives an empty text after the last CR LF, so END-OF-LOG: is second from the end and
  // the last QSO line third.
  EXPECT_EQ(lines_3[lines_3.size() - 2], "END-OF-LOG:");
  EXPECT_EQ(lines_3[lines_3.size() - 3], expected.back());
}

TEST(Cabrillo3WriterTest, EveryLineEndsInCrLf) {
  for (const Rows& rows : {Rows{}, GoldenCabrilloRows()}) {
    const std::string bytes = FormatCabrillo3(GoldenCabrillo3Header(), rows);
    ASSERT_GE(bytes.size(), 13u);
    // The 13 characters are the 11 of END-OF-LOG: and its CR LF; the 2.0 file, in contrast, ends
    // without a line end.
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "END-OF-LOG:\r\n");
    for (size_t at = 0; at < bytes.size(); ++at) {
      // Looks in both directions: an LF needs a CR before it, and a CR needs an LF after it. At
      // the last byte, at + 1 reads the string's closing NUL, so a lone CR there fails.
      if (bytes[at] == '\n') {
        EXPECT_EQ(bytes[at - 1], '\r') << at;
      } else if (bytes[at] == '\r') {
        EXPECT_EQ(bytes[at + 1], '\n') << at;
      }
    }
  }
}

// The split is all or nothing. When all words are known and no two belong to one tag, each goes to
// its tag in a set spelling ("checklog" gives CHECKLOG, LIGHT gives Light), and the lines come in
// alphabetical order of the tags. One unknown word, as in "SINGLE-OP ALL LOW seniori", or two
// words of one tag, even "LOW low", sends the whole trimmed text to CATEGORY-OPERATOR as typed.
TEST(CabrilloCategoryTest, ThreeDotZeroWordsSplitIntoTheirTags) {
  using Lines = std::vector<std::pair<std::string, std::string>>;
  // Shared by two cases whose words come in different orders, which shows that the typed order
  // does not reach the output.
  const Lines single_op_all_low = {{"CATEGORY-BAND", "ALL"},
                                   {"CATEGORY-OPERATOR", "SINGLE-OP"},
                                   {"CATEGORY-POWER", "LOW"}};
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"SINGLE-OP", {{"CATEGORY-OPERATOR", "SINGLE-OP"}}},
      {"SINGLE-OP ALL LOW", single_op_all_low},
      // Any letter case, any order, any blanks between the words.
      {"  low\tsingle-op   All ", single_op_all_low},
      {"MULTI-OP ALL HIGH MIXED UNLIMITED ASSISTED FIXED 24-HOURS ROOKIE",
       {{"CATEGORY-ASSISTED", "ASSISTED"},
        {"CATEGORY-BAND", "ALL"},
        {"CATEGORY-MODE", "MIXED"},
        {"CATEGORY-OPERATOR", "MULTI-OP"},
        {"CATEGORY-OVERLAY", "ROOKIE"},
        {"CATEGORY-POWER", "HIGH"},
        {"CATEGORY-STATION", "FIXED"},
        {"CATEGORY-TIME", "24-HOURS"},
        {"CATEGORY-TRANSMITTER", "UNLIMITED"}}},
      {"JUNIOR-OP 80M QRP SSB PORTABLE",
       {{"CATEGORY-BAND", "80M"},
        {"CATEGORY-MODE", "SSB"},
        {"CATEGORY-OPERATOR", "JUNIOR-OP"},
        {"CATEGORY-POWER", "QRP"},
        {"CATEGORY-STATION", "PORTABLE"}}},
      {"checklog", {{"CATEGORY-OPERATOR", "CHECKLOG"}}},
      {"SWL", {{"CATEGORY-TRANSMITTER", "SWL"}}},
      {"non-assisted LIGHT rover-limited",
       {{"CATEGORY-ASSISTED", "NON-ASSISTED"},
        {"CATEGORY-BAND", "Light"},
        {"CATEGORY-STATION", "ROVER-LIMITED"}}},
      // Anything else is the operator's own text, trimmed.
      {"SO-CW", {{"CATEGORY-OPERATOR", "SO-CW"}}},
      {" SO CW ", {{"CATEGORY-OPERATOR", "SO CW"}}},
      {"SINGLE-OP ALL LOW seniori",
       {{"CATEGORY-OPERATOR", "SINGLE-OP ALL LOW seniori"}}},
      {"SINGLE-OP,LOW", {{"CATEGORY-OPERATOR", "SINGLE-OP,LOW"}}},
      {"SINGLE-OP-ASSISTED", {{"CATEGORY-OPERATOR", "SINGLE-OP-ASSISTED"}}},
      {"LOW HIGH", {{"CATEGORY-OPERATOR", "LOW HIGH"}}},
      {"LOW low", {{"CATEGORY-OPERATOR", "LOW low"}}},
      {"Seniori \xe2", {{"CATEGORY-OPERATOR", "Seniori \xe2"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CabrilloCategoryLines(c.text), c.lines) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace tavro
