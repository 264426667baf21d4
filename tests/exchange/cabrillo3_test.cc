// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo 3.0 file the contest definitions ask for: its header from
// the station and the definition, and the category split into its tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exchange/cabrillo.h"
#include "logcore/cabrillo_category.h"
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
using testing::WriteBytes;

// The comparison is byte for byte, so the order of the header lines, their spacing and the CR LF
// ends all count. A wanted change of the format needs the golden file changed with it.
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
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that gives back Rows. The checks go from the end backwards: first the empty text,
  // then END-OF-LOG:, each taken off before the next is looked at.
  EXPECT_EQ(lines.back(), "");
  lines.pop_back();
  EXPECT_EQ(lines.back(), "END-OF-LOG:");
  lines.pop_back();
  return lines;
}

TEST(Cabrillo3WriterTest, HeaderLinesFromTheStationAndTheDefinition) {
  // Blanks stand around the texts here. The club is blanks only and must give no CLUB line, and of
  // the four soapbox texts only "unu" and "doi" give lines. No operators are set, so the trimmed
  // callsign fills OPERATORS.
  Cabrillo3Header padded;
  padded.callsign = " YO8ABC ";
  padded.contest = "\tYOCNCW ";
  padded.category = " single-op  low ";
  // The score is above 4294967295, so a 32-bit number anywhere on its way to the CLAIMED-SCORE
  // line would change it.
  padded.claimed_score = 9876543210;
  padded.club = "  ";
  padded.name = " Ion ";
  padded.soapbox = {" unu ", "", "   ", "doi"};
  padded.program_version = " 2.0.1 ";

  // The definition's fixed lines stand only where the station says
  // nothing of their tag.
  Cabrillo3Header fixed = padded;
  // The band comes from the station here, so 40M stands and the definition's 80M is dropped, as
  // are its CLUB and NAME. CATEGORY-MODE stays, since the station's category has no mode word.
  fixed.category = "SINGLE-OP 40M LOW";
  fixed.club = "YO8KGA";
  // SOAPBOX is the exception to the rule: the definition's line is added although the station has
  // two of its own. An empty value still gives its line, as the bare "CATEGORY-TIME:". The
  // definition's lines that remain come after CREATED-BY, in the order given here.
  fixed.fixed_lines = {
      {"CATEGORY-BAND", "80M"},        {"CATEGORY-MODE", "MIXED"},
      {"CLUB", "Radioclubul Moldova"}, {"NAME", "Echipa"},
      {"SOAPBOX", "din definitie"},    {"CATEGORY-TIME", ""}};

  // With no category and no name from the station, both fixed lines are written. No callsign means
  // no OPERATORS line either.
  Cabrillo3Header fixed_only;
  fixed_only.fixed_lines = {{"CATEGORY-OPERATOR", "SINGLE-OP"},
                            {"NAME", "Echipa"}};

  // Operators that are given replace the callsign as the value of OPERATORS and lose only their
  // outer blanks. MULTI-OP comes from the category, so the definition's SINGLE-OP for the same tag
  // is left out.
  Cabrillo3Header team;
  team.callsign = "YO8KGA";
  team.category = "MULTI-OP LOW";
  team.operators = " YO8ABC YO8XYZ ";
  team.fixed_lines = {{"CATEGORY-OPERATOR", "SINGLE-OP"}};

  // The expected lines are compared as an ordered list, so a line in the wrong place fails as much
  // as a wrong text.
  const struct {
    const char* name;
    Cabrillo3Header header;
    Rows lines;
  } cases[] = {
      {"nothing given: the lines the program always writes",
       {},
       {"START-OF-LOG: 3.0", "CONTEST:", "CALLSIGN:", "CLAIMED-SCORE: 0",
        "CREATED-BY: tavro"}},
      {"texts trimmed, empty texts without a line, the call operating",
       padded,
       {"START-OF-LOG: 3.0", "CONTEST: YOCNCW", "CALLSIGN: YO8ABC",
        "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: LOW",
        "CLAIMED-SCORE: 9876543210", "NAME: Ion", "OPERATORS: YO8ABC",
        "SOAPBOX: unu", "SOAPBOX: doi", "CREATED-BY: tavro 2.0.1"}},
      {"the station's lines win over the definition's of the same tag",
       fixed,
       {"START-OF-LOG: 3.0", "CONTEST: YOCNCW", "CALLSIGN: YO8ABC",
        "CATEGORY-BAND: 40M", "CATEGORY-OPERATOR: SINGLE-OP",
        "CATEGORY-POWER: LOW", "CLAIMED-SCORE: 9876543210", "CLUB: YO8KGA",
        "NAME: Ion", "OPERATORS: YO8ABC", "SOAPBOX: unu", "SOAPBOX: doi",
        "CREATED-BY: tavro 2.0.1", "CATEGORY-MODE: MIXED",
        "SOAPBOX: din definitie", "CATEGORY-TIME:"}},
      {"a station saying nothing takes the definition's lines",
       fixed_only,
       {"START-OF-LOG: 3.0", "CONTEST:", "CALLSIGN:", "CLAIMED-SCORE: 0",
        "CREATED-BY: tavro", "CATEGORY-OPERATOR: SINGLE-OP", "NAME: Echipa"}},
      {"a team's two calls",
       team,
       {"START-OF-LOG: 3.0", "CONTEST:", "CALLSIGN: YO8KGA",
        "CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-POWER: LOW",
        "CLAIMED-SCORE: 0", "OPERATORS: YO8ABC YO8XYZ", "CREATED-BY: tavro"}},
  };
  for (const auto& c : cases) {
    const Rows lines = HeaderLinesOf(c.header);
    EXPECT_EQ(lines, c.lines) << c.name;
    // Every line is one tag and its value, and only SOAPBOX comes twice.
    std::map<std::string, int> tags;
    for (const auto& line : lines) {
      const size_t colon = line.find(':');
      // Fatal, because the checks below use the position: npos + 1 wraps to 0 and they would look
      // at the line's first character.
      ASSERT_NE(colon, std::string::npos) << c.name << ": " << line;
      // A tag without a value ends at its colon with no blank after it, as in "CONTEST:". With a
      // value, one blank must follow, as in "CONTEST: YOCNCW".
      EXPECT_TRUE(colon + 1 == line.size() || line[colon + 1] == ' ')
          << c.name << ": " << line;
      ++tags[line.substr(0, colon)];
    }
    // In the case where the definition adds its own soapbox text SOAPBOX comes three times, while
    // the other tags must still count 1.
    for (const auto& [tag, count] : tags) {
      if (tag != "SOAPBOX") {
        EXPECT_EQ(count, 1) << c.name << ": " << tag;
      }
    }
  }
}

// A category the robot does not take writes no file and says why, the
// allowed values with it.
TEST(Cabrillo3WriterTest, RefusesACategoryTheRobotDoesNotTake) {
  TestFolder folder;
  const std::string path = folder / "concurs.log";
  // The old text is put there so that the last check can tell a refusal made in time from one made
  // after the file was already emptied or replaced.
  WriteBytes(path, "fisierul de dinainte");
  Cabrillo3Header header = GoldenCabrillo3Header();
  header.category = "SO-CW";
  try {
    WriteCabrillo3(path, header, GoldenCabrilloRows());
    // Reached only when nothing was thrown. FAIL returns from the test, so the check of the old
    // text is not run then.
    FAIL() << "written";
  } catch (const std::invalid_argument& error) {
    // The writer puts one sentence before the text CabrilloCategoryRefusal gives for the same
    // category. The wording of that text is checked in RefusalListsTheAllowedValues.
    EXPECT_EQ(std::string(error.what()), "Fisierul Cabrillo nu s-a scris. " +
                                             CabrilloCategoryRefusal("SO-CW"));
  }
  EXPECT_EQ(ReadBytes(path), "fisierul de dinainte");
}

// A listener's file: the category says SWL, each QSO line holds the
// correspondent and what it sent, then the station heard and what it sent,
// and "Incarca Log" reads the rows back byte for byte.
TEST(Cabrillo3WriterTest, ListenersReceptionsComeBackWhole) {
  TestFolder folder;
  const std::string path = folder / "YO8-R-123.log";
  // Both rows are 74 characters long with their closing space, so a cut at 74 takes nothing from
  // them. In the second the report, number and county of the first station are blank, and these
  // columns must come back as blanks for the later fields to keep their places.
  const Rows rows = {
      "3500 CW 2027-02-15 1500 YO2AAA        599 012 TM YO8BBB        599 005 "
      "BC ",
      "3500 PH 2027-02-15 1506 YO2AAA                   YO8BBB        59  006 "
      "BC ",
  };
  Cabrillo3Header header = GoldenCabrillo3Header();
  header.callsign = "YO8-R-123";
  header.category = "single-op SWL";
  WriteCabrillo3(path, header, rows);
  const Rows lines = LinesOf(ReadBytes(path));
  // The search is for whole lines, so a longer value after the same tag would not be found.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CATEGORY-TRANSMITTER: SWL"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CALLSIGN: YO8-R-123"),
            lines.end());
  // The row with the gap is the one looked for. Its prefix is "QSO:" and two spaces, the six
  // characters ReadCabrillo drops.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QSO:  " + rows[1]),
            lines.end());
  // ReadCabrillo appends, so the list starts empty for the comparison with the rows written.
  std::vector<std::string> read;
  ReadCabrillo(path, read);
  EXPECT_EQ(read, rows);
}

// The QSO lines are the 2.0 file's, bar the blank rows a 3.0 reader refuses.
TEST(Cabrillo3WriterTest, QsoLinesAreThoseOfVersion2WithoutBlankRows) {
  Rows rows = GoldenCabrilloRows();
  // Two blank rows and a row of one letter go in after the first row. The blank ones must vanish
  // from the 3.0 file, while "x" is short but not blank and must stay.
  rows.insert(rows.begin() + 1, {"\t", " ", "x"});
  const Rows lines_2 =
      LinesOf(FormatCabrillo({}, rows, ColumnGuide::k79Characters));
  Rows expected;
  for (const auto& line : lines_2) {
    // Searching backwards from position 0 can match only at the start of the line, so a "QSO:"
    // further inside does not count.
    if (line.rfind("QSO:", 0) != 0) continue;
    // The search starts at 4, just after "QSO:". Finding nothing but blanks and tabs to the end
    // means that the row was blank.
    if (line.find_first_not_of(" \t", 4) == std::string::npos) continue;
    expected.push_back(line);
  }
  // A fixed count keeps the comparison from passing on two empty lists, should the prefix of the
  // QSO lines ever change.
  ASSERT_EQ(expected.size(), 6u);

  const Rows lines_3 = LinesOf(FormatCabrillo3(GoldenCabrillo3Header(), rows));
  Rows qso_lines;
  for (const auto& line : lines_3) {
    if (line.rfind("QSO:", 0) == 0) qso_lines.push_back(line);
  }
  EXPECT_EQ(qso_lines, expected);
  // The QSO lines stand together between the header and END-OF-LOG:.
  ASSERT_GE(lines_3.size(), 3u);
  // The last entry is the empty text after the final CR LF, so END-OF-LOG: is second from the end
  // and the last QSO line third. The size check above keeps these subtractions from going below
  // zero.
  EXPECT_EQ(lines_3[lines_3.size() - 2], "END-OF-LOG:");
  EXPECT_EQ(lines_3[lines_3.size() - 3], expected.back());
}

TEST(Cabrillo3WriterTest, EveryLineEndsInCrLf) {
  for (const Rows& rows : {Rows{}, GoldenCabrilloRows()}) {
    const std::string bytes = FormatCabrillo3(GoldenCabrillo3Header(), rows);
    // 13 is the 11 characters of "END-OF-LOG:" plus CR LF. A shorter text would make the
    // subtraction below wrap round.
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "END-OF-LOG:\r\n");
    // Both directions are checked: an LF must have a CR before it, and a CR must have an LF after
    // it.
    for (size_t at = 0; at < bytes.size(); ++at) {
      if (bytes[at] == '\n') {
        EXPECT_EQ(bytes[at - 1], '\r') << at;
      } else if (bytes[at] == '\r') {
        EXPECT_EQ(bytes[at + 1], '\n') << at;
      }
    }
  }
}

TEST(CabrilloCategoryTest, TheRobotsValuesSplitIntoTheirTags) {
  using Lines = std::vector<std::pair<std::string, std::string>>;
  using Words = std::vector<std::string>;
  // The tags stand in the order band, mode, operator, power, station, transmitter, whatever the
  // order of the words, so texts with the same words in another order share this result.
  const Lines single_op_all_low = {{"CATEGORY-BAND", "ALL"},
                                   {"CATEGORY-OPERATOR", "SINGLE-OP"},
                                   {"CATEGORY-POWER", "LOW"}};
  // The first value of a tag is kept and each further one adds its tag to repeated_tags: "LOW low
  // qrp" gives LOW and CATEGORY-POWER twice. Unknown words come back in capitals and in the order
  // read, and a byte outside ASCII as it was.
  const struct {
    const char* text;
    Lines lines;
    Words unknown_words;
    Words repeated_tags;
  } cases[] = {
      {"", {}, {}, {}},
      {" \t ", {}, {}, {}},
      {"SINGLE-OP", {{"CATEGORY-OPERATOR", "SINGLE-OP"}}, {}, {}},
      {"SINGLE-OP ALL LOW", single_op_all_low, {}, {}},
      // Any letter case, any order, any blanks between the words.
      {"  low\tsingle-op   All ", single_op_all_low, {}, {}},
      // A junior in a CW-only category, and every tag at once.
      {"JUNIOR-OP CW",
       {{"CATEGORY-MODE", "CW"}, {"CATEGORY-OPERATOR", "JUNIOR-OP"}},
       {},
       {}},
      {"MULTI-OP 80M HIGH MIXED FIXED ONE",
       {{"CATEGORY-BAND", "80M"},
        {"CATEGORY-MODE", "MIXED"},
        {"CATEGORY-OPERATOR", "MULTI-OP"},
        {"CATEGORY-POWER", "HIGH"},
        {"CATEGORY-STATION", "FIXED"},
        {"CATEGORY-TRANSMITTER", "ONE"}},
       {},
       {}},
      {"junior-op 160m qrp ssb portable swl",
       {{"CATEGORY-BAND", "160M"},
        {"CATEGORY-MODE", "SSB"},
        {"CATEGORY-OPERATOR", "JUNIOR-OP"},
        {"CATEGORY-POWER", "QRP"},
        {"CATEGORY-STATION", "PORTABLE"},
        {"CATEGORY-TRANSMITTER", "SWL"}},
       {},
       {}},
      {"checklog", {{"CATEGORY-OPERATOR", "CHECKLOG"}}, {}, {}},
      {"SINGLE-OP RY 20M",
       {{"CATEGORY-BAND", "20M"},
        {"CATEGORY-MODE", "RY"},
        {"CATEGORY-OPERATOR", "SINGLE-OP"}},
       {},
       {}},
      {"PY 15M MOBILE",
       {{"CATEGORY-BAND", "15M"},
        {"CATEGORY-MODE", "PY"},
        {"CATEGORY-STATION", "MOBILE"}},
       {},
       {}},
      {"10m", {{"CATEGORY-BAND", "10M"}}, {}, {}},
      // Refused: words of no tag, general Cabrillo words the robot does
      // not take, and a tag given twice.
      {"SO-CW", {}, {"SO-CW"}, {}},
      {" SO CW ", {{"CATEGORY-MODE", "CW"}}, {"SO"}, {}},
      {"SINGLE-OP ALL LOW seniori", single_op_all_low, {"SENIORI"}, {}},
      {"SINGLE-OP,LOW", {}, {"SINGLE-OP,LOW"}, {}},
      {"SINGLE-OP-ASSISTED", {}, {"SINGLE-OP-ASSISTED"}, {}},
      {"SINGLE-OP ASSISTED 24-HOURS",
       {{"CATEGORY-OPERATOR", "SINGLE-OP"}},
       {"ASSISTED", "24-HOURS"},
       {}},
      {"RTTY DIGI 6M TWO ROVER",
       {},
       {"RTTY", "DIGI", "6M", "TWO", "ROVER"},
       {}},
      {"LOW HIGH", {{"CATEGORY-POWER", "LOW"}}, {}, {"CATEGORY-POWER"}},
      {"LOW low qrp",
       {{"CATEGORY-POWER", "LOW"}},
       {},
       {"CATEGORY-POWER", "CATEGORY-POWER"}},
      {"single-op LOW SO-CW high",
       {{"CATEGORY-OPERATOR", "SINGLE-OP"}, {"CATEGORY-POWER", "LOW"}},
       {"SO-CW"},
       {"CATEGORY-POWER"}},
      {"Seniori \xe2", {}, {"SENIORI", "\xe2"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + '"');
    const CabrilloCategory read = ReadCabrilloCategory(c.text);
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.unknown_words, c.unknown_words);
    EXPECT_EQ(read.repeated_tags, c.repeated_tags);
    // Acceptance needs both lists empty. An empty text therefore passes, and "LOW low" would not,
    // although both words are the same value.
    const bool accepted = c.unknown_words.empty() && c.repeated_tags.empty();
    EXPECT_EQ(read.accepted(), accepted);
    // The refusal text is empty exactly when the category is accepted, so it can serve as the test
    // as well as the message.
    EXPECT_EQ(CabrilloCategoryRefusal(c.text).empty(), accepted);
  }
}

// A listener is told by the transmitter category alone, in any letter case.
TEST(CabrilloCategoryTest, ListenerIsTheSwlTransmitter) {
  EXPECT_TRUE(IsListenerCategory("SWL"));
  EXPECT_TRUE(IsListenerCategory(" single-op swl LOW"));
  // ONE is the other value of the transmitter tag, so having that tag is not enough.
  EXPECT_FALSE(IsListenerCategory("SINGLE-OP ONE"));
  EXPECT_FALSE(IsListenerCategory(""));
  // The whole word has to match; a word that merely begins with SWL does not make a listener.
  EXPECT_FALSE(IsListenerCategory("SWLX"));
}

// The dialog's message names what is wrong and lists every value allowed.
TEST(CabrilloCategoryTest, RefusalListsTheAllowedValues) {
  // The text is quoted trimmed but in its own letter case, while the unknown word is named in
  // capitals. LOW and high both belong to CATEGORY-POWER, so the two complaints stand in one
  // sentence, parted by a semicolon.
  EXPECT_EQ(CabrilloCategoryRefusal(" so-cw LOW high "),
            "Categoria \"so-cw LOW high\" nu e primita de robotul Cabrillo "
            "3.0: \"SO-CW\" nu e o valoare permisa; CATEGORY-POWER are doua "
            "valori. Scrieti, despartite prin spatii, cel mult o valoare din "
            "fiecare rand (de exemplu \"SINGLE-OP LOW\"):\n"
            "CATEGORY-BAND: 160M 80M 40M 20M 15M 10M ALL\n"
            "CATEGORY-MODE: SSB CW PY RY MIXED\n"
            "CATEGORY-OPERATOR: SINGLE-OP JUNIOR-OP MULTI-OP CHECKLOG\n"
            "CATEGORY-POWER: HIGH LOW QRP\n"
            "CATEGORY-STATION: FIXED MOBILE PORTABLE\n"
            "CATEGORY-TRANSMITTER: ONE SWL");
}

}  // namespace
}  // namespace tavro
