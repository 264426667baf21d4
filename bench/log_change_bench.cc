// SPDX-License-Identifier: GPL-3.0-or-later
// What a change of the log costs as the log grows: a logged contact, a key
// typed at the start of a log-pane row, the first Call key after a contact
// and a contact after a hand edit, each beside a floor that does the same
// work by the plainest means, or the same key without the change before
// it, in the same run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/bench_folder.h"
#include "lifecycle/main_window_state.h"
#include "tests/background_work.h"

namespace tavro::bench {
namespace {

UtcTime FixedTime() { return UtcTime{2024, 3, 9, 14, 5, 0}; }

// A contact's whole durable cost at a log of 1,000, 100,000 and 1,000,000
// rows: the journal line appended and synced, the row appended to the
// working log and synced, the indexes and the rate kept up.
void LogSizes(benchmark::internal::Benchmark* b) {
  for (int rows : {1'000, 100'000, 1'000'000}) b->Arg(rows);
}

void BM_LogQso(benchmark::State& run) {
  BenchFolder folder(int(run.range(0)), 0);
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  state.form().contact().fields.frequency = "3500";
  for (auto _ : run) {
    state.form().contact().fields.call = "YO8XYZ";
    state.form().contact().fields.code_received = "12";
    state.form().contact().fields.county_received = "CJ";
    state.LogQso();
  }
}
BENCHMARK(BM_LogQso)->Apply(LogSizes)->Unit(benchmark::kMicrosecond);

// The durable work of a contact by the plainest means: the line appended
// to the open journal and synced, and appended to the log and synced.
void AppendDurably(int journal_fd, const std::string& log,
                   const std::string& line) {
  benchmark::DoNotOptimize(::write(journal_fd, line.data(), line.size()));
  ::fdatasync(journal_fd);
  const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
  benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
  ::fdatasync(fd);
  ::close(fd);
}

// The floor of a logged contact, the same durable work by the plainest
// means: the line appended to the journal and synced, and appended to the
// log and synced.
void BM_FloorLogQsoDurableWork(benchmark::State& run) {
  BenchFolder folder(int(run.range(0)), 0);
  const std::string line = folder.rows().back() + "\r\n";
  const std::string journal = folder / "_Back_up.txt";
  const std::string log = folder / "_Log_actual.txt";
  const int journal_fd =
      ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
  for (auto _ : run) {
    AppendDurably(journal_fd, log, line);
  }
  ::close(journal_fd);
}
BENCHMARK(BM_FloorLogQsoDurableWork)
    ->Apply(LogSizes)
    ->Unit(benchmark::kMicrosecond);

// A key typed at the start of a row of the log pane, and the key that takes
// it back: the row's call moves a column, so every view of the log follows
// a changed row (duplicate keys, previous contacts, the rate, the files).
void BM_PaneKeyAtRowStart(benchmark::State& run) {
  BenchFolder folder(int(run.range(0)), 0);
  MainWindowState state(folder / "tavro", FixedTime);
  state.StartUp();
  const std::size_t row = state.book().log().rows().size() / 2;
  const std::string plain(state.book().log().rows()[row]);
  const std::string typed = "x" + plain;
  bool shifted = false;
  for (auto _ : run) {
    shifted = !shifted;
    state.book().log().ReplaceRange(row, 1, {shifted ? typed : plain});
  }
}
BENCHMARK(BM_PaneKeyAtRowStart)->Apply(LogSizes)->Unit(benchmark::kMicrosecond);

// Its floor, the same bookkeeping by the plainest means: the row replaced
// in a vector, and its duplicate key and call moved between the counts of
// two hash tables of strings.
void BM_FloorPaneKeyRowReplaced(benchmark::State& run) {
  BenchFolder folder(int(run.range(0)), 0);
  std::vector<std::string> rows = folder.rows();
  auto call_of = [](const std::string& row) { return row.substr(49, 10); };
  auto key_of = [&](const std::string& row) {
    return call_of(row) + row.substr(19, 2);
  };
  std::unordered_map<std::string, int> keys;
  std::unordered_map<std::string, int> calls;
  for (const std::string& row : rows) {
    ++keys[key_of(row)];
    ++calls[call_of(row)];
  }
  const std::size_t row = rows.size() / 2;
  const std::string plain = rows[row];
  const std::string typed = "x" + plain;
  bool shifted = false;
  for (auto _ : run) {
    shifted = !shifted;
    --keys[key_of(rows[row])];
    --calls[call_of(rows[row])];
    rows[row] = shifted ? typed : plain;
    ++keys[key_of(rows[row])];
    ++calls[call_of(rows[row])];
    benchmark::DoNotOptimize(rows[row].data());
  }
}
BENCHMARK(BM_FloorPaneKeyRowReplaced)
    ->Apply(LogSizes)
    ->Unit(benchmark::kMicrosecond);

// The program at a log of the given size, with the bench definition chosen
// when `scored`, its workers' first work done.
std::unique_ptr<MainWindowState> Started(const BenchFolder& folder,
                                         bool scored) {
  if (scored) ChooseBenchDefinition(folder);
  auto state = std::make_unique<MainWindowState>(folder / "tavro", FixedTime);
  state->StartUp();
  testing::TakeBackgroundWork(*state);
  state->form().DateChosen(2024, 3, 9);
  state->form().contact().fields.frequency = "3500";
  return state;
}

void TypeCall(MainWindowState& state) {
  state.form().contact().fields.call = kEarlyCall;
  state.form().call_check().CallEdited();
  state.form().call_check().CallKeyReleased();
  benchmark::DoNotOptimize(state.form().call_check().call_colour());
}

void LogContact(MainWindowState& state) {
  state.form().contact().fields.call = "YO8XYZ";
  state.form().contact().fields.code_received = "12";
  state.form().contact().fields.county_received = "CJ";
  state.LogQso();
}

// Arguments: the log's rows, and 1 with a contest definition, 0 without.
void SizesScored(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{1'000, 100'000, 1'000'000}, {0, 1}});
  // The contacts logged untimed stay few beside the rows.
  b->Iterations(300);
}

// The first Call key typed right after a contact, the contact logged
// untimed before each: it must cost what the contact changed, not what the
// log holds.
void BM_FirstCallKeyAfterContact(benchmark::State& run) {
  const BenchFolder folder(int(run.range(0)), 0, BenchFolder::Rows::kNotKept);
  const auto state = Started(folder, run.range(1) != 0);
  for (auto _ : run) {
    run.PauseTiming();
    LogContact(*state);
    run.ResumeTiming();
    TypeCall(*state);
  }
  run.counters["rows"] = double(state->book().log().rows().size());
}
BENCHMARK(BM_FirstCallKeyAfterContact)
    ->Apply(SizesScored)
    ->Unit(benchmark::kMicrosecond);

// Its floor: the same key with nothing logged before it, the next key.
void BM_FloorNextCallKey(benchmark::State& run) {
  const BenchFolder folder(int(run.range(0)), 0, BenchFolder::Rows::kNotKept);
  const auto state = Started(folder, run.range(1) != 0);
  for (auto _ : run) {
    run.PauseTiming();
    state->form().contact().fields.call.clear();
    state->form().call_check().CallEdited();
    run.ResumeTiming();
    TypeCall(*state);
  }
  run.counters["rows"] = double(state->book().log().rows().size());
}
BENCHMARK(BM_FloorNextCallKey)
    ->Apply(SizesScored)
    ->Unit(benchmark::kMicrosecond);

// A contact right after a hand edit of a row, as the window waits for it:
// the edit and the end of the previous rewrite untimed.
void BM_ContactAfterPaneEdit(benchmark::State& run) {
  const BenchFolder folder(int(run.range(0)), 0, BenchFolder::Rows::kNotKept);
  const auto state = Started(folder, run.range(1) != 0);
  const std::size_t row = state->book().log().rows().size() / 2;
  const std::string plain(state->book().log().rows()[row]);
  for (auto _ : run) {
    run.PauseTiming();
    state->book().files().working_log().WaitForRewrite();
    state->book().log().ReplaceRange(row, 1, {plain});
    run.ResumeTiming();
    LogContact(*state);
  }
  state->book().files().working_log().WaitForRewrite();
  run.counters["rows"] = double(state->book().log().rows().size());
}
BENCHMARK(BM_ContactAfterPaneEdit)
    ->Apply(SizesScored)
    ->Unit(benchmark::kMicrosecond);

// Its floor: the same durable work of a contact, and the whole log handed
// to a thread that writes it by the plainest means (the rows joined, a new
// file written, synced and renamed over the log, its folder synced), which
// the next contact waits for untimed, as the contact above waits for the
// rewrite before it. On this machine a thread that has waited comes back
// slower to its next write and sync the longer it waited (after 3, 30 and
// 300 ms of sleep the bare durable work took 1.3, 2.5 and 4.5 times as
// long), so the floor waits as long as the contact does.
void BM_FloorContactAfterRewrite(benchmark::State& run) {
  const BenchFolder folder(int(run.range(0)), 0);
  const std::vector<std::string>& rows = folder.rows();
  const std::string line = rows.back() + "\r\n";
  const std::string journal = folder / "_Back_up.txt";
  const std::string log = folder / "_Log_actual.txt";
  const std::string folder_path = folder / "";
  const int journal_fd =
      ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
  auto write_whole = [&] {
    std::string bytes;
    for (const std::string& row : rows) bytes += row + "\r\n";
    const std::string temporary = log + ".tmp";
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t written = ::write(fd, bytes.data() + at, bytes.size() - at);
      if (written <= 0) break;
      at += std::size_t(written);
    }
    ::fdatasync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), log.c_str());
    const int folder_fd = ::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder_fd);
    ::close(folder_fd);
  };
  std::thread rewrite;
  for (auto _ : run) {
    run.PauseTiming();
    if (rewrite.joinable()) rewrite.join();
    run.ResumeTiming();
    AppendDurably(journal_fd, log, line);
    rewrite = std::thread(write_whole);
  }
  rewrite.join();
  ::close(journal_fd);
}
BENCHMARK(BM_FloorContactAfterRewrite)
    ->Apply(LogSizes)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro::bench
