// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the Call field and one logged contact, each beside the
// raw floor of the same bytes read or written in one go.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "bench/bench_folder.h"
#include "lifecycle/main_window_state.h"
#include "platform/text_file.h"

namespace tavro::bench {
namespace {

constexpr int kLogRows = 10'000;
constexpr int kCallbookLines = 100'000;

// The process's resident size, as the system counts it, in MiB.
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

UtcTime FixedTime() { return UtcTime{2024, 3, 9, 14, 5, 0}; }

void Keystroke(benchmark::State& run, const char* call) {
  BenchFolder folder(kLogRows, kCallbookLines);
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  state.fields().county_sent = "NT";
  for (auto _ : run) {
    state.fields().call = call;
    state.CallEdited();
    state.CallKeyReleased();
    benchmark::DoNotOptimize(state.previous_contact());
  }
  run.counters["resident_MiB"] = ResidentMiB();
}

void BM_KeystrokeLastCallbookLine(benchmark::State& run) {
  Keystroke(run, kLastCallbookCall);
}
BENCHMARK(BM_KeystrokeLastCallbookLine)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeCallInNoLine(benchmark::State& run) {
  Keystroke(run, "YO0NONE");
}
BENCHMARK(BM_KeystrokeCallInNoLine)->Unit(benchmark::kMicrosecond);

// The floor of a keystroke: the callbook's bytes read once and their line
// ends found.
void BM_FloorReadCallbookOnce(benchmark::State& run) {
  BenchFolder folder(0, kCallbookLines);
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
BENCHMARK(BM_FloorReadCallbookOnce)->Unit(benchmark::kMicrosecond);

// A keystroke with the partial-call check at work: the steady path, the
// callbook's stamp settled first so that it is not read again.
void KeystrokeWithPartialCalls(benchmark::State& run, const char* call) {
  BenchFolder folder(kLogRows, kCallbookLines);
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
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

// The floor of a logged contact: the working log's bytes written to a file
// and synced once.
void BM_FloorWriteLogAndSyncOnce(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  const std::string bytes = ReadFileBytes(folder / "_Log_actual.txt");
  const std::string path = folder / "floor.txt";
  for (auto _ : run) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
  }
}
BENCHMARK(BM_FloorWriteLogAndSyncOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro::bench
