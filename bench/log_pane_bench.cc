// SPDX-License-Identifier: GPL-3.0-or-later
// The log pane of the real main window: one key typed in it, and filling
// it with a whole log, each beside a floor of the same work done by the
// plainest Qt call. Run with the offscreen platform, and -median to take
// the median of several runs:
//   QT_QPA_PLATFORM=offscreen log_pane_bench -median 3

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "bench/bench_folder.h"
#include "lifecycle/working_log.h"
#include "ui/cp1250.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/operator_prompts.h"

namespace tavro::bench {
namespace {

constexpr int kCallbookLines = 1'000;

// A plain text edit set up as the main window sets up its pane.
void LikeThePane(QPlainTextEdit& edit) {
  edit.setFont(FixedPitchFont(16));
  edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.resize(820, 129);
}

QString PaneText(const std::vector<std::string>& rows, std::size_t first) {
  QString text;
  for (std::size_t i = first; i < rows.size(); ++i) {
    if (i > first) text += u'\n';
    text += FromCodePage(rows[i]);
  }
  return text;
}

// One key typed in the middle line the pane shows, or erased again by the
// next, then the pane repainted.
void TypeInTheMiddle(QPlainTextEdit& pane) {
  pane.setFocus();
  pane.setTextCursor(QTextCursor(
      pane.document()->findBlockByNumber(pane.document()->blockCount() / 2)));
  bool typed = false;
  QBENCHMARK {
    QTest::keyClick(&pane, typed ? Qt::Key_Backspace : Qt::Key_X);
    typed = !typed;
    pane.viewport()->repaint();
  }
}

class LogPaneBench : public QObject {
  Q_OBJECT

 private slots:
  void PaneKeystroke_data() { LogSizes({1'000, 100'000, 1'000'000}); }
  // In the real main window: the key, the rows it changed given back to
  // the state, the rate line, the repaint.
  void PaneKeystroke() {
    QFETCH(int, rows);
    BenchFolder folder(rows, kCallbookLines);
    MainWindow window(
        folder / "tavro", [] { return UtcTime{2024, 3, 9, 14, 5, 0}; },
        DefaultPrompts());
    QVERIFY(window.Create());
    QMetaObject::invokeMethod(
        &window, [] { QApplication::activeModalWidget()->close(); },
        Qt::QueuedConnection);
    window.ShowAtStartUp();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TypeInTheMiddle(*window.findChild<LogPane*>(QStringLiteral("log_pane")));
    QCOMPARE(window.state().book().log().rows().size(), std::size_t(rows));
  }

  // Floor: a plain text edit holding every row, with nothing connected to
  // it: Qt's own cost of the key and the repaint.
  // A plain text edit cannot hold a million rows here: the floor stops at
  // 100,000.
  void PaneKeystrokeFloor_data() { LogSizes({1'000, 100'000}); }
  void PaneKeystrokeFloor() {
    QFETCH(int, rows);
    const std::vector<std::string> log = Rows(rows);
    QPlainTextEdit edit;
    LikeThePane(edit);
    edit.setPlainText(PaneText(log, 0));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    TypeInTheMiddle(edit);
  }

  // For comparison, not a floor: the key in a plain text edit holding
  // every row, the whole text read back into rows at each change, as the
  // pane was read before.
  void PaneKeystrokeReadingEveryRow_data() { LogSizes({10'000, 100'000}); }
  void PaneKeystrokeReadingEveryRow() {
    QFETCH(int, rows);
    const std::vector<std::string> log = Rows(rows);
    QPlainTextEdit edit;
    LikeThePane(edit);
    edit.setPlainText(PaneText(log, 0));
    std::vector<std::string> read_back;
    connect(&edit, &QPlainTextEdit::textChanged, &edit, [&] {
      QString text = edit.document()->toRawText();
      text.replace(QChar::ParagraphSeparator, u'\n');
      read_back.clear();
      for (const QString& line : text.split(u'\n')) {
        read_back.push_back(ToCodePage(line));
      }
    });
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    TypeInTheMiddle(edit);
    QCOMPARE(read_back.size(), std::size_t(rows));
  }

  // The pane filled with a whole log as at start-up, scrolled to its end
  // and painted.
  void Fill_data() { LogSizes({100'000, 1'000'000}); }
  void Fill() {
    QFETCH(int, rows);
    const LogRows log(Rows(rows));
    LogPane pane(log, nullptr);
    LikeThePane(pane);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QBENCHMARK {
      pane.ShowAll();
      pane.moveCursor(QTextCursor::End);
      pane.viewport()->repaint();
    }
  }

  // Floor: setPlainText of the rows the pane shows (the newest
  // LogPane::kWindowRows), scrolled to the end and painted.
  void FillFloor_data() { LogSizes({100'000, 1'000'000}); }
  void FillFloor() {
    QFETCH(int, rows);
    const std::vector<std::string> log = Rows(rows);
    const QString text = PaneText(log, log.size() - LogPane::kWindowRows);
    QPlainTextEdit edit;
    LikeThePane(edit);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QBENCHMARK {
      edit.setPlainText(text);
      edit.moveCursor(QTextCursor::End);
      edit.viewport()->repaint();
    }
  }

  // For comparison, not a floor: every row put in the pane, as it was
  // filled before, and the core's load of the same log from its file.
  void FillEveryRow_data() { LogSizes({100'000, 1'000'000}); }
  void FillEveryRow() {
    QFETCH(int, rows);
    const std::vector<std::string> log = Rows(rows);
    QPlainTextEdit edit;
    LikeThePane(edit);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QBENCHMARK {
      edit.setPlainText(PaneText(log, 0));
      edit.moveCursor(QTextCursor::End);
      edit.viewport()->repaint();
    }
  }
  void CoreLoad_data() { LogSizes({100'000, 1'000'000}); }
  void CoreLoad() {
    QFETCH(int, rows);
    BenchFolder folder(rows, kCallbookLines);
    QBENCHMARK { LoadWorkingLog(folder / "_Log_actual.txt"); }
  }

 private:
  static void LogSizes(std::initializer_list<int> sizes) {
    QTest::addColumn<int>("rows");
    for (int size : sizes) {
      QTest::newRow(QByteArray::number(size).constData()) << size;
    }
  }
  static std::vector<std::string> Rows(int count) {
    return BenchFolder(count, 1).rows();
  }
};

}  // namespace
}  // namespace tavro::bench

QTEST_MAIN(tavro::bench::LogPaneBench)
#include "log_pane_bench.moc"
