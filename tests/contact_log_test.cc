// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contact_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "logcore/contact_rate.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_call_index.h"
#include "logcore/previous_contact_index.h"
#include "logcore/unshown_rows.h"
#include "tests/contest_fixtures.h"

namespace tavro {
namespace {

// Checks that the views a ContactLog feeds answer like views built anew from its rows, that they
// do so without rereading the log, and that the changes they are told of are exact. Views() pairs
// a maker with a function that turns a view's answers into text. The first two tests run each pair
// on rows drawn from Variants(), comparing the registered view with a fresh one given the same
// rows through Reset(). The last two tests use short made-up rows, since only positions and texts
// matter there.
std::string Row(const std::string& call, const std::string& hour,
                const std::string& minute, const std::string& day = "09") {
  // The call starts at column 49 and is padded to 14 characters, so YO8A gets ten blanks and the
  // report after it still starts at column 63. The min() keeps the unsigned subtraction from
  // wrapping round for a longer call, which gets no blanks and pushes the rest to the right.
  return "3500 CW 2024-03-" + day + " " + hour + minute +
         " YO8ABC        599 001 NT " + call +
         std::string(14 - std::min<size_t>(call.size(), 14), ' ') +
         "599 012 CJ ";
}

// Rows that repeat calls and minutes, in and out of order, and rows no view
// can read.
std::vector<std::string> Variants() {
  // These four rows and ten for each of the six calls below make 64. Their order matters to the
  // test that picks rows by index: variant(1) is the blank row there and variant(11) is YO8ABC at
  // 1505.
  std::vector<std::string> rows = {"", "   ", "junk", Row("", "14", "00")};
  for (const char* call :
       {"YO8ABC", "yo8abc", "YO9XYZ", "YO1234567X", "YO5TAB", "YO8A"}) {
    for (const char* hour : {"13", "14", "15"}) {
      for (const char* minute : {"00", "05", "59"}) {
        rows.push_back(Row(call, hour, minute));
      }
    }
    // Differs from the 1405 row above in nothing but the date.
    rows.push_back(Row(call, "14", "05", "10"));
  }
  return rows;
}

// Besides logged calls this holds mere beginnings of them (YO8, YO1234567), a call in lower case,
// one never logged, an empty text and one with a leading blank. What matters is that a kept view
// and a fresh one agree on them, not what the answer is.
const char* const kTyped[] = {"YO8ABC",    "yo8abc", "YO9XYZ", "YO1234567X",
                              "YO1234567", "YO5TAB", "YO8A",   "YO8",
                              "YO0NONE",   "",       " YO8ABC"};

// What a view answers, as text, so that a view kept up and one built anew
// from the same rows can be compared whole.
struct ViewCase {
  const char* name;
  // The maker and the function below it belong together: answers casts the view down to the type
  // made here without a check, so a mismatched pair would be undefined behaviour.
  std::function<std::unique_ptr<ContactLogView>()> make;
  std::function<std::string(ContactLogView&)> answers;
};

std::vector<ViewCase> Views() {
  return {
      {"duplicates", [] { return std::make_unique<DuplicateIndex>(); },
       [](ContactLogView& view) {
         auto& index = static_cast<DuplicateIndex&>(view);
         std::ostringstream out;
         // The size comes first, then 33 answers, one for each of the 11 typed calls in each of
         // three hours.
         out << index.size() << ":";
         for (const char* typed : kTyped) {
           for (const char* hour : {"13", "14", "15"}) {
             out << index.Contains(typed, hour);
           }
         }
         return out.str();
       }},
      {"previous contacts",
       [] { return std::make_unique<PreviousContactIndex>(); },
       [](ContactLogView& view) {
         auto& index = static_cast<PreviousContactIndex&>(view);
         std::ostringstream out;
         for (const char* typed : kTyped) {
           const auto row = index.LastRowOf(typed);
           // The dash keeps "not found" apart from row 0. The number is a position, so rows put in
           // above a contact change the right answer even though the contact itself stays the
           // same.
           out << (row ? std::to_string(*row) : "-") << ",";
         }
         return out.str();
       }},
      {"rate", [] { return std::make_unique<ContactRateMeter>(); },
       [](ContactLogView& view) {
         const ContactRate rate = static_cast<ContactRateMeter&>(view).Rate();
         return std::to_string(rate.in_last_hour) + "/" +
                std::to_string(rate.newest_count) + "/" +
                (rate.per_hour ? std::to_string(*rate.per_hour) : "-");
       }},
      {"log calls", [] { return std::make_unique<LogCallIndex>(); },
       [](ContactLogView& view) {
         auto& index = static_cast<LogCallIndex&>(view);
         std::ostringstream out;
         // In no order of their own: the check sorts what it shows.
         for (const char* part : {"YO8", "ABC", "abc", "234", "XYZ", "YO"}) {
           std::vector<std::string_view> found = index.Find(part, 100);
           std::sort(found.begin(), found.end());
           for (std::string_view call : found) out << call << ",";
           // Closes the list of one part even when it is empty, so a call found under the wrong
           // part changes the text.
           out << ";";
         }
         return out.str();
       }},
      {"contest score",
       [] {
         return std::make_unique<ContestScore>(
             testing::Definition("Domeniu=mod_etapa\nPauzaMinute=5",
                                 "Domeniu=etapa", "suma_produselor"));
       },
       [](ContactLogView& view) {
         auto& score = static_cast<ContestScore&>(view);
         std::ostringstream out;
         out << score.TotalScore() << "/" << score.outside_count();
         for (std::size_t stage = 0; stage < 2; ++stage) {
           // The figures of both stages are compared as well as the total, because errors in two
           // stages could cancel out in the sum.
           const auto& stage_score = score.stage_score(stage);
           out << ";" << stage_score.qsos << "," << stage_score.points << ","
               << stage_score.multipliers;
         }
         return out.str();
       }},
  };
}

// Every view, kept up through random appends, range changes (in place,
// growing, shrinking, at the end) and whole replacements, answers as one
// built from the rows as they stand.
TEST(ContactLogTest, EveryViewEqualsOneBuiltFromTheRows) {
  const std::vector<std::string> variants = Variants();
  for (const ViewCase& view_case : Views()) {
    SCOPED_TRACE(view_case.name);
    // Seeded anew for each view, so every view goes through the same steps and a failing step
    // number can be reached again by another run of the same build.
    std::mt19937 random(7);
    auto pick = [&](std::size_t bound) {
      // The bound is included, which is why indexes are drawn with size() - 1 while a position in
      // the log may be drawn with size() itself.
      return std::uniform_int_distribution<std::size_t>(0, bound)(random);
    };
    auto some_rows = [&](std::size_t count) {
      std::vector<std::string> rows;
      for (std::size_t i = 0; i < count; ++i) {
        rows.push_back(variants[pick(variants.size() - 1)]);
      }
      return rows;
    };
    ContactLog log;
    const auto kept = view_case.make();
    log.Register(*kept);
    for (int step = 0; step < 400; ++step) {
      const std::size_t size = log.size();
      // Ten equally likely values: one replaces the whole log, three append a row and the other
      // six change a range.
      switch (pick(9)) {
        case 0:
          log.ReplaceAll(some_rows(pick(30)));
          break;
        case 1:
        case 2:
        case 3:
          log.Append(variants[pick(variants.size() - 1)]);
          break;
        default: {
          // May equal the size, which puts the rows at the end, and first + count may reach past
          // the last row, so clamping is exercised too. On an empty log it is 0.
          const std::size_t first = pick(size);
          const std::size_t count = pick(3);
          // About half of the changes put in as many rows as they name for removal; the rest draw
          // the number separately and so may grow or shrink the log.
          const std::size_t inserted = pick(1) ? count : pick(3);
          log.ReplaceRange(first, count, some_rows(inserted));
        }
      }
      // The fresh view is never registered. It sees the rows once, through Reset(), and so owes
      // nothing to the changes that led to them.
      const auto built = view_case.make();
      built->Reset(log.rows());
      // Compared after every step, since a later replacement of the whole log could hide an error.
      // The assertion ends the test at the first difference, before later steps build on it.
      ASSERT_EQ(view_case.answers(*kept), view_case.answers(*built))
          << "step " << step << ", " << log.size() << " rows";
    }
  }
}

// A logged contact, rows loaded at the end, rows changed in place, rows put
// in or taken out in the middle and the last rows deleted cost each view
// those rows alone (and, for rows that move, a pass over numbers): none
// reads every row again, so the first Call key after a contact or an edit
// costs what the change cost, whatever the log holds.
TEST(ContactLogTest, NoViewReadsTheLogAgainForAContactOrAnEditInPlace) {
  const std::vector<std::string> variants = Variants();
  const auto variant = [&](std::size_t i) {
    return variants[i % variants.size()];
  };
  const struct {
    const char* what;
    std::function<void(ContactLog&)> change;
  } changes[] = {
      {"a contact logged", [&](ContactLog& log) { log.Append(variant(5)); }},
      {"another contact", [&](ContactLog& log) { log.Append(variant(40)); }},
      {"rows loaded at the end",
       [&](ContactLog& log) {
         // A range of no rows at size() inserts behind the last row, here three rows in one
         // change.
         log.ReplaceRange(log.size(), 0, {variant(7), variant(8), variant(9)});
       }},
      {"a row changed in place",
       [&](ContactLog& log) { log.ReplaceRange(5, 1, {variant(11)}); }},
      {"rows changed in place",
       [&](ContactLog& log) {
         // Row 20 held YO8ABC at 1559 and becomes the blank variant(1), so a view has to forget a
         // contact and gets none in its place.
         log.ReplaceRange(20, 3, {variant(1), variant(30), variant(4)});
       }},
      {"the last rows deleted",
       [&](ContactLog& log) { log.ReplaceRange(log.size() - 2, 2, {}); }},
      {"a row put in the middle",
       [&](ContactLog& log) { log.ReplaceRange(3, 0, {variant(2)}); }},
      {"rows put in the middle in place of fewer",
       [&](ContactLog& log) {
         // One row goes and three come, so every row behind it moves up by two positions.
         log.ReplaceRange(9, 1, {variant(12), variant(5), variant(26)});
       }},
      {"rows deleted in the middle",
       [&](ContactLog& log) { log.ReplaceRange(4, 3, {}); }},
      {"rows put in place of more in the middle",
       [&](ContactLog& log) { log.ReplaceRange(12, 3, {variant(40)}); }},
      {"a contact after the edits",
       [&](ContactLog& log) { log.Append(variant(17)); }},
  };
  for (const ViewCase& view_case : Views()) {
    SCOPED_TRACE(view_case.name);
    ContactLog log;
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < 3 * variants.size(); ++i) {
      // 7 and 64 have no common factor, so the 192 rows hold each variant exactly three times, in
      // mixed order.
      rows.push_back(variant(i * 7));
    }
    log.ReplaceRange(0, 0, rows);
    const auto kept = view_case.make();
    log.Register(*kept);
    // Asked once before the builds are counted, so that a view which puts off its reading until
    // the first question does not have it charged to the first change.
    view_case.answers(*kept);
    const std::size_t builds = kept->builds();
    EXPECT_GE(builds, 1u) << "the rows read at registration";
    // The changes build on each other in one log, which goes from 192 rows to 194 at the end.
    // Their order therefore decides which rows each one meets.
    for (const auto& [what, change] : changes) {
      change(log);
      const auto built = view_case.make();
      built->Reset(log.rows());
      EXPECT_EQ(view_case.answers(*kept), view_case.answers(*built)) << what;
      // Equal answers alone would not show a view that quietly rebuilds itself; the count does. It
      // is held against the one taken before the first change, so a rebuild also fails the entries
      // after it.
      EXPECT_EQ(kept->builds(), builds) << what << " read every row";
    }
  }
}

// What a change tells the views: the rows it removed, in order, and where
// the rows it inserted stand.
TEST(ContactLogTest, ChangesCarryTheRowsTheyRemoved) {
  // Keeps copies of what it is told, because the log goes on changing before the test looks at
  // them.
  struct Recorder : ContactLogView {
    void Reset(const LogRows& rows) override { resets.push_back(rows); }
    void Changed(const LogRows& rows, const RowChange& change) override {
      changes.push_back(change);
      // Asked during the call, while the row count still belongs to this change; later the log has
      // another size.
      appended.push_back(change.is_append(rows.size()));
    }
    std::vector<LogRows> resets;
    std::vector<RowChange> changes;
    std::vector<bool> appended;
  };
  ContactLog log;
  log.ReplaceAll({"a", "b"});
  Recorder recorder;
  log.Register(recorder);
  // Registration itself hands over the rows already in the log, as one Reset().
  ASSERT_EQ(recorder.resets.size(), 1u);
  EXPECT_EQ(recorder.resets[0], (std::vector<std::string>{"a", "b"}));

  // The rows go from a b c to a x, then y z w x, then y z w x end. Position 9 is clamped to 4, so
  // the last change removes nothing and counts as an append.
  log.Append("c");
  log.ReplaceRange(1, 2, {"x"});            // shrinks
  log.ReplaceRange(0, 1, {"y", "z", "w"});  // grows
  log.ReplaceRange(9, 5, {"end"});          // clamped to the end
  EXPECT_EQ(log.rows(), (std::vector<std::string>{"y", "z", "w", "x", "end"}));

  // Must hold before the loop below indexes the four entries.
  ASSERT_EQ(recorder.changes.size(), 4u);
  const struct {
    std::size_t first;
    std::vector<std::string> removed;
    std::size_t inserted;
    bool appended;
  } expected[] = {{2, {}, 1, true},
                  {1, {"b", "c"}, 1, false},
                  {0, {"a"}, 3, false},
                  {4, {}, 1, true}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder.changes[i].first, expected[i].first);
    EXPECT_EQ(recorder.changes[i].removed, expected[i].removed);
    EXPECT_EQ(recorder.changes[i].inserted, expected[i].inserted);
    EXPECT_EQ(recorder.appended[i], expected[i].appended);
  }
}

// A display learns from its adapter whether it shows the rows anew or only
// the contacts appended since it last looked.
TEST(UnshownRowsTest, TellsAppendedContactsFromOtherChanges) {
  ContactLog log;
  log.ReplaceAll({"a", "b"});
  UnshownRows unshown;
  log.Register(unshown);
  EXPECT_TRUE(unshown.Take().all) << "registered";
  EXPECT_FALSE(unshown.Take().any()) << "taken";

  log.Append("c");
  log.Append("d");
  const UnshownRows::Unshown appended = unshown.Take();
  EXPECT_FALSE(appended.all);
  // Two rows were there at the last Take(), so the contacts appended since start at row 2, and the
  // second append does not move that start to 3.
  EXPECT_EQ(appended.appended_from, 2u) << "the first of the contacts";

  const struct {
    const char* name;
    void (*change)(ContactLog&);
  } changes[] = {
      {"a row changed in place",
       [](ContactLog& l) { l.ReplaceRange(0, 1, {"x"}); }},
      {"rows removed at the end",
       [](ContactLog& l) { l.ReplaceRange(3, 1, {}); }},
      {"two rows added at the end",
       [](ContactLog& l) {
         // No earlier row changes here, yet two rows put in by one change count as everything,
         // unlike the two single appends above.
         l.ReplaceRange(l.size(), 0, {"y", "z"});
       }},
      {"an append after an edit",
       [](ContactLog& l) {
         // The append must not turn the result back into "appended only", since the edited row 0
         // still has to be shown.
         l.ReplaceRange(0, 1, {"w"});
         l.Append("e");
       }},
      {"a new log", [](ContactLog& l) { l.ReplaceAll({}); }},
  };
  for (const auto& c : changes) {
    c.change(log);
    // Taking also clears what was noted, so each entry is judged on its own change, although the
    // rows carry over from one entry to the next.
    const UnshownRows::Unshown taken = unshown.Take();
    EXPECT_TRUE(taken.all) << c.name;
    EXPECT_FALSE(unshown.Take().any()) << c.name;
  }
  log.Unregister(unshown);
}

}  // namespace
}  // namespace tavro
