// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/log_line.h"

#include <gtest/gtest.h>

#include "logcore/serial_number.h"

namespace tavro {
namespace {

// County "B" and code "7" are shorter than their columns, so the padding shows up in the composed
// line. Tests change one field at a time from this base.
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
  entry.code_received = "7";
  entry.county_received = "CJ";
  return entry;
}

// The widths, separators included, are 5, 3, 11, 5, 14, 4, 4, 3, 14, 4, 4 and 3, which add up to
// 74.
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

// Normally the call begins in column 50. A value wider than its padded column pushes the rest
// right and leaves no space after it: "ABCD" takes four places instead of three, so the call moves
// to 51. An empty frequency loses its four characters but keeps the separator, hence 46.
TEST(ComposeLogLineTest, OddLengthsMoveLaterColumnsAndNothingIsCut) {
  struct Case {
    const char* name;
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
    EXPECT_EQ(line.substr(c.call_column - 1, 6), "YO0BBB") << c.name;
  }
}

// An empty code must stay blank and not turn into "000", which would read as a code that was
// received.
TEST(ComposeLogLineTest, EmptyCallAndCodeReceivedAreBlankColumns) {
  QsoEntry entry = ExampleEntry();
  entry.call = "";
  entry.code_received = "";
  const std::string line = ComposeLogLine(entry);
  EXPECT_EQ(line.substr(49, 14), std::string(14, ' '));
  EXPECT_EQ(line.substr(67, 4), std::string(4, ' '));
}

// Anything of one or two characters is filled to three with zeros, digits or not, so "AB" becomes
// "0AB". Longer codes keep their leading zeros, and empty stays empty.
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

TEST(LogLineTest, PaddingNeverShortens) {
  EXPECT_EQ(PadSpaceRight("ABCDEF", 3), "ABCDEF");
  EXPECT_EQ(PadSpaceRight("AB", 0), "AB");
  EXPECT_EQ(PadSpaceRight("", 3), "   ");
  EXPECT_EQ(PadSpaceRight("", 255), std::string(255, ' '));
  // Unlike NormaliseCodeReceived, the plain helper does fill an empty text.
  EXPECT_EQ(PadZeroLeft("", 2), "00");
  EXPECT_EQ(PadZeroLeft("7", 2), "07");
  EXPECT_EQ(PadZeroLeft("12", 2), "12");
  EXPECT_EQ(PadZeroLeft("123", 2), "123");
}

// The number is parsed, raised by one and filled to three places again, so "7" gives "008" and
// "-1" gives "000". The largest 32-bit input still advances without wrapping, but its result,
// 2147483648, is refused as the next input.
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

TEST(SerialNumberTest, RejectsWhatIsNotA32BitDecimalNumber) {
  for (const char* code : {"TOP", "", " 12", "12 ", "0x1F", "$1F", "1.5",
                           "2147483648", "-2147483649", "+-5"}) {
    // A try block rather than EXPECT_THROW, because the message has to quote the text exactly as
    // it was given, spaces included.
    try {
      NextSerialNumber(code);
      ADD_FAILURE() << "accepted '" << code << "'";
    } catch (const InvalidIntegerError& error) {
      EXPECT_EQ(error.what(),
                "'" + std::string(code) + "' is not a valid integer value.");
    }
  }
}

}  // namespace
}  // namespace tavro
