// SPDX-License-Identifier: GPL-3.0-or-later
// The log check of a 10,000-row log, made again after each contact while
// its window is open, against the plainest duplicate check of the same
// rows: one set of call-and-hour keys.

#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "bench/bench_folder.h"
#include "logcore/columns.h"
#include "logcore/contest_rules.h"
#include "logcore/log_check.h"
#include "logcore/log_rows.h"

namespace tavro::bench {
namespace {

constexpr int kRows = 10'000;

// Argument: 1 under the definition, 0 by the program's own rules.
void BM_LogCheck(benchmark::State& run) {
  BenchFolder folder(kRows, 0);
  const LogRows rows(folder.rows());
  const ContestRules rules = ParseContestRules("banc.ini", kBenchDefinition);
  LogCheckInput input;
  if (run.range(0)) input.rules = &rules;
  input.code_sent = CodeSentRule::kSerial;
  input.header = {"YO8TST", "Ion", "SINGLE-OP", "BANC"};
  input.callbook_county = [](std::string_view) {
    return std::optional<std::string>("BC");
  };
  std::size_t findings = 0;
  for (auto _ : run) {
    findings = CheckLog(rows, input).size();
    benchmark::DoNotOptimize(findings);
  }
  // The bench log's hours go round and its code sent stays: nearly every
  // row is found twice, the worst a log can cost.
  run.counters["findings"] = double(findings);
}
BENCHMARK(BM_LogCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LogCheckFloor(benchmark::State& run) {
  BenchFolder folder(kRows, 0);
  const LogRows rows(folder.rows());
  for (auto _ : run) {
    std::set<std::string> keys;
    std::size_t repeated = 0;
    for (const std::string_view row : rows) {
      std::string key(Trimmed(TakeColumns(row, 50, 14)));
      key += TakeColumns(row, 9, 13);  // the date and the hour
      repeated += keys.insert(std::move(key)).second ? 0 : 1;
    }
    benchmark::DoNotOptimize(repeated);
  }
}
BENCHMARK(BM_LogCheckFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro::bench
