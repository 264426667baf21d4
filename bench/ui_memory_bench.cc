// SPDX-License-Identifier: GPL-3.0-or-later
// The resident memory of the main window's process with a 10,000-row log
// (or as many rows as the first argument says) and a 100,000-line
// callbook: idle after start-up, after a few calls typed, and after a
// contact logged. Beside it, the floor: the same process with Qt started
// and no window. A second argument "definition" chooses the bench's contest
// definition, so that the score is kept as well. Run with the offscreen
// platform:
//   QT_QPA_PLATFORM=offscreen ui_memory_bench [rows [definition]]
// Every figure is read from /proc/self/status, in MiB. Beside them, the
// start-up's CPU time, the workers' included: from the window made to the
// window idle.

#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "bench/bench_folder.h"
#include "platform/heap.h"
#include "platform/text_file.h"
#include "ui/flat_controls.h"
#include "ui/main_window.h"
#include "ui/operator_prompts.h"

namespace tavro::bench {
namespace {

constexpr int kCallbookLines = 100'000;

// A figure of /proc/self/status ("VmRSS", "VmHWM"), in MiB.
double StatusMiB(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name + ":", 0) == 0) {
      return std::stod(line.substr(name.size() + 1)) / 1024;
    }
  }
  return 0;
}

// The process's CPU time, every thread's, in seconds.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void Report(const char* what) {
  std::cout << what << ": VmRSS " << StatusMiB("VmRSS") << " MiB\n";
}

// Events handled until the workers' results (the callbook's reads, the
// index of the log's calls) are taken and shown.
void Settle(MainWindow& window) {
  do {
    QTest::qWait(60);
  } while (window.state().form().call_check().callbook().reading() ||
           window.state().form().call_check().log_calls().building());
  QTest::qWait(60);
}

int Run(int log_rows, bool scored) {
  QApplication::setStyle(QStringLiteral("Fusion"));
  BenchFolder folder(log_rows, kCallbookLines, BenchFolder::Rows::kNotKept);
  std::cout << "working log: "
            << double(std::filesystem::file_size(folder / "_Log_actual.txt")) /
                   (1 << 20)
            << " MiB\n";
  // A band chosen, so that the contact at the end is logged.
  if (scored) {
    ChooseBenchDefinition(folder);
  } else {
    WriteFileReplacing(folder / "tavro.ini", "[Setari]\r\nFrecventa=3500\r\n");
  }
  // As in use: a callbook written long before the program starts.
  folder.AwaitTrustedFileTimes();
  malloc_trim(0);
  Report("floor: Qt started, no window");
  const double cpu_before = ProcessCpuSeconds();

  MainWindow window(
      folder / "tavro", [] { return UtcTime{2024, 3, 9, 14, 5, 0}; },
      DefaultPrompts());
  if (!window.Create()) return 1;
  QMetaObject::invokeMethod(
      &window, [] { QApplication::activeModalWidget()->close(); },
      Qt::QueuedConnection);
  window.ShowAtStartUp();
  if (!QTest::qWaitForWindowActive(&window)) return 1;
  Settle(window);
  if (scored && window.state().book().contest().file_name().empty()) return 1;
  Report("window idle after start-up");
  std::cout << "start-up: CPU " << ProcessCpuSeconds() - cpu_before << " s\n";

  FlatField* call = window.findChild<FlatField*>(QStringLiteral("call"));
  call->setFocus();
  for (const char* typed : {kEarlyCall, kLastCallbookCall, "YO8ABC", "YO3"}) {
    call->selectAll();
    QTest::keyClick(call, Qt::Key_Backspace);
    QTest::keyClicks(call, QString::fromLatin1(typed));
    Settle(window);
  }
  Report("after typing four calls");

  // The callbook changed on disk and read again while the old lines answer.
  const std::string callbook = folder / "_Index.txt";
  std::string bytes = ReadFileBytes(callbook);
  bytes.replace(bytes.find("Operator 0 "), 11, "Operator X ");
  WriteFileReplacing(callbook, bytes);
  call->selectAll();
  QTest::keyClick(call, Qt::Key_Backspace);
  QTest::keyClicks(call, QString::fromLatin1(kEarlyCall));
  Settle(window);
  Report("after the callbook changed and a call typed");

  QTest::keyClicks(
      window.findChild<FlatField*>(QStringLiteral("code_received")),
      QStringLiteral("12"));
  QTest::keyClick(window.findChild<FlatField*>(QStringLiteral("code_received")),
                  Qt::Key_Return);
  QTest::keyClicks(
      window.findChild<FlatField*>(QStringLiteral("county_received")),
      QStringLiteral("CJ"));
  QTest::keyClick(
      window.findChild<FlatField*>(QStringLiteral("county_received")),
      Qt::Key_Return);
  Settle(window);
  if (window.state().book().log().rows().size() != std::size_t(log_rows) + 1)
    return 1;
  Report("after a contact logged");
  std::cout << "peak: VmHWM " << StatusMiB("VmHWM") << " MiB\n";
  if (qEnvironmentVariableIsSet("TAVRO_MALLOC_STATS")) malloc_stats();
  return 0;
}

}  // namespace
}  // namespace tavro::bench

int main(int argc, char* argv[]) {
  // As the program does at its start.
  tavro::ReturnLargeFreedBlocksToSystem();
  QApplication application(argc, argv);
  return tavro::bench::Run(argc > 1 ? std::atoi(argv[1]) : 10'000,
                           argc > 2 && std::string(argv[2]) == "definition");
}
