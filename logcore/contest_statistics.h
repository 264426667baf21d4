// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CONTEST_STATISTICS_H_
#define TAVRO_LOGCORE_CONTEST_STATISTICS_H_

// The contest at a glance: contacts, points and multipliers per stage and
// mode, and the contacts of every ten minutes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logcore/contest_rules.h"
#include "logcore/contest_score.h"
#include "logcore/log_rows.h"

namespace tavro {

// One line of the table. Without a definition the periods are the clock
// hours and there are no points.
struct StatisticsLine {
  std::string period;  // "Etapa 1", "In afara etapelor", "2024-05-11 15"
  std::string mode;    // empty on a period's total line
  std::string band;    // empty when the log has one band, and on totals
  int contacts = 0;    // valid contacts: duplicates left out
  int duplicates = 0;
  std::optional<std::int64_t> points;
  // On a period's total line: its multipliers (the counties worked, of the
  // 42, without a definition).
  std::optional<int> multipliers;
  bool total = false;
};

// A stage on the chart: its span in minutes as ContactMinute counts them,
// and its contacts logged (duplicates included).
struct ChartStage {
  std::string name;
  std::int64_t start = 0;
  std::int64_t end = 0;
  int contacts = 0;
};

struct ContestStatistics {
  std::vector<StatisticsLine> lines;
  // Contacts logged in each ten minutes from `chart_start`, duplicates
  // included; at most a week of them.
  std::int64_t chart_start = 0;
  std::vector<int> per_ten_minutes;
  std::vector<ChartStage> stages;
  // "Etapa 1: 12 QSO; Etapa 2: 9 QSO", or per hour without a definition:
  // what the chart shows, in words.
  std::string chart_text;
};

// The statistics of the rows under the definition whose score is given, or
// by the clock hour without one.
ContestStatistics ComputeStatistics(const LogRows& rows,
                                    const ContestScore* score);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_STATISTICS_H_
