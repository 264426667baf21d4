// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/contest_statistics.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/contest_fixtures.h"

namespace tavro {
namespace {

using testing::Definition;
using testing::Qso;
using testing::Row;

// What a line of the table says, in one text to compare.
std::string Said(const StatisticsLine& line) {
  // Reads as period, mode, band, contacts+duplicates, points, multipliers: "Etapa
  // 1|CW|3500|2+1|8|-" is two contacts and one duplicate for 8 points, with no multiplier figure.
  std::string text = line.period + (line.total ? " total" : "") + "|" +
                     line.mode + "|" + line.band + "|" +
                     std::to_string(line.contacts) + "+" +
                     std::to_string(line.duplicates) + "|";
  // An absent value becomes "-", so it can't pass for a real 0.
  text += line.points ? std::to_string(*line.points) : "-";
  text += "|";
  text += line.multipliers ? std::to_string(*line.multipliers) : "-";
  return text;
}

// Keeps the order of the lines, so comparing the result checks their order too.
std::vector<std::string> Said(const ContestStatistics& statistics) {
  std::vector<std::string> lines;
  for (const auto& line : statistics.lines) lines.push_back(Said(line));
  return lines;
}

// Both tests that log these rows depend on their exact times, modes and counties. Rows without a
// fifth value are expected on band 3500.
const std::vector<Qso> kContest = {
    {"1500", "CW", "YO8AAA", "BC"},
    {"1503", "PH", "YO8BBB", "AB"},
    {"1504", "CW", "YO8AAA", "BC"},  // a duplicate in the stage
    {"1512", "PH", "YO8AAA", "BC"},  // the other mode, apart enough
    {"1559", "CW", "YO8CCC", "NT"},
    {"1600", "CW", "YO8AAA", "BC"},
    {"1601", "PH", "YO8DDD", "TM", "7000"},
    {"1700", "CW", "YO8EEE", "BC"},  // after the last stage
};

TEST(ContestStatisticsTest, CountsPerStageModeAndBandAsTheScoreDoes) {
  testing::ScoredLog log(Definition("Domeniu=mod_etapa\nPauzaMinute=5",
                                    "Domeniu=etapa", "suma_produselor"));
  log.Log(kContest);
  const ContestStatistics statistics =
      ComputeStatistics(log.log().rows(), &log.score());
  // Stage 1 has counties BC, AB and NT, hence 3 multipliers for 4 contacts; the duplicate adds no
  // points. The 17:00 contact falls exactly on the end of stage 2 and is already outside it,
  // without points or multipliers.
  const std::vector<std::string> expected = {
      "Etapa 1|CW|3500|2+1|8|-",           "Etapa 1|PH|3500|2+0|4|-",
      "Etapa 1 total|||4+1|12|3",          "Etapa 2|CW|3500|1+0|4|-",
      "Etapa 2|PH|7000|1+0|2|-",           "Etapa 2 total|||2+0|6|2",
      "In afara etapelor|CW|3500|1+0|-|-", "In afara etapelor total|||1+0|-|-",
  };
  EXPECT_EQ(Said(statistics), expected);
  // The stages' lines add up to what the score counts.
  for (std::size_t stage = 0; stage < 2; ++stage) {
    // Each stage gives a CW, a PH and a total line here, so the totals sit at indexes 2 and 5.
    EXPECT_EQ(statistics.lines[stage * 3 + 2].contacts,
              log.score().stage_score(stage).qsos);
  }
  // Ten-minute bars from 15:00 to 17:00, every row counted once.
  const std::vector<int> bars = {3, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(statistics.per_ten_minutes, bars);
  EXPECT_EQ(statistics.chart_start, testing::At("1500"));
  // Stops the test here on a wrong size, since the next lines index the second stage.
  ASSERT_EQ(statistics.stages.size(), 2u);
  EXPECT_EQ(statistics.stages[1].start, testing::At("1600"));
  EXPECT_EQ(statistics.stages[1].end, testing::At("1700"));
  // Duplicates count in this text (4+1 gives 5), but the contact outside the stages doesn't
  // appear.
  EXPECT_EQ(statistics.chart_text, "Etapa 1: 5 QSO; Etapa 2: 2 QSO");
  EXPECT_EQ(std::accumulate(bars.begin(), bars.end(), 0), int(kContest.size()));
}

TEST(ContestStatisticsTest, WithoutDefinitionCountsClockHoursAndCounties) {
  LogRows rows;
  for (const Qso& qso : kContest) rows.push_back(Row(qso));
  // A row that can't be read as a contact adds nothing: the hours below still sum to 5+2+1, the
  // eight real rows.
  rows.push_back("not a contact");
  const ContestStatistics statistics = ComputeStatistics(rows, nullptr);
  // Here the 15:12 PH contact is a duplicate of the 15:00 CW one, despite the other mode. YO8AAA
  // counts anew at 16:00 and 17:00, as each clock hour starts afresh. Without a score there are no
  // points, yet counties are still counted.
  const std::vector<std::string> expected = {
      "2024-05-11 15|CW|3500|2+1|-|-", "2024-05-11 15|PH|3500|1+1|-|-",
      "2024-05-11 15 total|||3+2|-|3", "2024-05-11 16|CW|3500|1+0|-|-",
      "2024-05-11 16|PH|7000|1+0|-|-", "2024-05-11 16 total|||2+0|-|2",
      "2024-05-11 17|CW|3500|1+0|-|-", "2024-05-11 17 total|||1+0|-|1",
  };
  EXPECT_EQ(Said(statistics), expected);
  EXPECT_TRUE(statistics.stages.empty());
  EXPECT_EQ(statistics.chart_text,
            "2024-05-11 15: 5 QSO; 2024-05-11 16: 2 QSO; 2024-05-11 17: 1 QSO");
}

TEST(ContestStatisticsTest, EmptyLogHasNoBars) {
  const ContestStatistics statistics = ComputeStatistics(LogRows(), nullptr);
  EXPECT_TRUE(statistics.lines.empty());
  EXPECT_TRUE(statistics.per_ten_minutes.empty());
  // An empty log still gets a chart text, not an empty string.
  EXPECT_EQ(statistics.chart_text, "Niciun QSO");
}

}  // namespace
}  // namespace tavro
