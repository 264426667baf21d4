// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "lifecycle/main_window_state.h"
#include "logcore/call_substring_index.h"
#include "logcore/log_call_index.h"
#include "logcore/log_line.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

std::string Joined(const std::vector<std::string_view>& calls) {
  std::string joined;
  for (std::string_view call : calls) joined += std::string(call) + " ";
  return joined;
}

TEST(CallSubstringIndexTest, FindsEveryCallHoldingTheText) {
  // A few calls are read one by one, many through the table of runs: both
  // must find the same, with calls of a run close together in the order
  // and far apart (a list's gaps of one, two and three bytes).
  for (const int filler : {0, 3000, 40'000}) {
    SCOPED_TRACE(std::to_string(filler) + " calls more");
    std::vector<std::string> calls = {"YO8ABC", "yo8abd",   "DL1ABC",
                                      "YO8ABC", "YO5AAA/P", "AB",
                                      "ABABAB", "YO8-é",    ""};
    for (int i = 0; i < filler; ++i) calls.push_back("Q" + std::to_string(i));
    CallSubstringIndex index;
    index.Assign(calls);
    index.Add("yo9abc");
    EXPECT_EQ(index.size(), 9u + std::size_t(filler));
    const struct {
      const char* text;
      std::size_t limit;
      const char* found;
    } cases[] = {
        {"ABC", 10, "DL1ABC YO8ABC YO9ABC "},
        {"abc", 10, "DL1ABC YO8ABC YO9ABC "},
        {"YO8AB", 10, "YO8ABC YO8ABD "},
        {"ABC", 2, "DL1ABC YO8ABC "},
        {"ABA", 10, "ABABAB "},
        {"A/P", 10, "YO5AAA/P "},
        {"8-é", 10, "YO8-é "},
        {"8+é", 10, ""},  // shares its run's code with '-', not its text
        {"AB", 10, ""},   // fewer than three characters find nothing
        {"XYZ", 10, ""},
        {"YO8ABCD", 10, ""},
        {"ABC", 0, ""},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(Joined(index.Find(c.text, c.limit)), c.found)
          << c.text << " limit " << c.limit;
    }
    EXPECT_TRUE(index.Contains("yo8abc"));
    EXPECT_TRUE(index.Contains("YO9ABC"));
    EXPECT_FALSE(index.Contains("YO8AB"));
  }
  CallSubstringIndex index;
  index.Assign({"YO1XYZ"});
  EXPECT_EQ(Joined(index.Find("ABC", 10)), "");
  EXPECT_EQ(Joined(index.Find("1XY", 10)), "YO1XYZ ");

  index.Assign({});
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(Joined(index.Find("1XY", 10)), "");
  EXPECT_FALSE(index.Contains("YO1XYZ"));
  index.Add("YO2XYZ");
  EXPECT_EQ(Joined(index.Find("XYZ", 10)), "YO2XYZ ");
  EXPECT_TRUE(index.Contains("YO2XYZ"));
}

std::string Shown(MainWindowState& state) {
  std::string shown;
  for (const PartialCall& partial : state.form().call_check().partial_calls()) {
    shown += partial.call + (partial.worked ? "* " : " ");
  }
  return shown;
}

TEST(PartialCallsTest, CallbookAndLogCallsWorkedMarked) {
  TestFolder folder;
  QsoEntry entry{"3500", "PH", "2024-03-09", "13", "01",  "YO8TST", "59",
                 "001",  "BC", "YO8ABD",     "59", "123", "AB"};
  std::string log = ComposeLogLine(entry) + "\r\n";
  entry.hour = "14";
  entry.call = "YO8ABE";
  log += ComposeLogLine(entry) + "\r\n";
  WriteBytes(folder / "_Log_actual.txt", log);
  WriteBytes(folder / "_Index.txt",
             "YO8ABCD   NT\r\nYO8ABC    NT\r\nDL8ABC\r\nYO8ABD    CJ\r\n");
  auto state = StartProgram(folder);
  auto type = [&](const std::string& call) {
    state->form().contact().fields.call = call;
    state->form().call_check().CallEdited();
    return Shown(*state);
  };
  EXPECT_EQ(type("YO"), "");
  // YO8ABD was worked at 13, not in this hour; YO8ABE in this hour.
  EXPECT_EQ(type("8AB"), "DL8ABC YO8ABC YO8ABCD YO8ABD YO8ABE* ");
  EXPECT_EQ(type("YO8ABC"), "YO8ABC YO8ABCD ");
  EXPECT_EQ(type("ABE"), "YO8ABE* ");

  // A logged contact is found at once; a hand edit of the rows too.
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.call = "YO8ABF";
  testing::LogAsItIs(*state);
  EXPECT_EQ(Shown(*state), "");
  EXPECT_EQ(type("ABF"), "YO8ABF* ");
  state->book().log().ReplaceAll({});
  EXPECT_EQ(type("ABE"), "");
  state->form().AbandonContact();
  EXPECT_EQ(Shown(*state), "");
}

// A log too large to index at once has its calls indexed on a worker:
// until the window's poll takes that index, the check shows none of the
// log's calls (never those of rows replaced), a contact logged meanwhile
// joins the index as it is taken, and taking it shows the calls at once.
TEST(PartialCallsTest, LargeLogIsIndexedOnAWorkerWhileEntryGoesOn) {
  auto rows_with = [](const std::string& last_call, const std::string& hour) {
    std::vector<std::string> rows;
    QsoEntry entry{"3500", "PH", "2024-03-09", hour, "01",  "YO8TST", "59",
                   "001",  "BC", "",           "59", "123", "AB"};
    for (std::size_t i = 0; i < LogCallIndex::kRowsIndexedAtOnce; ++i) {
      entry.call = "YO" + std::to_string(1'000'000 + i);
      rows.push_back(ComposeLogLine(entry));
    }
    entry.call = last_call;
    rows.push_back(ComposeLogLine(entry));
    return rows;
  };
  TestFolder folder;
  std::string log;
  for (const std::string& row : rows_with("YO8ABE", "13")) log += row + "\r\n";
  WriteBytes(folder / "_Log_actual.txt", log);
  auto started = testing::StartProgramLeavingWorkers(folder);
  MainWindowState& state = *started;
  auto type = [&](const std::string& call) {
    state.form().contact().fields.call = call;
    state.form().call_check().CallEdited();
    return Shown(state);
  };
  ASSERT_TRUE(state.form().call_check().log_calls().building());
  state.form().contact().fields.frequency = "3500";
  state.form().contact().fields.hour = "14";
  state.form().contact().fields.call = "YO8ABF";
  testing::LogAsItIs(state);
  EXPECT_EQ(type("YO8AB"), "");
  testing::TakeBackgroundWork(state);
  EXPECT_EQ(Shown(state), "YO8ABE YO8ABF* ");
  EXPECT_EQ(type("ABF"), "YO8ABF* ");

  state.book().log().ReplaceAll(rows_with("YO8ABG", "14"));
  EXPECT_EQ(type("YO8AB"), "");
  testing::TakeBackgroundWork(state);
  EXPECT_EQ(type("YO8AB"), "YO8ABG* ");
}

TEST(PartialCallsTest, EqualCallLeadsPastTheLimit) {
  TestFolder folder;
  std::string callbook;
  for (std::size_t i = 0; i < 2 * kMaxPartialCalls; ++i) {
    callbook += "YO8Z" + std::string(1, char('A' + i / 26)) +
                std::string(1, char('A' + i % 26)) + "\r\n";
  }
  callbook += "YO8Z\r\n";
  WriteBytes(folder / "_Index.txt", callbook);
  auto state = StartProgram(folder);
  state->form().contact().fields.call = "YO8Z";
  state->form().call_check().CallEdited();
  ASSERT_EQ(state->form().call_check().partial_calls().size(),
            kMaxPartialCalls);
  EXPECT_EQ(state->form().call_check().partial_calls()[0].call, "YO8Z");
  EXPECT_EQ(state->form().call_check().partial_calls()[1].call, "YO8ZAA");
}

}  // namespace
}  // namespace tavro
