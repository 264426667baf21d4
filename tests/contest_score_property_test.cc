// SPDX-License-Identifier: GPL-3.0-or-later
// The score kept up through every change of the log, against one built
// afresh from the rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/contest_rules.h"
#include "logcore/contest_score.h"
#include "tests/contest_fixtures.h"

namespace tavro {
namespace {

using testing::At;
using testing::Definition;
using testing::kDay;
using testing::LoadShippedRules;
using testing::Qso;
using testing::Row;

// Everything the score answers, as text, to compare two scores whole.
std::string Answers(const ContestScore& score,
                    const std::vector<std::string>& typed_rows) {
  std::ostringstream out;
  const ContestRules& rules = score.rules();
  out << score.TotalScore() << " outside " << score.outside_count() << "\n";
  for (std::size_t i = 0; i < rules.stages.size(); ++i) {
    const auto& stage = score.stage_score(i);
    out << stage.qsos << " " << stage.points << " " << stage.multipliers
        << "\n";
    // A stage's start is added to the minute of the day's midnight, so the stage is asked about at
    // its first minute: a start of 15:00 gives the same minute as At("1500").
    const std::int64_t minute = At("0000") + rules.stages[i].start;
    out << score.ScoreLine(minute) << "\n";
    // These are the bands and own counties that RandomRows draws, so per-band multipliers and both
    // sent counties show in the text.
    for (const char* band : {"1800", "3500", "7000"}) {
      for (const char* own : {"NT", "BC"}) {
        for (const auto& code : score.MissingCounties(minute, band, own)) {
          out << code << " ";
        }
        // The line ends even when no county is missing, so a code moved from one band or own
        // county to the next changes the text.
        out << "\n";
      }
    }
  }
  for (const std::string& row : typed_rows) {
    // The result is dereferenced unchecked: typed_rows may hold only rows that ReadContestContact
    // accepts, which the test sees to when it collects them.
    const auto check = score.Check(*ReadContestContact(row));
    out << check.duplicate << check.new_multiplier << check.outside_stages;
  }
  return out.str();
}

// Rows of a few calls and counties around the stages, some of them
// duplicates, outside the stages, on another day or not log lines at all.
class RandomRows {
 public:
  explicit RandomRows(unsigned seed) : random_(seed) {}

  std::string Next() {
    if (Pick(12) == 0) {
      // The whole array is built before one entry is picked, so Contact() draws its numbers even
      // when another entry is returned.
      const std::string junk[] = {"", "junk", std::string(74, ' '),
                                  Contact().substr(0, 30)};
      return junk[Pick(4)];
    }
    return Contact();
  }
  std::vector<std::string> Several(std::size_t most) {
    // Pick(most + 1) gives 0 to most, so the result may be empty and a replacement with it a plain
    // removal.
    std::vector<std::string> rows(Pick(most + 1));
    for (auto& row : rows) row = Next();
    return rows;
  }
  std::size_t Pick(std::size_t count) {
    // Both ends are included, hence count - 1. The count must be at least 1, since 0 - 1 wraps to
    // the largest size_t; callers with a possibly empty range add 1.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

 private:
  std::string Contact() {
    // The Pick calls below repeat the lengths of these tables as plain numbers, so a changed table
    // needs its number changed too. Repeated entries are weights: CW and PH come 2 times in 5
    // each, RY once.
    static const char* kCalls[] = {"YO8AAA", "YO8BBB", "yo8bbb", "YO2CCC",
                                   "DL1ABC", "YO4DDD", "YO9EEE"};
    static const char* kCounties[] = {"BC", "bc", "TM", "NT", "GL",
                                      "DB", "YU", "DL", "",   "BR"};
    static const char* kModes[] = {"CW", "PH", "CW", "PH", "RY"};
    static const char* kBands[] = {"3500", "3500", "7000", "1800"};
    static const char* kHours[] = {"03", "04", "05", "14", "15",
                                   "15", "16", "16", "17", "19"};
    Qso qso;
    // Half of them in the first minutes of the hour, where duplicates and
    // the gap between modes meet.
    const std::string hour = kHours[Pick(10)];
    // Minutes 0 to 9 come from both branches, so their share is 1/2 + 1/2 x 10/60 = 7/12.
    const std::size_t minute = Pick(2) ? Pick(10) : Pick(60);
    qso.time = hour + (minute < 10 ? "0" : "") + std::to_string(minute);
    qso.mode = kModes[Pick(5)];
    qso.call = kCalls[Pick(7)];
    qso.county = kCounties[Pick(10)];
    qso.band = kBands[Pick(4)];
    qso.sent = Pick(4) ? "NT" : "BC";
    qso.date = Pick(10) ? kDay : "2024-05-12";
    return Row(qso);
  }

  // Rows, positions and kinds of change all draw from this one engine, so one draw more or less
  // anywhere alters everything after it.
  std::mt19937 random_;
};

ContestRules PropertyDefinition(const std::string& name) {
  if (name == "per_band") {
    return Definition("Domeniu=banda_mod",
                      "Domeniu=banda\nJudetPropriu=din_oficiu\n"
                      "StatiiJudet=BC\nStatiiJudetSiJudetul=nu\n"
                      "PrefixeStraine=da",
                      "puncte_ori_multiplicatori");
  }
  if (name == "own_county_not_counted") {
    return Definition("Domeniu=mod_etapa\nPauzaMinute=3",
                      "Domeniu=etapa\nJudetPropriu=nu\nPrefixeStraine=da",
                      "puncte_ori_etape");
  }
  // Any other name is taken for the file name of a shipped definition.
  return LoadShippedRules(name);
}

class KeptUpScoreTest : public ::testing::TestWithParam<std::string> {};

// After every change of the log the score kept up answers as one built
// afresh from the rows as they stand.
TEST_P(KeptUpScoreTest, AnswersAsAFreshRescore) {
  const ContestRules rules = PropertyDefinition(GetParam());
  RandomRows random(20240511);
  std::vector<std::string> typed_rows;
  for (int i = 0; i < 40; ++i) {
    std::string row = random.Next();
    // Junk is dropped here, so at most 40 rows remain. They stay the same for the whole run and
    // are put to both scores after each change compared.
    if (ReadContestContact(row)) typed_rows.push_back(std::move(row));
  }
  ContactLog log;
  ContestScore kept(rules);
  // Registered while the log is empty, kept learns of rows only through the log's changes, while
  // each fresh score gets them in one Reset.
  log.Register(kept);
  auto expect_fresh = [&](const std::string& step) {
    ContestScore fresh(rules);
    fresh.Reset(log.rows());
    // A failed ASSERT leaves only this lambda, so the loops check HasFatalFailure() themselves to
    // stop at the first difference.
    ASSERT_EQ(Answers(kept, typed_rows), Answers(fresh, typed_rows))
        << step << " at " << log.size() << " rows";
  };
  for (int step = 0; step < 600; ++step) {
    const std::size_t size = log.size();
    // first may equal size, which leaves room 0 and makes the change an insertion at the end. The
    // counts below are capped by room to stay inside the log: with size 5 and first 3, at most 2
    // rows are replaced.
    const std::size_t first = random.Pick(size + 1);
    const std::size_t room = size - first;
    switch (random.Pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3:
        log.Append(random.Next());
        expect_fresh("append");
        break;
      case 4:
      case 5: {
        const std::size_t count =
            random.Pick(std::min<std::size_t>(room, 3) + 1);
        std::vector<std::string> rows(count);
        for (auto& row : rows) row = random.Next();
        log.ReplaceRange(first, count, std::move(rows));
        expect_fresh("in place");
        break;
      }
      case 6:
        // Takes out 0 to 2 rows and puts in 0 to 4, so the log changes by -2 to +4 rows and the
        // rows below may move.
        log.ReplaceRange(first, random.Pick(std::min<std::size_t>(room, 2) + 1),
                         random.Several(4));
        expect_fresh("growing or shrinking");
        break;
      case 7:
        log.ReplaceRange(first, random.Pick(std::min<std::size_t>(room, 4) + 1),
                         {});
        expect_fresh("removal");
        break;
      case 8:
        log.ReplaceRange(first, 0, random.Several(3));
        expect_fresh("insertion");
        break;
      case 9:
        // One step in 80 on average replaces the whole log, about 7 in 600, so it has time to grow
        // in between. The other draws of this case change nothing and need no comparison.
        if (random.Pick(8) == 0) {
          log.ReplaceAll(random.Several(60));
          expect_fresh("replace all");
        }
        break;
    }
    if (HasFatalFailure()) return;
  }
  // Rows put again and again at one place use up the room between their
  // neighbours' places in the log. They are contacts of one station in one
  // minute, so only their order in the log tells which one scores.
  std::vector<std::string> rows(20);
  for (auto& row : rows) row = random.Next();
  log.ReplaceAll(std::move(rows));
  static const char* kCounties[] = {"BC", "TM", "NT", "GL", "DB", "BR"};
  for (int i = 0; i < 80; ++i) {
    if (i % 5 == 4) {
      // Four insertions of two rows come before each removal, so the log has at least 28 rows here
      // and places 5 to 7 exist. The loop ends with 20 + 64 x 2 - 16 = 132 rows.
      log.ReplaceRange(5 + random.Pick(3), 1, {});
    } else {
      // The county differs from one insertion to the next, so the missing counties can show which
      // of the rival rows scores.
      const Qso qso{"1510", i % 2 ? "CW" : "PH", "YO8AAA", kCounties[i % 6]};
      const std::string row = Row(qso);
      // The same contact at 04:10 falls in the first stage of cupa_dambovitei.ini, while 15:10
      // falls in that of the definitions starting at 15:00.
      const std::string early_row =
          Row({"0410", qso.mode, qso.call, qso.county});
      // Both rows go in above those put here before, so the newest becomes the first in the log
      // among contacts of its minute and may take over the score.
      log.ReplaceRange(5, 0, {row, early_row});
    }
    expect_fresh("insertion at one place");
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Definitions, KeptUpScoreTest,
                         ::testing::Values("cupa_moldovei.ini",
                                           "cupa_dambovitei.ini",
                                           "dunarea_de_jos.ini", "cn_rtty.ini",
                                           "per_band",
                                           "own_county_not_counted"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // GoogleTest allows only letters, digits and underscores in a
                           // parameter's name, so "cn_rtty.ini" becomes "cn_rtty_ini".
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace tavro
