// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "lifecycle/main_window_state.h"
#include "platform/file_error.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

constexpr const char* kCallbook =
    "YO8AAA    NT Ion Popescu Piatra    extra\r\n"
    "YO8BBB    IS Maria\r\n"
    "YO9XYZ\r\n"
    "yo5low    CJ lower\r\n"
    " YO7SPC   DJ starts late\r\n"
    "YO8BBB    SV second entry\n"
    "YO4ONE    CT \rcr dropped";

struct Outcome {
  std::string county_received;
  std::string information;
};

// Types `call` into the Call field of a program with the callbook above,
// the County received field holding "XX" before the change.
Outcome Type(const std::string& call, const std::string& county_sent = "B",
             bool auto_county = true, const char* callbook = kCallbook) {
  TestFolder folder;
  if (callbook) WriteBytes(folder / "_Index.txt", callbook);
  auto state = StartProgram(folder);
  state->fields().county_sent = county_sent;
  state->fields().auto_county = auto_county;
  state->fields().county_received = "XX";
  state->fields().call = call;
  state->CallEdited();
  return {state->fields().county_received, state->callbook_information()};
}

TEST(CallbookTest, NormaliseCallPutsYoBeforeADigit) {
  EXPECT_EQ(NormaliseCall("8QZX"), "YO8QZX");
  EXPECT_EQ(NormaliseCall("YO8QZX"), "YO8QZX");
  EXPECT_EQ(NormaliseCall("DL1ABC"), "DL1ABC");
  EXPECT_EQ(NormaliseCall(""), "");
}

TEST(CallbookTest, ChangeStepsAndLookUpCases) {
  const struct {
    const char* name;
    Outcome got;
    Outcome expected;
  } cases[] = {
      {"first line keeps County received when no automatic county",
       Type("YO8AAA", ""),
       {"XX", "Ion Popescu Piatra  "}},
      {"first line with automatic county",
       Type("YO8AAA"),
       {"NT", "Ion Popescu Piatra  "}},
      {"later line empties first", Type("YO8BBB", ""), {"", "Maria"}},
      {"first equal line wins", Type("YO8BBB"), {"IS", "Maria"}},
      {"Auto - Jud off", Type("YO8BBB", "B", false), {"", "Maria"}},
      {"county sent of one space counts", Type("YO8BBB", " "), {"IS", "Maria"}},
      {"line of only the call", Type("YO9XYZ"), {"", ""}},
      {"digit first is normalised", Type("9XYZ"), {"", ""}},
      {"no equal line empties both", Type("YO8ZZZ"), {"", ""}},
      {"lower-case callbook never matches", Type("YO5LOW"), {"", ""}},
      {"call starting late never matches", Type("YO7SPC"), {"", ""}},
      {"CR inside a line is dropped", Type("YO4ONE"), {"CT", "cr dropped"}},
      {"longer than nine never matches", Type("YO8AAA/QRP"), {"", ""}},
      {"trailing spaces up to nine match",
       Type("YO8AAA "),
       {"NT", "Ion Popescu Piatra  "}},
      {"four characters with YO: no look-up", Type("YO8A"), {"XX", ""}},
      {"three characters with a digit: looked up, then emptied",
       Type("8AA"),
       {"", ""}},
      {"four with a digit: looked up, kept",
       Type("8AAA"),
       {"NT", "Ion Popescu Piatra  "}},
      {"no callbook file", Type("YO8AAA", "B", true, nullptr), {"XX", ""}},
      {"empty callbook", Type("YO8AAA", "B", true, ""), {"XX", ""}},
      {"no final line end",
       Type("YO8AAA", "B", true, "YO8AAA    NT x"),
       {"NT", "x"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.county_received, c.expected.county_received) << c.name;
    EXPECT_EQ(c.got.information, c.expected.information) << c.name;
  }
}

TEST(CallbookTest, NulBytesAndHugeLines) {
  TestFolder folder;
  std::string bytes("YO8\0AA    NT x\n", 15);
  bytes += std::string(4 << 20, 'z') + "\n";
  bytes += std::string("YO8AAA    IS \0y\n", 16);
  WriteBytes(folder / "_Index.txt", bytes);
  Callbook callbook(folder / "_Index.txt");
  CallbookOutputs outputs{"XX", "old"};
  callbook.LookUp("YO8AAA", "B", true, outputs);
  EXPECT_EQ(outputs.county_received, "IS");
  EXPECT_EQ(outputs.information, std::string("\0y", 2));
}

TEST(CallbookTest, ChangedFileIsSeenAtTheNextKeystroke) {
  TestFolder folder;
  const std::string path = folder / "_Index.txt";
  Callbook callbook(path);
  CallbookOutputs outputs;
  callbook.LookUp("YO8AAA", "B", true, outputs);
  EXPECT_EQ(outputs.information, "");
  WriteBytes(path, "YO8AAA    NT one\n");
  callbook.LookUp("YO8AAA", "B", true, outputs);
  EXPECT_EQ(outputs.information, "one");
  WriteBytes(path, "YO8AAA    NT two\n");  // same size, at once
  callbook.LookUp("YO8AAA", "B", true, outputs);
  EXPECT_EQ(outputs.information, "two");
  fs::remove(path);
  callbook.LookUp("YO8AAA", "B", true, outputs);
  EXPECT_EQ(outputs.information, "two");  // no file: nothing changes
}

// The start-up parse answers as a look-up reading the file itself would,
// and gives way to a file changed after it ran, whether the file was old
// or young when it was read.
TEST(CallbookTest, StartUpParseGivesWayToTheFileOnDisk) {
  for (const bool aged : {true, false}) {
    SCOPED_TRACE(aged ? "aged file" : "young file");
    TestFolder folder;
    const std::string path = folder / "_Index.txt";
    WriteBytes(path, kCallbook);
    if (aged) {
      fs::last_write_time(path,
                          fs::last_write_time(path) - std::chrono::minutes(5));
    }
    Callbook callbook(path);
    callbook.LoadInBackground();
    CallbookOutputs outputs{"XX", "old"};
    callbook.LookUp("YO8BBB", "B", true, outputs);
    EXPECT_EQ(outputs.county_received, "IS");
    EXPECT_EQ(outputs.information, "Maria");

    Callbook changed_meanwhile(path);
    changed_meanwhile.LoadInBackground();
    std::string bytes = kCallbook;
    bytes.replace(bytes.find("Maria"), 5, "Elena");
    WriteBytes(path, bytes);  // same size
    changed_meanwhile.LookUp("YO8BBB", "B", true, outputs);
    EXPECT_EQ(outputs.information, "Elena");
    WriteBytes(path, bytes);  // the same bytes again
    changed_meanwhile.LookUp("YO8BBB", "B", true, outputs);
    EXPECT_EQ(outputs.information, "Elena");
    WriteBytes(path, kCallbook);  // and back
    changed_meanwhile.LookUp("YO8BBB", "B", true, outputs);
    EXPECT_EQ(outputs.information, "Maria");
  }
}

TEST(CallbookTest, CallsAreListedOnceInFileOrder) {
  TestFolder folder;
  Callbook callbook(folder / "_Index.txt");
  callbook.Update();
  EXPECT_TRUE(callbook.Calls().empty());
  const auto empty_version = callbook.version();
  WriteBytes(folder / "_Index.txt", kCallbook);
  callbook.Update();
  EXPECT_EQ(callbook.Calls(),
            (std::vector<std::string>{"YO8AAA", "YO8BBB", "YO9XYZ", "yo5low",
                                      "YO7SPC", "YO4ONE"}));
  EXPECT_NE(callbook.version(), empty_version);
}

TEST(CallbookTest, UnreadableCallbookIsReportedAndTriedAgain) {
  TestFolder folder;
  fs::create_directory(folder / "_Index.txt");
  auto state = StartProgram(folder);
  state->fields().county_received = "XX";
  state->fields().call = "YO8AAA";
  EXPECT_THROW(state->CallEdited(), FileError);
  EXPECT_EQ(state->fields().county_received, "XX");
  fs::remove(folder / "_Index.txt");
  WriteBytes(folder / "_Index.txt", "YO8AAA    NT found\n");
  state->CallEdited();
  EXPECT_EQ(state->callbook_information(), "found");
}

}  // namespace
}  // namespace tavro
