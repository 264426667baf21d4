// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/previous_contact_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>

#include "logcore/columns.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

// The previous contact as the operator knows it: read back from the last
// row, the first whose call column (50-63) trimmed equals the typed text.
std::optional<std::size_t> Scan(const LogRows& rows, std::string_view typed) {
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (Trimmed(TakeColumns(rows[i], 50, 14)) == typed) return i;
  }
  return std::nullopt;
}

std::string Row(const std::string& call, const std::string& hour = "14") {
  return "3500 CW 2024-03-09 " + hour + "05 YO8ABC        599 001 NT " + call +
         std::string(14 - std::min<size_t>(call.size(), 14), ' ') +
         "599 012 CJ ";
}

// Every call a row holds and the near misses of each: other letter case,
// blanks around it, one character fewer, the raw columns.
std::set<std::string> TypedTexts(const LogRows& rows) {
  std::set<std::string> typed = {"", "YO0NONE", "YO1234567X"};
  for (const auto& row : rows) {
    const std::string call(Trimmed(TakeColumns(row, 50, 14)));
    std::string lower = call;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    typed.insert({call, lower, " " + call, call + " ",
                  call.substr(0, call.empty() ? 0 : call.size() - 1),
                  std::string(TakeColumns(row, 50, 9)),
                  std::string(TakeColumns(row, 50, 14))});
  }
  return typed;
}

void ExpectSameAsScan(const PreviousContactIndex& index, const LogRows& rows,
                      const std::string& when) {
  for (const auto& typed : TypedTexts(rows)) {
    EXPECT_EQ(index.LastRowOf(typed), Scan(rows, typed))
        << when << ", typed '" << typed << "'";
  }
}

TEST(PreviousContactIndexTest, AnswersAsTheScanOnTrickyRows) {
  std::vector<std::string> rows = {
      Row("YO8ABC"),
      "",
      "      ",
      "3500 CW 2024-03-09 1405",        // ends before the call
      Row("YO8ABC").substr(0, 53),      // cut inside the call
      Row("yo8abc"),                    // lower case, hand-typed
      Row("YO1234567X"),                // the whole call is read
      Row("YO123456789ABC"),            // filling the call's columns
      Row("\tYO5TAB"),                  // a control character trims
      Row(std::string("\0YO6NUL", 7)),  // and so does NUL
      Row("YO8 SP"),                    // a blank inside stays
      Row("YO\xE9X"),                   // an 8-bit letter
      std::string(50, ' ') + "YO8ABC",  // shifted by a hand edit
      Row("YO8ABC", "15"),              // the last YO8ABC row wins
  };
  ContactLog log;
  PreviousContactIndex index;
  log.Register(index);
  log.ReplaceAll(rows);
  ExpectSameAsScan(index, log.rows(), "built");

  // Contacts logged afterwards, one of them a call already in the log.
  for (const char* call : {"YO9NEW", "YO8ABC", "yo8abc", ""})
    log.Append(Row(call));
  ExpectSameAsScan(index, log.rows(), "after logging");

  // A hand edit renames, deletes and inserts rows.
  log.ReplaceRange(0, 1, {Row("YO8QQQ")});
  log.ReplaceRange(12, 2, {});
  log.ReplaceRange(3, 0, {Row("YO9NEW")});
  log.Append("");
  ExpectSameAsScan(index, log.rows(), "after a hand edit");

  log.ReplaceAll({});
  ExpectSameAsScan(index, {}, "after a new log");
}

// Hand edits that change rows in place, followed row by row: renaming the
// last row of a call hands it back to the call's row before, or to none.
TEST(PreviousContactIndexTest, FollowsRowsChangedInPlace) {
  const std::vector<std::string> variants = {Row("YO8ABC"),
                                             Row("yo8abc"),
                                             Row("YO8XYZ"),
                                             Row("YO1234567X"),
                                             Row("YO9NEW"),
                                             Row(""),
                                             "",
                                             Row("YO8ABC").substr(0, 53)};
  std::mt19937 random(12);
  std::uniform_int_distribution<std::size_t> variant(0, variants.size() - 1);
  std::vector<std::string> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(variants[variant(random)]);
  ContactLog log;
  PreviousContactIndex index;
  log.Register(index);
  log.ReplaceAll(rows);
  for (int step = 0; step < 300; ++step) {
    const std::size_t first =
        std::uniform_int_distribution<std::size_t>(0, log.size() - 1)(random);
    const std::size_t count = std::min<std::size_t>(
        log.size() - first,
        std::uniform_int_distribution<std::size_t>(1, 3)(random));
    std::vector<std::string> replacement;
    for (std::size_t i = 0; i < count; ++i) {
      replacement.push_back(variants[variant(random)]);
    }
    log.ReplaceRange(first, count, std::move(replacement));
    if (step % 7 == 0) log.Append(variants[variant(random)]);
    ExpectSameAsScan(index, log.rows(), "step " + std::to_string(step));
    if (::testing::Test::HasFailure()) return;
  }
}

// The index against the last row of each call found the plain way, over
// enough calls to grow its table many times.
TEST(PreviousContactIndexTest, AnswersAsAPlainMapAtAnySize) {
  std::vector<std::string> rows;
  std::map<std::string, std::size_t> last_row;
  for (std::size_t i = 0; i < 6000; ++i) {
    rows.push_back(Row((i % 2 ? "YO" : "yo") + std::to_string(i % 2500)));
    last_row[std::string(Trimmed(TakeColumns(rows.back(), 50, 14)))] = i;
  }
  PreviousContactIndex index;
  index.Reset(rows);
  for (std::size_t i = 0; i < 2600; ++i) {
    for (const std::string& typed :
         {"YO" + std::to_string(i), "yo" + std::to_string(i),
          "YO" + std::to_string(i) + " "}) {
      const auto found = last_row.find(typed);
      EXPECT_EQ(index.LastRowOf(typed), found == last_row.end()
                                            ? std::nullopt
                                            : std::optional(found->second))
          << typed;
    }
  }
  EXPECT_EQ(index.LastRowOf("YO1234567890123456"), std::nullopt);
}

// The previous contact a keystroke shows through every way the rows
// change: logging, hand edits (with logging after them), a loaded log.
TEST(PreviousContactIndexTest, KeystrokeFollowsEveryChangeOfTheRows) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->form().contact().fields.frequency = "3500";
  auto expect_shown = [&](const std::string& when) {
    for (const char* call : {"YO8ABC", "YO8XYZ", "YO8QQQ", "YO7LOD"}) {
      state->form().AbandonContact();
      state->form().contact().fields.call = call;
      state->form().call_check().CallKeyReleased();
      const auto row = Scan(state->book().log().rows(), call);
      EXPECT_EQ(state->form().call_check().previous_contact(),
                row ? " " + std::string(state->book().log().rows()[*row])
                    : std::string())
          << when << ", " << call;
    }
  };
  auto log = [&](const char* call) {
    state->form().contact().fields.call = call;
    state->form().contact().fields.code_received = "7";
    testing::LogAsItIs(*state);
  };
  log("YO8ABC");
  log("YO8XYZ");
  log("YO8ABC");
  expect_shown("logged");

  std::vector<std::string> edited(state->book().log().rows().begin(),
                                  state->book().log().rows().end());
  edited[2] = Row("YO8QQQ");
  edited.insert(edited.begin(), Row("YO8XYZ", "09"));
  state->book().log().ReplaceAll(edited);
  log("YO8XYZ");  // logged before any key in the Call field
  expect_shown("edited, then logged");

  // Changed in place, as a key typed in the pane does: the last YO8ABC
  // row renamed, then a row renamed to YO8ABC.
  const std::size_t last_abc = *Scan(state->book().log().rows(), "YO8ABC");
  state->book().log().ReplaceRange(last_abc, 1, {Row("YO8QQQ")});
  expect_shown("the last YO8ABC renamed in place");
  state->book().log().ReplaceRange(0, 1, {Row("YO8ABC")});
  expect_shown("a row renamed to YO8ABC in place");
  log("YO8QQQ");
  expect_shown("renamed in place, then logged");

  WriteBytes(folder / "concurs.log",
             "START-OF-LOG: 2.0\r\nQSO:  " + Row("YO7LOD") +
                 "\r\nQSO:  " + Row("YO8ABC", "16") + "\r\nEND-OF-LOG:");
  state->log_commands().LoadLogDontSaveClick(
      [&] { return folder / "concurs.log"; });
  ASSERT_EQ(state->book().log().rows().size(), 2u);
  expect_shown("loaded");
}

}  // namespace
}  // namespace tavro
