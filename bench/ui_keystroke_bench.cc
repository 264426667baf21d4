// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the Call field of the real main window, from the key
// event to the repaint of the field and the previous-contact line, with a
// contest-sized log and callbook. Run with the offscreen platform, and
// -median to take the median of several runs:
//   QT_QPA_PLATFORM=offscreen ui_keystroke_bench -median 9

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "bench/bench_folder.h"
#include "ui/flat_controls.h"
#include "ui/main_window.h"
#include "ui/operator_prompts.h"

namespace tavro::bench {
namespace {

constexpr int kLogRows = 10'000;
constexpr int kCallbookLines = 100'000;

class UiKeystrokeBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    folder_ = std::make_unique<BenchFolder>(kLogRows, kCallbookLines);
    folder_->AwaitTrustedFileTimes();
    window_ = std::make_unique<MainWindow>(
        *folder_ / "tavro", [] { return UtcTime{2024, 3, 9, 14, 5, 0}; },
        DefaultPrompts());
    QVERIFY(window_->Create());
    // The start-up station dialog is closed as soon as it shows.
    QMetaObject::invokeMethod(
        window_.get(), [] { QApplication::activeModalWidget()->close(); },
        Qt::QueuedConnection);
    window_->ShowAtStartUp();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The steady keystroke: the window's poll has taken what the workers
    // made (the callbook's read, the index of the log's calls).
    QTRY_VERIFY(!window_->state().form().call_check().callbook().reading() &&
                !window_->state().form().call_check().log_calls().building());
  }

  void cleanupTestCase() {
    window_.reset();
    folder_.reset();
  }

  void Keystroke_data() {
    QTest::addColumn<QString>("call");
    // Found in the log's first rows, so the search for the previous
    // contact reads back through the whole log, and in the callbook.
    QTest::newRow("call near the log's start") << QStringLiteral("YO7AAA");
    QTest::newRow("call on the callbook's last line")
        << QString::fromLatin1(kLastCallbookCall);
  }

  // Each iteration is one keystroke: the call's last letter typed, or
  // erased again by the next; both run the change and key-up steps, then
  // the repaint.
  void Keystroke() {
    QFETCH(QString, call);
    auto* field = window_->findChild<FlatField*>(QStringLiteral("call"));
    auto* previous_contact =
        window_->findChild<QLabel*>(QStringLiteral("previous_contact"));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, call.chopped(1));
    const char last = call.back().toLatin1();
    bool typed = false;
    QBENCHMARK {
      if (typed) {
        QTest::keyClick(field, Qt::Key_Backspace);
      } else {
        QTest::keyClick(field, last);
      }
      typed = !typed;
      field->repaint();
      previous_contact->repaint();
    }
    if (typed) QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, last);
    QCOMPARE(field->text(), call);
  }

 private:
  std::unique_ptr<BenchFolder> folder_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace
}  // namespace tavro::bench

QTEST_MAIN(tavro::bench::UiKeystrokeBench)
#include "ui_keystroke_bench.moc"
