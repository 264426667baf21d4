// SPDX-License-Identifier: GPL-3.0-or-later
// The contest score's costs: a keystroke in the Call field with a
// definition chosen against the same keystroke without one, a contact
// added to the score at any size of the log, and a full rescore.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "lifecycle/main_window_state.h"
#include "logcore/contact_log.h"
#include "logcore/contest_score.h"
#include "platform/text_file.h"
#include "tests/background_work.h"

namespace tavro::bench {
namespace {

ContestRules Rules() { return ParseContestRules("banc.ini", kBenchDefinition); }

UtcTime FixedTime() { return UtcTime{2024, 3, 9, 14, 5, 0}; }

// Argument: 1 with the definition chosen, 0 without.
void BM_ContestKeystroke(benchmark::State& run) {
  BenchFolder folder(10'000, 0);
  if (run.range(0)) ChooseBenchDefinition(folder);
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  testing::TakeBackgroundWork(state);
  state.form().DateChosen(2024, 3, 9);
  state.form().contact().fields.county_received = "CJ";
  for (auto _ : run) {
    state.form().contact().fields.call = kEarlyCall;
    state.form().call_check().CallEdited();
    state.form().call_check().CallKeyReleased();
    benchmark::DoNotOptimize(state.form().call_check().call_colour());
  }
  if (run.range(0) && state.book().contest().file_name().empty()) {
    run.SkipWithError("the definition was not taken");
  }
}
BENCHMARK(BM_ContestKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A contact appended to a log of 1,000, 100,000 and 1,000,000 rows, with
// the score following it, beside the same append with nothing following.
// The contact is taken back, untimed, after each: the log stays at its
// size however many times the contact is measured.
void BM_ScoreFollowsAContact(benchmark::State& run) {
  const BenchFolder folder(int(run.range(0)), 0);
  ContactLog log;
  std::optional<ContestScore> score;
  if (run.range(1)) {
    score.emplace(Rules());
    log.Register(*score);
  }
  log.ReplaceAll(folder.rows());
  // A station of its own each time, as a contest's contacts mostly are.
  std::string row = folder.rows()[7];
  int next = 0;
  for (auto _ : run) {
    const std::string number = std::to_string(next++ % 1'000'000);
    row.replace(52, number.size(), number);
    log.Append(row);
    run.PauseTiming();
    log.ReplaceRange(log.size() - 1, 1, {});
    run.ResumeTiming();
  }
  run.counters["rows"] = double(log.size());
}
BENCHMARK(BM_ScoreFollowsAContact)
    ->ArgsProduct({{1'000, 100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A full rescore of a 10,000-row log, beside its floor: every row read
// into its contact, nothing scored.
void BM_Rescore(benchmark::State& run) {
  const BenchFolder folder(10'000, 0);
  ContestScore score(Rules());
  const LogRows rows(folder.rows());
  for (auto _ : run) {
    score.Reset(rows);
    benchmark::DoNotOptimize(score.TotalScore());
  }
}
BENCHMARK(BM_Rescore)->Unit(benchmark::kMillisecond);

void BM_FloorReadEveryContact(benchmark::State& run) {
  const BenchFolder folder(10'000, 0);
  for (auto _ : run) {
    std::int64_t minutes = 0;
    for (const std::string& row : folder.rows()) {
      if (const auto contact = ReadContestContact(row)) {
        minutes += contact->minute;
      }
    }
    benchmark::DoNotOptimize(minutes);
  }
}
BENCHMARK(BM_FloorReadEveryContact)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro::bench
