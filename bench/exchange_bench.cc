// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the Cabrillo and ADIF files of a contest-sized log and reading the
// Cabrillo file back, each beside the floor of the same bytes written
// durably or read in one go.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "logcore/log_rows.h"

namespace tavro::bench {
namespace {

constexpr int kLogRows = 10'000;

CabrilloHeader Header() {
  return {"YO8ABC", "CUPA TEST", "Ion Popescu", "SO-CW", "YO8KGA", "", ""};
}

// The floor of an export, the same durable work on prepared bytes: a new
// temporary file written in one go, synced, closed and renamed over the
// file.
void WriteOnce(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".floor";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fsync(fd);
  ::close(fd);
  ::rename(temporary.c_str(), path.c_str());
}

void BM_WriteCabrillo(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  const std::string path = folder / "concurs.log";
  const LogRows rows(folder.rows());
  for (auto _ : run) {
    WriteCabrillo(path, Header(), rows, ColumnGuide::k79Characters);
  }
}
BENCHMARK(BM_WriteCabrillo)->Unit(benchmark::kMicrosecond);

void BM_FloorWriteCabrilloBytes(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  const std::string path = folder / "concurs.log";
  const std::string bytes =
      FormatCabrillo(Header(), folder.rows(), ColumnGuide::k79Characters);
  for (auto _ : run) WriteOnce(path, bytes);
}
BENCHMARK(BM_FloorWriteCabrilloBytes)->Unit(benchmark::kMicrosecond);

void BM_WriteAdif(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  const std::string path = folder / AdifFileName("YO8ABC");
  const LogRows rows(folder.rows());
  for (auto _ : run) WriteAdif(path, rows);
}
BENCHMARK(BM_WriteAdif)->Unit(benchmark::kMicrosecond);

void BM_FloorWriteAdifBytes(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  const std::string path = folder / AdifFileName("YO8ABC");
  const std::string bytes = FormatAdif(folder.rows());
  for (auto _ : run) WriteOnce(path, bytes);
}
BENCHMARK(BM_FloorWriteAdifBytes)->Unit(benchmark::kMicrosecond);

void BM_ReadCabrillo(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  const std::string path = folder / "concurs.log";
  WriteCabrillo(path, Header(), folder.rows(), ColumnGuide::k79Characters);
  std::vector<std::string> rows;
  for (auto _ : run) {
    rows.clear();
    ReadCabrillo(path, rows);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ReadCabrillo)->Unit(benchmark::kMicrosecond);

void BM_FloorReadCabrilloBytes(benchmark::State& run) {
  BenchFolder folder(kLogRows, 0);
  const std::string path = folder / "concurs.log";
  WriteCabrillo(path, Header(), folder.rows(), ColumnGuide::k79Characters);
  std::string bytes(std::filesystem::file_size(path), '\0');
  for (auto _ : run) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
    ::close(fd);
  }
}
BENCHMARK(BM_FloorReadCabrilloBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro::bench
