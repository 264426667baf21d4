// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bench_folder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/text_file.h"

namespace tavro::bench {
namespace {

std::string Call(int i) {
  std::string call = "YO";
  call += char('0' + i % 10);
  for (int n = i / 10, k = 0; k < 3; ++k, n /= 26) call += char('A' + n % 26);
  return call;
}

std::string Padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

}  // namespace

BenchFolder::BenchFolder(int log_rows, int callbook_lines, Rows rows) {
  // Several folders may live at once in one process.
  static int made = 0;
  path_ = (std::filesystem::temp_directory_path() /
           ("tavro-bench-" + std::to_string(::getpid()) + "-" +
            std::to_string(++made)))
              .string() +
          "/";
  std::filesystem::create_directories(path_);

  std::string log;
  for (int i = 0; i < log_rows; ++i) {
    const std::string row =
        "3500 CW 2024-03-09 " + std::to_string(10 + i % 10) + "05 " +
        Padded("YO8ABC", 14) + "599 " + Padded(std::to_string(i + 1), 4) +
        "NT " + Padded(Call(i), 14) + "599 012 CJ ";
    log += row + "\r\n";
    // A million rows kept and let go would leave the heap strewn with the
    // holes a benchmark of memory then measures.
    if (rows == Rows::kKept) rows_.push_back(row);
  }
  ReplaceFileDurably(path_ + "_Log_actual.txt", log);

  std::string callbook;
  for (int i = 0; i < callbook_lines - 1; ++i) {
    callbook += Padded(Call(i + 7), 9) + " CJ " +
                Padded("Operator " + std::to_string(i), 20) + "\r\n";
  }
  callbook += Padded(kLastCallbookCall, 9) + " NT Ultimul\r\n";
  ReplaceFileDurably(path_ + "_Index.txt", callbook);
  written_ = std::chrono::steady_clock::now();
}

void BenchFolder::AwaitTrustedFileTimes() const {
  // A little longer than the three seconds the callbook allows.
  std::this_thread::sleep_until(written_ + std::chrono::milliseconds(3500));
}

BenchFolder::~BenchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ChooseBenchDefinition(const BenchFolder& folder) {
  std::filesystem::create_directories(folder / "regulamente");
  WriteFileReplacing(folder / "regulamente/banc.ini", kBenchDefinition);
  WriteFileReplacing(folder / "tavro.ini",
                     "[Setari]\r\nJud=NT\r\nFrecventa=3500\r\n"
                     "[Regulament]\r\nFisier=banc.ini\r\n");
}

}  // namespace tavro::bench
