// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/log_line.h"

#include <gtest/gtest.h>

#include <optional>

#include "logcore/serial_number.h"

namespace tavro {
namespace {

// Pins the text layout of one contact row in both directions, along with the small helpers that
// fill its columns. An example entry goes through ComposeLogLine and is compared by column offset,
// then composed and hand-made rows go through ReadLogLine and come back as separate trimmed
// fields. The single-field readers are run on the same rows and must agree with the full read. The
// last tests cover padding, filling of the received code and advancing of the serial, whose
// results end up in those columns. The tests share no state, as each one that needs an entry takes
// a fresh ExampleEntry and changes its own copy.
QsoEntry ExampleEntry() {
  QsoEntry entry;
  entry.frequency = "3500";
  entry.mode = "CW";
  entry.date_text = "2024-03-09";
  entry.hour = "14";
  entry.minute = "05";
  entry.station_callsign = "YO0AAA";
  entry.rst_sent = "599";
  entry.code_sent = "001";
  entry.county_sent = "B";
  entry.call = "YO0BBB";
  entry.rst_received = "599";
  // One digit on purpose: the composed row must show it filled to "007".
  entry.code_received = "7";
  entry.county_received = "CJ";
  return entry;
}

// The offsets add up from the widths with their trailing blanks: frequency 5, mode 3, date 11 and
// time 5 put the station call at 24. Then 14 for the call, 4 for the report, 4 for the code and 3
// for the county put the other call at 49, and the same four widths again end the row at 74.
TEST(ComposeLogLineTest, NominalLineHasEveryFieldInItsColumns) {
  const std::string line = ComposeLogLine(ExampleEntry());
  EXPECT_EQ(line,
            "3500 CW 2024-03-09 1405 YO0AAA        599 001 B  YO0BBB        "
            "599 007 CJ ");
  ASSERT_EQ(line.size(), 74u);
  EXPECT_EQ(line.substr(24, 14), "YO0AAA        ");
  EXPECT_EQ(line.substr(38, 4), "599 ");
  EXPECT_EQ(line.substr(46, 3), "B  ");
  EXPECT_EQ(line.substr(49, 14), "YO0BBB        ");
  EXPECT_EQ(line.substr(67, 4), "007 ");
  EXPECT_EQ(line.substr(71, 3), "CJ ");
}

// Each case differs from the nominal row, 74 long with the call in column 50, by one field. A
// column widens when its text outgrows it: "10000" takes five places instead of four, giving 75
// and 51. The frequency is not filled up, so an empty one takes four places away, giving 70 and
// 46.
TEST(ComposeLogLineTest, OddLengthsMoveLaterColumnsAndNothingIsCut) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(QsoEntry&);
    size_t length;
    size_t call_column;  // 1-based column where the call begins
  };
  const Case cases[] = {
      {"minute of one digit", [](QsoEntry& e) { e.minute = "5"; }, 73, 49},
      {"county sent of four", [](QsoEntry& e) { e.county_sent = "ABCD"; }, 75,
       51},
      {"empty frequency", [](QsoEntry& e) { e.frequency = ""; }, 70, 46},
      {"serial past 9999", [](QsoEntry& e) { e.code_sent = "10000"; }, 75, 51},
      {"long station call",
       [](QsoEntry& e) { e.station_callsign = "YO0AAA/P/QRP/XYZ"; }, 76, 52},
  };
  for (const Case& c : cases) {
    QsoEntry entry = ExampleEntry();
    c.change(entry);
    const std::string line = ComposeLogLine(entry);
    EXPECT_EQ(line.size(), c.length) << c.name;
    // The column counts from 1 and substr from 0, hence the subtraction.
    EXPECT_EQ(line.substr(c.call_column - 1, 6), "YO0BBB") << c.name;
  }
}

// An empty received code stays blank and is not filled to "000", so a reader can tell a missing
// code from a zero.
TEST(ComposeLogLineTest, EmptyCallAndCodeReceivedAreBlankColumns) {
  QsoEntry entry = ExampleEntry();
  entry.call = "";
  entry.code_received = "";
  const std::string line = ComposeLogLine(entry);
  EXPECT_EQ(line.substr(49, 14), std::string(14, ' '));
  EXPECT_EQ(line.substr(67, 4), std::string(4, ' '));
}

// Every field of a row read back, whole and one at a time, for rows as the
// program writes them and as a hand edit or a longer frequency leaves them.
TEST(ReadLogLineTest, ReadsEveryFieldFromItsColumns) {
  const std::string nominal = ComposeLogLine(ExampleEntry());
  QsoEntry twenty_metres = ExampleEntry();
  // One character more than the nominal frequency moves every later column right by one, which the
  // reader has to notice.
  twenty_metres.frequency = "14000";
  // Fourteen characters fill the call column completely, so no blank parts the call from the
  // report after it; only the column position does.
  twenty_metres.call = "YO123456789ABC";
  struct Expected {
    const char* frequency;
    const char* mode;
    const char* date;
    const char* time;
    const char* hour;
    const char* station_callsign;
    const char* rst_sent;
    const char* code_sent;
    const char* county_sent;
    const char* call;
    const char* rst_received;
    const char* code_received;
    const char* county_received;
    // Empty when date and time do not form a real moment, such as month 13, hour 24 or a time of
    // just "14". The text fields still give what stands in the row.
    std::optional<std::int64_t> minute;
    // The full width of the layout the row is read by, not the length of its text: a blank or cut
    // row still expects 74, and a five-character frequency 75.
    std::size_t width;
  };
  // 2024-03-09 14:05 in minutes from 1970-01-01.
  constexpr std::int64_t kMinute = (19791LL * 24 + 14) * 60 + 5;
  const struct {
    const char* name;
    std::string row;
    Expected expected;
  } cases[] = {
      {"nominal",
       nominal,
       {"3500", "CW", "2024-03-09", "1405", "14", "YO0AAA", "599", "001", "B",
        "YO0BBB", "599", "007", "CJ", kMinute, 74}},
      {"five-character frequency",
       ComposeLogLine(twenty_metres),
       {"14000", "CW", "2024-03-09", "1405", "14", "YO0AAA", "599", "001", "B",
        "YO123456789ABC", "599", "007", "CJ", kMinute, 75}},
      {"cut inside the call",
       nominal.substr(0, 53),
       {"3500", "CW", "2024-03-09", "1405", "14", "YO0AAA", "599", "001", "B",
        "YO0B", "", "", "", kMinute, 74}},
      {"blank",
       "",
       {"", "", "", "", "", "", "", "", "", "", "", "", "", {}, 74}},
      {"a date that is no date",
       "3500 CW 2024-13-09 1405",
       {"3500",
        "CW",
        "2024-13-09",
        "1405",
        "14",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        {},
        74}},
      {"an hour past 23",
       "3500 CW 2024-03-09 2405",
       {"3500",
        "CW",
        "2024-03-09",
        "2405",
        "24",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        {},
        74}},
      // A frequency of three characters keeps the nominal columns.
      {"three-character frequency",
       "180  CW 2024-03-09 1405",
       {"180", "CW", "2024-03-09", "1405", "14", "", "", "", "", "", "", "", "",
        kMinute, 74}},
      // A letter typed before a row is no frequency.
      {"letter before the row",
       "x" + nominal.substr(0, 30),
       {"x350",
        "C",
        "2024-03-0",
        "140",
        "1",
        "YO0AAA",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        {},
        74}},
      // Blanks around a field are no part of it, inside they are.
      {"hand-edited",
       "  35 C  2024-03-09 14   \tYO 0AAA",
       {"35",
        "C",
        "2024-03-09",
        "14",
        "14",
        "YO 0AAA",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        {},
        74}},
  };
  for (const auto& c : cases) {
    const LogLine line = ReadLogLine(c.row);
    const Expected& e = c.expected;
    EXPECT_EQ(line.frequency, e.frequency) << c.name;
    EXPECT_EQ(line.mode, e.mode) << c.name;
    EXPECT_EQ(line.date, e.date) << c.name;
    EXPECT_EQ(line.time, e.time) << c.name;
    EXPECT_EQ(line.hour, e.hour) << c.name;
    EXPECT_EQ(line.station_callsign, e.station_callsign) << c.name;
    EXPECT_EQ(line.rst_sent, e.rst_sent) << c.name;
    EXPECT_EQ(line.code_sent, e.code_sent) << c.name;
    EXPECT_EQ(line.county_sent, e.county_sent) << c.name;
    EXPECT_EQ(line.call, e.call) << c.name;
    EXPECT_EQ(line.rst_received, e.rst_received) << c.name;
    EXPECT_EQ(line.code_received, e.code_received) << c.name;
    EXPECT_EQ(line.county_received, e.county_received) << c.name;
    EXPECT_EQ(line.minute, e.minute) << c.name;
    EXPECT_EQ(line.width, e.width) << c.name;
    // The readers of a single field must give the same answer as the full read for damaged rows
    // too, or callers of the two would disagree about a contact.
    EXPECT_EQ(ReadLogCall(c.row), e.call) << c.name;
    EXPECT_EQ(ReadLogHour(c.row), e.hour) << c.name;
    EXPECT_EQ(ReadLogMinute(c.row), e.minute) << c.name;
  }
}

// Text shorter than three characters gets zeros in front whether or not it is a number, so "AB"
// becomes "0AB". Longer text keeps its own zeros, and empty text stays empty.
TEST(LogLineTest, CodeReceivedIsNormalisedByLengthOnly) {
  const struct {
    const char* typed;
    const char* normalised;
  } cases[] = {{"7", "007"},      {"12", "012"},    {"AB", "0AB"},
               {"TOP", "TOP"},    {"0123", "0123"}, {"", ""},
               {"12345", "12345"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NormaliseCodeReceived(c.typed), c.normalised) << c.typed;
  }
}

// The width is a minimum: text already as long or longer comes back whole, which is why long
// fields push later columns along.
TEST(LogLineTest, PaddingNeverShortens) {
  EXPECT_EQ(PadSpaceRight("ABCDEF", 3), "ABCDEF");
  EXPECT_EQ(PadSpaceRight("AB", 0), "AB");
  EXPECT_EQ(PadSpaceRight("", 3), "   ");
  EXPECT_EQ(PadSpaceRight("", 255), std::string(255, ' '));
  EXPECT_EQ(PadZeroLeft("", 2), "00");
  EXPECT_EQ(PadZeroLeft("7", 2), "07");
  EXPECT_EQ(PadZeroLeft("12", 2), "12");
  EXPECT_EQ(PadZeroLeft("123", 2), "123");
}

// The number is read, raised by one and filled to three characters, so "-1" gives "000". The
// largest 32-bit value still advances, to "2147483648", so the sum must not wrap around; that
// result is itself refused as input in the next test.
TEST(SerialNumberTest, AdvancesAndFillsToThreeCharacters) {
  const struct {
    const char* code;
    const char* next;
  } cases[] = {
      {"001", "002"},  {"009", "010"},    {"099", "100"},
      {"999", "1000"}, {"9999", "10000"}, {"7", "008"},
      {"0", "001"},    {"-1", "000"},     {"2147483647", "2147483648"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NextSerialNumber(c.code), c.next) << c.code;
  }
}

// Blanks at either end, hexadecimal forms, fractions, a double sign and values one past either
// 32-bit limit must all throw.
TEST(SerialNumberTest, RejectsWhatIsNotA32BitDecimalNumber) {
  for (const char* code : {"TOP", "", " 12", "12 ", "0x1F", "$1F", "1.5",
                           "2147483648", "-2147483649", "+-5"}) {
    try {
      NextSerialNumber(code);
      // ADD_FAILURE records the failure and lets the loop go on to the remaining codes, where FAIL
      // would leave the test.
      ADD_FAILURE() << "accepted '" << code << "'";
    } catch (const InvalidIntegerError& error) {
      EXPECT_EQ(error.what(),
                "'" + std::string(code) + "' is not a valid integer value.");
    }
  }
}

}  // namespace
}  // namespace tavro
