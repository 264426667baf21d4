// SPDX-License-Identifier: GPL-3.0-or-later
// A keystroke in the Call field, the first look-up of a callbook and a
// logged contact, each beside a floor that does the same work by the
// plainest means, in the same run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "bench/bench_folder.h"
#include "lifecycle/main_window_state.h"
#include "platform/text_file.h"

namespace tavro::bench {
namespace {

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
  state.fields().call = call;
  state.CallEdited();
  state.CallKeyReleased();
  benchmark::DoNotOptimize(state.previous_contact());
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
  state.fields().county_sent = "NT";
  if (CallbookIsYoung(folder / "_Index.txt")) {
    run.SkipWithError("the callbook is young: it would be read every time");
    return;
  }
  TypeCall(state, CallOf(run));  // waits for the start-up parse
  for (auto _ : run) TypeCall(state, CallOf(run));
}
BENCHMARK(BM_Keystroke)->Apply(KeystrokeArguments);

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
    callbook->LookUp(kLastCallbookCall, "NT", true, outputs);
    benchmark::DoNotOptimize(outputs);
    run.PauseTiming();
    callbook.reset();
    run.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLookUpWithoutHeadStart)->Apply(CallbookArguments);

// The first keystroke typed the moment start-up returns, a 10,000-row log:
// it waits for what the start-up parse has not done yet.
void BM_FirstKeystrokeAfterStartUp(benchmark::State& run) {
  const BenchFolder& folder = SharedFolder(kLogRows, int(run.range(0)));
  for (auto _ : run) {
    run.PauseTiming();
    auto state = std::make_unique<MainWindowState>(folder / "tavro", FixedTime);
    state->StartUp();
    state->fields().county_sent = "NT";
    run.ResumeTiming();
    TypeCall(*state, kLastCallbookCall);
    run.PauseTiming();
    state.reset();
    run.ResumeTiming();
  }
}
BENCHMARK(BM_FirstKeystrokeAfterStartUp)->Apply(CallbookArguments);

// A keystroke right after the callbook file was changed: it reads the file
// and parses it again. The two versions alternate, same size.
void BM_KeystrokeAfterCallbookChange(benchmark::State& run) {
  const BenchFolder& folder = SharedFolder(0, int(run.range(0)));
  const std::string path = folder / "_Index.txt";
  const std::string original = ReadFileBytes(path);
  // The first line changes, the one kEarlyCall is looked up on.
  std::string changed = original;
  changed.replace(changed.find("Operator 0 "), 11, "Operator X ");
  Callbook callbook(path);
  CallbookOutputs outputs;
  bool odd = false;
  for (auto _ : run) {
    run.PauseTiming();
    odd = !odd;
    WriteFileReplacing(path, odd ? changed : original);
    run.ResumeTiming();
    callbook.LookUp(kEarlyCall, "NT", true, outputs);
    benchmark::DoNotOptimize(outputs);
  }
  WriteFileReplacing(path, original);
  if (outputs.information.rfind(odd ? "Operator X" : "Operator 0", 0) != 0) {
    run.SkipWithError("the change was not seen");
  }
}
BENCHMARK(BM_KeystrokeAfterCallbookChange)->Apply(CallbookArguments);

// A keystroke while the callbook file is young but holds the same bytes:
// read again and compared, not parsed. Rewritten before each, so it stays
// young however long the run.
void BM_KeystrokeYoungCallbookSameBytes(benchmark::State& run) {
  const BenchFolder& folder = SharedFolder(0, int(run.range(0)));
  const std::string path = folder / "_Index.txt";
  const std::string bytes = ReadFileBytes(path);
  Callbook callbook(path);
  CallbookOutputs outputs;
  callbook.LookUp(kLastCallbookCall, "NT", true, outputs);
  for (auto _ : run) {
    run.PauseTiming();
    WriteFileReplacing(path, bytes);
    run.ResumeTiming();
    callbook.LookUp(kLastCallbookCall, "NT", true, outputs);
    benchmark::DoNotOptimize(outputs);
  }
}
BENCHMARK(BM_KeystrokeYoungCallbookSameBytes)->Apply(CallbookArguments);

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
  state.fields().county_sent = "NT";
  state.fields().call = call;
  state.CallEdited();
  for (auto _ : run) {
    state.fields().call = call;
    state.CallEdited();
    state.CallKeyReleased();
    benchmark::DoNotOptimize(state.partial_calls());
  }
  run.counters["shown"] = double(state.partial_calls().size());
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

void BM_LogQso(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  state.fields().frequency = "3500";
  for (auto _ : run) {
    state.fields().call = "YO8XYZ";
    state.fields().code_received = "12";
    state.fields().county_received = "CJ";
    state.LogQso();
  }
}
BENCHMARK(BM_LogQso)->Unit(benchmark::kMicrosecond);

// The floor of a logged contact, the same durable work: the journal line
// appended and synced, the log's bytes written to a temporary file, synced
// and renamed over the log.
void BM_FloorLogQsoDurableWork(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  std::string log = ReadFileBytes(folder / "_Log_actual.txt");
  const std::string line = folder.rows().back() + "\r\n";
  const std::string journal = folder / "_Back_up.txt";
  const std::string path = folder / "_Log_actual.txt";
  const std::string temporary = path + ".tmp";
  const int journal_fd =
      ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
  for (auto _ : run) {
    benchmark::DoNotOptimize(::write(journal_fd, line.data(), line.size()));
    ::fdatasync(journal_fd);
    log += line;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    benchmark::DoNotOptimize(::write(fd, log.data(), log.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
  }
  ::close(journal_fd);
}
BENCHMARK(BM_FloorLogQsoDurableWork)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro::bench
