// SPDX-License-Identifier: GPL-3.0-or-later
// A keystroke in the Call field and the first look-up of a callbook, each
// beside a floor that does the same work by the
// plainest means, in the same run.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "bench/bench_folder.h"
#include "lifecycle/main_window_state.h"
#include "platform/text_file.h"
#include "tests/background_work.h"

namespace tavro::bench {
namespace {

using testing::TakeBackgroundWork;

constexpr int kLogRows = 10'000;
constexpr int kCallbookLines = 100'000;

UtcTime FixedTime() { return UtcTime{2024, 3, 9, 14, 5, 0}; }

// One folder per size for the whole process: writing a million rows and
// waiting for the file times to be trusted is done once, not per run.
const BenchFolder& SharedFolder(int log_rows, int callbook_lines) {
  static std::map<std::pair<int, int>, std::unique_ptr<BenchFolder>> folders;
  auto& folder = folders[{log_rows, callbook_lines}];
  if (!folder) {
    folder = std::make_unique<BenchFolder>(log_rows, callbook_lines);
    folder->AwaitTrustedFileTimes();
  }
  return *folder;
}

// Whether the callbook would be read again at every keystroke; a steady
// benchmark refuses to run then, since it would measure that instead.
bool CallbookIsYoung(const std::string& path) {
  const auto stamp = StampFile(path);
  if (!stamp) return false;
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count();
  return now - std::max(stamp->modified_ns, stamp->changed_ns) < 3'200'000'000;
}

void TypeCall(MainWindowState& state, const char* call) {
  state.form().contact().fields.call = call;
  state.form().call_check().CallEdited();
  state.form().call_check().CallKeyReleased();
  benchmark::DoNotOptimize(state.form().call_check().previous_contact());
}

// Waits, untimed, for the read a keystroke started; how long it took.
double AwaitCallbookRead(MainWindowState& state,
                         std::chrono::steady_clock::time_point started) {
  while (state.form().call_check().callbook().reading() &&
         !state.form().call_check().callbook().read_finished()) {
    std::this_thread::yield();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       started)
      .count();
}

// Arguments: log rows, callbook lines, and 1 for a call found in both
// (early in the log), 0 for a call found in neither.
const char* CallOf(const benchmark::State& run) {
  return run.range(2) ? kEarlyCall : "YO0NONE";
}

void KeystrokeArguments(benchmark::internal::Benchmark* b) {
  b->Args({kLogRows, kCallbookLines, 1})->Args({kLogRows, kCallbookLines, 0});
  for (int rows : {1'000, 100'000, 1'000'000}) {
    b->Args({rows, kCallbookLines, 1});
  }
  for (int lines : {10'000, 1'000'000}) b->Args({kLogRows, lines, 1});
  b->Unit(benchmark::kMicrosecond);
}

// The steady keystroke: the callbook parsed and its file old enough to be
// trusted, so each keystroke costs a stat, the look-ups and the copies.
void BM_Keystroke(benchmark::State& run) {
  const BenchFolder& folder =
      SharedFolder(int(run.range(0)), int(run.range(1)));
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  state.form().contact().fields.county_sent = "NT";
  if (CallbookIsYoung(folder / "_Index.txt")) {
    run.SkipWithError("the callbook is young: it would be read every time");
    return;
  }
  TakeBackgroundWork(state);
  for (auto _ : run) TypeCall(state, CallOf(run));
}
BENCHMARK(BM_Keystroke)->Apply(KeystrokeArguments);

// The first keystroke after a key typed in the log pane changed a row in
// place: the previous-contact index follows the row, and the log's calls
// are copied for their index on the worker (untimed, waited for before the
// next edit).
void BM_KeystrokeAfterPaneEdit(benchmark::State& run) {
  const BenchFolder& folder = SharedFolder(int(run.range(0)), kCallbookLines);
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  state.form().contact().fields.county_sent = "NT";
  for (auto _ : run) {
    run.PauseTiming();
    TakeBackgroundWork(state);
    state.book().log().ReplaceRange(
        5, 1, {std::string(state.book().log().rows()[5])});
    run.ResumeTiming();
    TypeCall(state, kEarlyCall);
  }
}
// A bounded count: at a million rows each edit's index takes most of a
// second untimed.
BENCHMARK(BM_KeystrokeAfterPaneEdit)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The floor of a keystroke: the stat of the callbook, one look-up in a hash
// table of each kind the keystroke asks (callbook lines, duplicate keys,
// the last row of each call), and the row copied for showing.
void BM_FloorKeystroke(benchmark::State& run) {
  const BenchFolder& folder =
      SharedFolder(int(run.range(0)), int(run.range(1)));
  const std::string callbook = folder / "_Index.txt";
  struct Line {
    std::string county;
    std::string information;
  };
  std::unordered_map<std::string, Line> lines;
  for (const auto& line : SplitLines(ReadFileBytes(callbook))) {
    lines.try_emplace(line.substr(0, 9),
                      Line{line.substr(10, 2), line.substr(13, 20)});
  }
  std::unordered_set<std::string> duplicate_keys;
  std::unordered_map<std::string, std::size_t> last_row;
  const auto& rows = folder.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string call = rows[i].substr(49, 9);
    while (!call.empty() && call.back() == ' ') call.pop_back();
    duplicate_keys.insert(call + rows[i].substr(19, 2));
    last_row[call] = i;
  }
  const std::string call = CallOf(run);
  const std::string padded = call + std::string(9 - call.size(), ' ');
  std::string information;
  std::string previous_contact;
  for (auto _ : run) {
    struct stat info;
    benchmark::DoNotOptimize(::stat(callbook.c_str(), &info));
    const auto line = lines.find(padded);
    if (line != lines.end()) information = line->second.information;
    benchmark::DoNotOptimize(duplicate_keys.count(call + "14"));
    const auto row = last_row.find(call);
    if (row != last_row.end()) previous_contact = " " + rows[row->second];
    benchmark::DoNotOptimize(information);
    benchmark::DoNotOptimize(previous_contact);
  }
}
BENCHMARK(BM_FloorKeystroke)->Apply(KeystrokeArguments);

void CallbookArguments(benchmark::internal::Benchmark* b) {
  for (int lines : {10'000, 100'000, 1'000'000}) b->Arg(lines);
  b->Unit(benchmark::kMillisecond);
}

// The first look-up of a callbook nobody parsed ahead: the parse the
// keystroke waits for when it comes before the start-up parse is done.
void BM_FirstLookUpWithoutHeadStart(benchmark::State& run) {
  const BenchFolder& folder = SharedFolder(0, int(run.range(0)));
  for (auto _ : run) {
    run.PauseTiming();
    auto callbook = std::make_unique<Callbook>(folder / "_Index.txt");
    CallbookOutputs outputs;
    run.ResumeTiming();
    callbook->LookUp(kLastCallbookCall, true, outputs);
    benchmark::DoNotOptimize(outputs);
    run.PauseTiming();
    callbook.reset();
    run.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLookUpWithoutHeadStart)->Apply(CallbookArguments);

// The first keystroke typed the moment start-up returns, a 10,000-row log:
// the look-up answers nothing while the start-up parse runs. Untimed, the
// parse is then waited for (`ready_ms`: how long after the keystroke it was
// done) and taken as the window's poll takes it, looking the call up again
// (`taken_ms`: the time the window's thread spends on that).
void BM_FirstKeystrokeAfterStartUp(benchmark::State& run) {
  const BenchFolder& folder = SharedFolder(kLogRows, int(run.range(0)));
  double ready_s = 0;
  double taken_s = 0;
  bool looked_up = true;
  for (auto _ : run) {
    run.PauseTiming();
    auto state = std::make_unique<MainWindowState>(folder / "tavro", FixedTime);
    state->StartUp();
    state->form().contact().fields.county_sent = "NT";
    run.ResumeTiming();
    const auto typed = std::chrono::steady_clock::now();
    TypeCall(*state, kLastCallbookCall);
    run.PauseTiming();
    ready_s += AwaitCallbookRead(*state, typed);
    const auto taking = std::chrono::steady_clock::now();
    state->form().call_check().CallbookReadDone();
    taken_s +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - taking)
            .count();
    // At a million lines the call is on an earlier line too.
    looked_up = looked_up &&
                !state->form().call_check().callbook().information().empty();
    state.reset();
    run.ResumeTiming();
  }
  run.counters["ready_ms"] = 1000 * ready_s / double(run.iterations());
  run.counters["taken_ms"] = 1000 * taken_s / double(run.iterations());
  if (!looked_up) run.SkipWithError("the call was not looked up once read");
}
// A bounded count: the keystroke takes microseconds, each start-up far more.
BENCHMARK(BM_FirstKeystrokeAfterStartUp)
    ->Apply(CallbookArguments)
    ->Iterations(20);

// The callbook of `lines` lines changed before each keystroke: its first
// line, the one kEarlyCall is looked up on, alternates between two texts of
// the same size. Checks at the end that the last change was seen.
class ChangingCallbook {
 public:
  explicit ChangingCallbook(int lines)
      : folder_(SharedFolder(0, lines)),
        path_(folder_ / "_Index.txt"),
        original_(ReadFileBytes(path_)),
        changed_(original_),
        state_(folder_ / "tavro", FixedTime) {
    changed_.replace(changed_.find("Operator 0 "), 11, "Operator X ");
    state_.StartUp();
    state_.form().contact().fields.county_sent = "NT";
    TypeCall(state_, kEarlyCall);
    TakeBackgroundWork(state_);
  }
  ~ChangingCallbook() { WriteFileReplacing(path_, original_); }

  MainWindowState& state() { return state_; }
  void Change() {
    odd_ = !odd_;
    WriteFileReplacing(path_, odd_ ? changed_ : original_);
  }
  bool LastChangeSeen() {
    return state_.form().call_check().callbook().information().rfind(
               odd_ ? "Operator X" : "Operator 0", 0) == 0;
  }

 private:
  const BenchFolder& folder_;
  std::string path_;
  std::string original_;
  std::string changed_;
  MainWindowState state_;
  bool odd_ = false;
};

// A keystroke right after the callbook file changed, the time the window's
// thread spends: the look-up answers from the lines read before and starts
// reading the file on the worker. Untimed, the read is then waited for
// (`ready_ms`: how long after the keystroke the new lines were ready) and
// taken as the window's poll takes it.
void BM_KeystrokeAfterCallbookChange(benchmark::State& run) {
  ChangingCallbook callbook(int(run.range(0)));
  MainWindowState& state = callbook.state();
  double ready_s = 0;
  for (auto _ : run) {
    run.PauseTiming();
    callbook.Change();
    run.ResumeTiming();
    const auto typed = std::chrono::steady_clock::now();
    TypeCall(state, kEarlyCall);
    run.PauseTiming();
    ready_s += AwaitCallbookRead(state, typed);
    TakeBackgroundWork(state);
    run.ResumeTiming();
  }
  run.counters["ready_ms"] = 1000 * ready_s / double(run.iterations());
  if (!callbook.LastChangeSeen()) run.SkipWithError("the change was not seen");
}
// A bounded count: each change of a million lines takes a second untimed.
BENCHMARK(BM_KeystrokeAfterCallbookChange)
    ->Apply(CallbookArguments)
    ->Iterations(20);

// The window's thread taking the finished read of a changed callbook: the
// new lines swapped in, the look-up and the partial-call check run again.
void BM_CallbookReadTaken(benchmark::State& run) {
  ChangingCallbook callbook(int(run.range(0)));
  MainWindowState& state = callbook.state();
  for (auto _ : run) {
    run.PauseTiming();
    callbook.Change();
    TypeCall(state, kEarlyCall);
    AwaitCallbookRead(state, std::chrono::steady_clock::now());
    run.ResumeTiming();
    state.form().call_check().CallbookReadDone();
    run.PauseTiming();
    TakeBackgroundWork(state);
    run.ResumeTiming();
  }
  if (!callbook.LastChangeSeen()) run.SkipWithError("the change was not seen");
}
BENCHMARK(BM_CallbookReadTaken)->Apply(CallbookArguments)->Iterations(20);

// The floor of a callbook read: its bytes read in one go and their line
// ends found.
void BM_FloorReadCallbook(benchmark::State& run) {
  const BenchFolder& folder = SharedFolder(0, int(run.range(0)));
  const std::string path = folder / "_Index.txt";
  for (auto _ : run) {
    const std::string bytes = ReadFileBytes(path);
    size_t lines = 0;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_FloorReadCallbook)->Apply(CallbookArguments);

// A keystroke with the partial-call check at work: the steady path, the
// callbook's file times trusted first so that it is not read again.
void KeystrokeWithPartialCalls(benchmark::State& run, const char* call) {
  const BenchFolder& folder = SharedFolder(kLogRows, kCallbookLines);
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  TakeBackgroundWork(state);
  state.form().contact().fields.county_sent = "NT";
  state.form().contact().fields.call = call;
  state.form().call_check().CallEdited();
  for (auto _ : run) {
    state.form().contact().fields.call = call;
    state.form().call_check().CallEdited();
    state.form().call_check().CallKeyReleased();
    benchmark::DoNotOptimize(state.form().call_check().partial_calls());
  }
  run.counters["shown"] =
      double(state.form().call_check().partial_calls().size());
}

void BM_KeystrokePartialCallsCommonText(benchmark::State& run) {
  KeystrokeWithPartialCalls(run, "YO9");
}
BENCHMARK(BM_KeystrokePartialCallsCommonText)->Unit(benchmark::kMicrosecond);

void BM_KeystrokePartialCallsLastCallbookCall(benchmark::State& run) {
  KeystrokeWithPartialCalls(run, kLastCallbookCall);
}
BENCHMARK(BM_KeystrokePartialCallsLastCallbookCall)
    ->Unit(benchmark::kMicrosecond);

void BM_KeystrokePartialCallsInNoCall(benchmark::State& run) {
  KeystrokeWithPartialCalls(run, "Q9Q");
}
BENCHMARK(BM_KeystrokePartialCallsInNoCall)->Unit(benchmark::kMicrosecond);

// The floor of the partial-call check: the distinct calls of the callbook
// in one buffer, scanned once for a text that is in no call.
void BM_FloorScanCallbookCallsOnce(benchmark::State& run) {
  BenchFolder folder(0, kCallbookLines);
  std::string calls;
  for (std::string_view rest = ReadFileBytes(folder / "_Index.txt");
       !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    calls.append(line.substr(0, std::min<std::size_t>(9, line.size())));
    calls += '\n';
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  for (auto _ : run) {
    benchmark::DoNotOptimize(std::string_view(calls).find("Q9Q"));
  }
}
BENCHMARK(BM_FloorScanCallbookCallsOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro::bench
