// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string_view>

#include "lifecycle/main_window_state.h"
#include "platform/file_error.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::StartProgramLeavingWorkers;
using testing::TakeBackgroundWork;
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
  state->form().contact().fields.county_sent = county_sent;
  state->form().contact().fields.auto_county = auto_county;
  state->form().contact().fields.county_received = "XX";
  state->form().contact().fields.call = call;
  state->form().call_check().CallEdited();
  return {state->form().contact().fields.county_received,
          state->form().call_check().callbook().information()};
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
  callbook.LookUp("YO8AAA", true, outputs);
  EXPECT_EQ(outputs.county_received, "IS");
  EXPECT_EQ(outputs.information, std::string("\0y", 2));
}

// Once lines are kept, a changed file is read on the worker: the kept lines
// answer until the read is taken, then the new ones.
TEST(CallbookTest, ChangedFileIsReadOnTheWorkerWhileTheOldLinesAnswer) {
  TestFolder folder;
  const std::string path = folder / "_Index.txt";
  Callbook callbook(path);
  CallbookOutputs outputs;
  callbook.LookUp("YO8AAA", true, outputs);
  EXPECT_EQ(outputs.information, "");
  WriteBytes(path, "YO8AAA    NT one\n");
  callbook.LookUp("YO8AAA", true, outputs);  // the first lines, at once
  EXPECT_EQ(outputs.information, "one");
  const auto one = callbook.version();
  WriteBytes(path, "YO8AAA    NT two\n");  // same size, at once
  callbook.LookUp("YO8AAA", true, outputs);
  EXPECT_EQ(outputs.information, "one");
  EXPECT_EQ(callbook.version(), one);
  EXPECT_TRUE(callbook.WaitForReads());
  EXPECT_NE(callbook.version(), one);
  callbook.LookUp("YO8AAA", true, outputs);
  EXPECT_EQ(outputs.information, "two");
  fs::remove(path);
  callbook.LookUp("YO8AAA", true, outputs);
  EXPECT_EQ(outputs.information, "two");  // no file: nothing changes
}

// A look-up, and another once the reads it started are taken: what the
// window shows after it took them.
void LookUpAfterRead(Callbook& callbook, std::string_view call,
                     CallbookOutputs& outputs) {
  callbook.LookUp(call, true, outputs);
  if (callbook.WaitForReads()) callbook.LookUp(call, true, outputs);
}

// The start-up parse holds no look-up: they answer nothing until it is
// taken, then as a look-up reading the file itself would. It gives way to
// a file changed after it ran, whether the file was old or young when read.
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
    callbook.LookUp("YO8BBB", true, outputs);
    EXPECT_EQ(outputs.county_received, "XX");
    EXPECT_EQ(outputs.information, "old");
    EXPECT_TRUE(callbook.WaitForReads());
    callbook.LookUp("YO8BBB", true, outputs);
    EXPECT_EQ(outputs.county_received, "IS");
    EXPECT_EQ(outputs.information, "Maria");

    Callbook changed_meanwhile(path);
    changed_meanwhile.LoadInBackground();
    std::string bytes = kCallbook;
    bytes.replace(bytes.find("Maria"), 5, "Elena");
    WriteBytes(path, bytes);  // same size
    LookUpAfterRead(changed_meanwhile, "YO8BBB", outputs);
    EXPECT_EQ(outputs.information, "Elena");
    WriteBytes(path, bytes);  // the same bytes again
    LookUpAfterRead(changed_meanwhile, "YO8BBB", outputs);
    EXPECT_EQ(outputs.information, "Elena");
    WriteBytes(path, kCallbook);  // and back
    LookUpAfterRead(changed_meanwhile, "YO8BBB", outputs);
    EXPECT_EQ(outputs.information, "Maria");
  }
}

// The window learns of a finished read and shows the look-up of the call
// it holds; a file changed twice ends on its last version.
TEST(CallbookTest, WindowShowsTheLastVersionOnceReadsAreDone) {
  TestFolder folder;
  const std::string path = folder / "_Index.txt";
  WriteBytes(path, "YO8AAA    NT one\n");
  auto state = StartProgram(folder);
  state->form().contact().fields.county_sent = "B";
  state->form().contact().fields.call = "YO8AAA";
  state->form().call_check().CallEdited();
  EXPECT_EQ(state->form().call_check().callbook().information(), "one");
  EXPECT_EQ(state->form().contact().fields.county_received, "NT");
  WriteBytes(path, "YO8AAA    IS two\n");
  state->form().call_check().CallEdited();
  EXPECT_EQ(state->form().call_check().callbook().information(), "one");
  WriteBytes(path, "YO8AAA    CJ three\n");
  TakeBackgroundWork(*state);
  EXPECT_EQ(state->form().call_check().callbook().information(), "three");
  EXPECT_EQ(state->form().contact().fields.county_received, "CJ");

  // A county typed since the look-up stays; the information follows.
  state->form().contact().fields.county_received = "AB";
  WriteBytes(path, "YO8AAA    CJ four\n");
  state->form()
      .call_check()
      .CallEdited();  // reads on the worker, the typed county stays
  state->form().contact().fields.county_received = "AB";
  TakeBackgroundWork(*state);
  EXPECT_EQ(state->form().call_check().callbook().information(), "four");
  EXPECT_EQ(state->form().contact().fields.county_received, "AB");
}

// A call typed before the start-up read is taken is looked up when the
// window's poll takes it, keeping a county typed meanwhile; an unreadable
// callbook is reported then.
TEST(CallbookTest, CallTypedDuringTheStartUpReadIsLookedUpOnceItIsTaken) {
  for (const bool county_typed : {false, true}) {
    SCOPED_TRACE(county_typed ? "county typed" : "county looked up");
    TestFolder folder;
    WriteBytes(folder / "_Index.txt", "YO8AAA    NT one\n");
    auto state = StartProgramLeavingWorkers(folder);
    state->form().contact().fields.county_sent = "B";
    state->form().contact().fields.call = "YO8AAA";
    state->form().call_check().CallEdited();
    EXPECT_EQ(state->form().call_check().callbook().information(), "");
    if (county_typed) state->form().contact().fields.county_received = "AB";
    TakeBackgroundWork(*state);
    EXPECT_EQ(state->form().call_check().callbook().information(), "one");
    EXPECT_EQ(state->form().contact().fields.county_received,
              county_typed ? "AB" : "NT");
  }

  TestFolder folder;
  fs::create_directory(folder / "_Index.txt");
  auto state = StartProgramLeavingWorkers(folder);
  state->form().contact().fields.call = "YO8AAA";
  EXPECT_NO_THROW(state->form().call_check().CallEdited());
  EXPECT_THROW(TakeBackgroundWork(*state), FileError);
}

// Closing the program while a large callbook is read stops the read.
TEST(CallbookTest, ShutDownWhileAReadRuns) {
  TestFolder folder;
  const std::string path = folder / "_Index.txt";
  std::string bytes;
  for (int i = 0; i < 200'000; ++i) {
    bytes += "YO" + std::to_string(i) + std::string(12, ' ') + "AB x\n";
  }
  WriteBytes(path, "YO8AAA    NT one\n");
  auto state = StartProgram(folder);
  state->form().contact().fields.call = "YO8AAA";
  state->form().call_check().CallEdited();
  WriteBytes(path, bytes);
  state->form().call_check().CallEdited();
  EXPECT_EQ(state->form().call_check().callbook().information(), "one");
  EXPECT_NO_THROW(state->ShutDown());
  state.reset();
  EXPECT_TRUE(fs::exists(folder / "_Log_actual.txt"));
}

TEST(CallbookTest, CallsAreIndexedOnceTrimmed) {
  TestFolder folder;
  Callbook callbook(folder / "_Index.txt");
  callbook.Update();
  EXPECT_EQ(callbook.calls().size(), 0u);
  const auto empty_version = callbook.version();
  WriteBytes(folder / "_Index.txt", kCallbook);
  callbook.Update();
  EXPECT_EQ(callbook.calls().size(), 6u);
  for (const char* call :
       {"YO8AAA", "YO8BBB", "YO9XYZ", "YO5LOW", "YO7SPC", "YO4ONE"}) {
    EXPECT_TRUE(callbook.calls().Contains(call)) << call;
  }
  EXPECT_NE(callbook.version(), empty_version);
}

// An unreadable callbook is reported by the look-up after each read, and
// read again, on the worker, at the next key; one that becomes readable is
// read there too, so no key waits for a parse.
TEST(CallbookTest, UnreadableCallbookIsReportedAndTriedAgain) {
  TestFolder folder;
  fs::create_directory(folder / "_Index.txt");
  auto state = StartProgram(folder);
  state->form().contact().fields.county_received = "XX";
  state->form().contact().fields.call = "YO8AAA";
  EXPECT_THROW(state->form().call_check().CallEdited(), FileError);
  EXPECT_EQ(state->form().contact().fields.county_received, "XX");
  EXPECT_NO_THROW(state->form().call_check().CallEdited());
  EXPECT_THROW(TakeBackgroundWork(*state), FileError);
  fs::remove(folder / "_Index.txt");
  WriteBytes(folder / "_Index.txt", "YO8AAA    NT found\n");
  state->form().call_check().CallEdited();
  EXPECT_EQ(state->form().call_check().callbook().information(), "");
  TakeBackgroundWork(*state);
  EXPECT_EQ(state->form().call_check().callbook().information(), "found");
}

}  // namespace
}  // namespace tavro
