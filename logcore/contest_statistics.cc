// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contest_statistics.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "logcore/band_table.h"
#include "logcore/columns.h"
#include "logcore/contact_rate.h"
#include "logcore/county_codes.h"
#include "logcore/log_duplicates.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// Sorts the contacts of a log into periods and builds the table, the chart counts and the chart
// text from them. With a score the periods are the stages plus one for the contacts outside them;
// without one they are clock hours. A single pass over the rows fills the periods and the list of
// minutes. The table lines then come from the periods, and the ten-minute counts and stage counts
// from the minutes, so a row skipped in that pass is missing from all of them.
constexpr std::int64_t kBucketMinutes = 10;
// A week of buckets, 1008, bounds the chart's size when one contact carries a date far from the
// others.
constexpr std::size_t kMostBuckets = 7 * kMinutesPerDay / kBucketMinutes;

// Years run from 1 March here, which puts the leap day last. Day 19854 shifts to 739322: era 5,
// day 8837 of it, year 24, day 71 of that year, so 2024-05-11.
std::string DayText(std::int64_t day) {
  // Civil date from days since 1970-01-01.
  day += 719468;
  // Division truncates towards zero, so negative days are moved down first: -1 belongs to era -1,
  // not 0.
  const std::int64_t era = (day >= 0 ? day : day - 146096) / 146097;
  const std::int64_t doe = day - era * 146097;
  const std::int64_t yoe =
      (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month 0 is March and 11 is February; five months from March hold 153 days.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return std::to_string(y) + "-" + PadZeroLeft(std::to_string(m), 2) + "-" +
         PadZeroLeft(std::to_string(d), 2);
}

// What one period gathers: per mode and band, and in all.
struct Period {
  std::string name;
  // Keyed by mode, then band, which is also the order of the table's lines.
  std::map<std::pair<std::string, std::string>, StatisticsLine> by_mode;
  StatisticsLine total;
  std::set<std::string> counties;
};

}  // namespace

ContestStatistics ComputeStatistics(const LogRows& rows,
                                    const ContestScore* score) {
  const ContestRules* rules = score ? &score->rules() : nullptr;
  // Indexed like `rows`, so skipped rows must still advance `i`.
  const std::vector<std::optional<std::size_t>> duplicates = FindDuplicates(
      rows, rules, score && score->entrant() == Entrant::kListening);
  ContestStatistics statistics;

  // Periods in order of time: the stages then "outside", or clock hours.
  std::map<std::int64_t, Period> periods;
  std::set<std::string> bands;
  std::vector<std::int64_t> minutes;
  std::optional<std::int64_t> contest_day;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LogLine contact = ReadLogLine(rows[i]);
    // The rows the score counts as contacts.
    if (!contact.minute || !FindBand(contact.frequency) ||
        contact.mode.empty() || contact.call.empty()) {
      continue;
    }
    const std::int64_t minute = *contact.minute;
    minutes.push_back(minute);
    bands.emplace(contact.frequency);
    std::int64_t order = 0;
    std::string name;
    if (rules) {
      if (const auto stage = StageOf(*rules, minute)) {
        order = std::int64_t(*stage);
        name = "Etapa " + std::to_string(*stage + 1);
        if (!contest_day) contest_day = minute / kMinutesPerDay;
      } else {
        // One past the last stage index, so the map puts this period after the stages.
        order = std::int64_t(rules->stages.size());
        name = "In afara etapelor";
      }
    } else {
      // Hours are counted from 1970, which keeps 15:00 on two days apart.
      order = minute / 60;
      name = DayText(minute / kMinutesPerDay) + " " +
             PadZeroLeft(std::to_string(minute / 60 % 24), 2);
    }
    // Created by its first contact: a stage without contacts gets no table lines.
    Period& period = periods[order];
    period.name = name;
    StatisticsLine& line = period.by_mode[{std::string(contact.mode),
                                           std::string(contact.frequency)}];
    const bool duplicate = duplicates[i].has_value();
    (duplicate ? line.duplicates : line.contacts) += 1;
    (duplicate ? period.total.duplicates : period.total.contacts) += 1;
    // A duplicate is counted above but earns neither points nor a county.
    if (!rules || duplicate) {
      if (!duplicate && IsCountyCode(contact.county_received)) {
        period.counties.emplace(contact.county_received);
      }
      continue;
    }
    if (order < std::int64_t(rules->stages.size())) {
      const auto points =
          QsoPoints(*rules, contact.mode, contact.county_received);
      line.points = line.points.value_or(0) + points.value_or(0);
    }
  }

  const bool several_bands = bands.size() > 1;
  for (auto& [order, period] : periods) {
    for (auto& [mode_band, line] : period.by_mode) {
      line.period = period.name;
      line.mode = mode_band.first;
      if (several_bands) line.band = mode_band.second;
      const bool in_stage = rules && order < std::int64_t(rules->stages.size());
      // A stage line holding only duplicates shows 0 points; lines outside the stages keep none.
      if (in_stage && !line.points) line.points = 0;
      statistics.lines.push_back(line);
    }
    StatisticsLine total = period.total;
    total.period = period.name;
    total.total = true;
    if (!rules) {
      total.multipliers = int(period.counties.size());
    } else if (order < std::int64_t(rules->stages.size())) {
      // Points and multipliers come from the score and are not summed from the lines.
      const StageScore& stage = score->stage_score(std::size_t(order));
      total.points = stage.points;
      if (rules->multipliers.scope != MultiplierScope::kNone) {
        total.multipliers = stage.multipliers;
      }
    }
    statistics.lines.push_back(total);
  }

  if (!minutes.empty()) {
    const auto [first, last] =
        std::minmax_element(minutes.begin(), minutes.end());
    statistics.chart_start = *first / kBucketMinutes * kBucketMinutes;
    // First contact at minute 907 and last at 931 give a start of 900 and 31 / 10 + 1 = 4 buckets.
    const std::size_t buckets = std::min<std::size_t>(
        std::size_t((*last - statistics.chart_start) / kBucketMinutes) + 1,
        kMostBuckets);
    statistics.per_ten_minutes.assign(buckets, 0);
    for (const std::int64_t minute : minutes) {
      const std::size_t bucket =
          std::size_t((minute - statistics.chart_start) / kBucketMinutes);
      // Contacts beyond the last bucket are left out of this chart only.
      if (bucket < buckets) ++statistics.per_ten_minutes[bucket];
    }
  }
  // Without a contact inside a stage this list stays empty, and the text below falls back to the
  // periods.
  if (rules && contest_day) {
    // Undated stages are times of the day the contest was worked on.
    const std::int64_t base = rules->dated ? 0 : *contest_day * kMinutesPerDay;
    for (std::size_t s = 0; s < rules->stages.size(); ++s) {
      ChartStage stage{"Etapa " + std::to_string(s + 1),
                       base + rules->stages[s].start,
                       base + rules->stages[s].end, 0};
      for (const std::int64_t minute : minutes) {
        // The end is exclusive, so a contact on the boundary counts for the stage that starts
        // there.
        if (minute >= stage.start && minute < stage.end) ++stage.contacts;
      }
      statistics.stages.push_back(stage);
    }
  }
  // The chart in words: the stages' contacts, or each period's.
  std::string text;
  auto say = [&text](const std::string& name, int contacts) {
    if (!text.empty()) text += "; ";
    text += name + ": " + std::to_string(contacts) + " QSO";
  };
  if (!statistics.stages.empty()) {
    for (const ChartStage& stage : statistics.stages) {
      say(stage.name, stage.contacts);
    }
  } else {
    for (const auto& [order, period] : periods) {
      // Duplicates are added because the ten-minute counts include them too.
      say(period.name, period.total.contacts + period.total.duplicates);
    }
  }
  statistics.chart_text = text.empty() ? "Niciun QSO" : text;
  return statistics;
}

}  // namespace tavro
