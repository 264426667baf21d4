// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contact_rate.h"

#include <gtest/gtest.h>

#include "lifecycle/main_window_state.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;

// A log line of 9 March 2024 (or `date`) at `hour_minute`.
std::string Row(const std::string& hour_minute,
                const std::string& date = "2024-03-09") {
  // The time and date go in unchecked, which lets the tests build rows with impossible values.
  // Those of the usual width leave all later columns in place.
  return "3500 PH " + date + " " + hour_minute +
         " YO8TST        59  001 BC YO9XYZ        59  123 AB ";
}

TEST(ContactRateTest, ContactMinuteReadsOnlyLogLines) {
  const auto midnight = ContactMinute(Row("0000"));
  ASSERT_TRUE(midnight);
  // Minutes are counted so that each day starts at a multiple of 1440; which day is number zero is
  // left open.
  EXPECT_EQ(*midnight % (24 * 60), 0);
  EXPECT_EQ(*ContactMinute(Row("2359")) - *midnight, 23 * 60 + 59);
  // Across the end of a month and of a leap February.
  EXPECT_EQ(*ContactMinute(Row("0000", "2024-03-01")) -
                *ContactMinute(Row("0000", "2024-02-28")),
            2 * 24 * 60);
  EXPECT_EQ(*ContactMinute(Row("0000", "2025-01-01")) -
                *ContactMinute(Row("0000", "2024-12-31")),
            24 * 60);
  // The first two rows are too short, the second ending after the hour. The others are long enough
  // but hold hour 24, minute 60, a blank within the minutes, month 13, day 0, a date in another
  // form, or nothing but blanks.
  for (const std::string& row :
       {std::string(), std::string("3500 PH 2024-03-09 14"), Row("2400"),
        Row("1460"), Row("14 5"), Row("1405", "2024-13-09"),
        Row("1405", "2024-03-00"), Row("1405", "2024/03/09"),
        Row("1405", "24-03-2009"), std::string(80, ' ')}) {
    EXPECT_FALSE(ContactMinute(row)) << '"' << row << '"';
  }
}

TEST(ContactRateTest, RateFromTheNewestContacts) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    // Counted back from the newest contact, not from the clock: with 1400 the newest, 1301 is in
    // and 1300 is out.
    int in_last_hour;
    int newest_count;
    // The gaps between the newest contacts, at most ten of them, scaled to an hour. Contacts at
    // 2340, 2350 and 0005 have 2 gaps in 25 minutes, 4.8, rounded to 5. Two in the same minute
    // count as one minute apart, giving 60, and fewer than two give no rate.
    std::optional<int> per_hour;
  } cases[] = {
      {"no rows", {}, 0, 0, std::nullopt},
      {"only rows that are not log lines",
       {"", "note", "       "},
       0,
       0,
       std::nullopt},
      {"one contact", {Row("1405")}, 1, 1, std::nullopt},
      {"two a quarter hour apart", {Row("1400"), Row("1415")}, 2, 2, 4},
      {"two in one minute", {Row("1400"), Row("1400")}, 2, 2, 60},
      {"the 60 minutes end at the newest, the one an hour before is out",
       {Row("1300"), Row("1301"), "not a log line", Row("1400")},
       2,
       3,
       2},
      {"rows out of order, the newest on another day",
       {Row("0005", "2024-03-10"), Row("2350"), Row("2340")},
       3,
       3,
       5},
      {"the rate over the ten newest of twelve, one a minute",
       {Row("1000"), Row("1001"), Row("1002"), Row("1003"), Row("1004"),
        Row("1005"), Row("1006"), Row("1007"), Row("1008"), Row("1009"),
        Row("1010"), Row("0900")},
       11,
       10,
       60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Measured whole, and kept up as the rows come one by one.
    ContactLog log;
    // Registered while the log is still empty, so each row reaches the meter as a change of its
    // own.
    ContactRateMeter meter;
    log.Register(meter);
    for (const auto& row : c.rows) log.Append(row);
    // A row changed and changed back, as a hand edit of one row does.
    if (!c.rows.empty()) {
      // The 2030 row becomes the newest by years and leaves the others outside its hour. Changing
      // it back makes the meter give up its newest contact and find the earlier one again.
      log.ReplaceRange(0, 1, {Row("0000", "2030-01-01")});
      log.ReplaceRange(0, 1, {c.rows.front()});
    }
    for (const ContactRate& rate : {MeasureContactRate(c.rows), meter.Rate()}) {
      EXPECT_EQ(rate.in_last_hour, c.in_last_hour);
      EXPECT_EQ(rate.newest_count, c.newest_count);
      EXPECT_EQ(rate.per_hour, c.per_hour);
    }
  }
}

TEST(ContactRateTest, RateLineFollowsEveryChangeOfTheRows) {
  TestFolder folder;
  auto state = StartProgram(folder);
  EXPECT_EQ(state->book().status().rate_line(), "Rata: -, 0 in 60 min");
  state->form().contact().fields.frequency = "3500";
  for (const char* minute : {"00", "06", "12"}) {
    state->form().contact().fields.call = "YO9XYZ";
    state->form().contact().fields.minute = minute;
    testing::LogAsItIs(*state);
  }
  // Contacts at minutes 00, 06 and 12 make 2 gaps in 12 minutes, which is 10 an hour.
  EXPECT_EQ(state->book().status().rate_line(),
            "Rata: 10/ora (ultimele 3), 3 in 60 min");
  EXPECT_EQ(state->book().status().total_line(), "  Total qso: 3");

  // A hand edit of the rows: one row is no log line any more.
  std::vector<std::string> rows(state->book().log().rows().begin(),
                                state->book().log().rows().end());
  rows[2] = "edited";
  state->book().log().ReplaceAll(rows);
  // Minutes 00 and 06 remain, 1 gap in 6 minutes, so the rate is still 10 and only the counts show
  // that the line was worked out again.
  EXPECT_EQ(state->book().status().rate_line(),
            "Rata: 10/ora (ultimele 2), 2 in 60 min");
  state->log_commands().NewLogDontSaveClick();
  EXPECT_EQ(state->book().status().rate_line(), "Rata: -, 0 in 60 min");
}

}  // namespace
}  // namespace tavro
