// SPDX-License-Identifier: GPL-3.0-or-later
// "Verificare log" and "Statistica" through the real window: their keys,
// Enter on a finding, Esc, the windows following the log, and the check
// before a Cabrillo save.

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/flat_controls.h"
#include "ui/log_check_window.h"
#include "ui/statistics_window.h"

namespace tavro::testing {
namespace {

// Three contacts at 14 hours; the third repeats the first.
const std::string kRows[] = {
    "3500 PH 2024-03-09 1401 YO8TST        59  001 BC YO9AAA        59  001 "
    "NT ",
    "3500 PH 2024-03-09 1402 YO8TST        59  001 BC YO9BBB        59  002 "
    "VS ",
    "3500 PH 2024-03-09 1403 YO8TST        59  001 BC YO9AAA        59  003 "
    "NT ",
};
const std::string kStation = kContestStation + "Categoria=A\r\n";

// Reads the text meant for screen readers, not the visible one. A group heading has none, so it
// comes out as an empty string and keeps its place in the list.
QStringList ItemTexts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) {
    texts << list.item(i)->data(Qt::AccessibleTextRole).toString();
  }
  return texts;
}

// The tests read the windows' own members (list_, summary_, table_, chart_) directly, so renaming
// one of those breaks them.
class ReviewWindowsTest : public WindowTest {
  Q_OBJECT

 private:
  // Takes 0 to 3, the rows there are in kRows. Two rows make a log without findings; the third
  // adds the repeat. The files are written before Start() so that the program opens with them.
  void StartWithRows(int count) {
    std::string log;
    for (int i = 0; i < count; ++i) log += kRows[i] + "\r\n";
    WriteBytes(p().folder() / "_Log_actual.txt", log);
    p().WriteSettings(kStation);
    p().Start();
  }
  // Looks the window up anew at each call and does not handle null, so call it only after the key
  // or action that opens the window.
  LogCheckWindow& CheckWindow() {
    return *w().findChild<LogCheckWindow*>(QStringLiteral("log_check_window"));
  }

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void CheckKeyListsFindingsAndEnterGoesToTheRow() {
    StartWithRows(3);
    p().Key(Qt::Key_V, Qt::AltModifier);
    QVERIFY(CheckWindow().isVisible());
    // The window system activates a window some time after it is shown, so this is polled before
    // the focus is checked.
    QTRY_COMPARE(QApplication::activeWindow(), &CheckWindow());
    QCOMPARE(p().Focused(), CheckWindow().list_);
    // The empty text is the heading "Dubluri (1)" at item 0; the finding itself is item 1.
    QCOMPARE(ItemTexts(*CheckWindow().list_),
             QStringList({QString(),
                          "Randul 3, 14:03: Dublura cu randul 1 "
                          "(YO9AAA, 14:01)"}));
    QCOMPARE(CheckWindow().list_->item(0)->text(),
             QStringLiteral("Dubluri (1)"));
    QCOMPARE(CheckWindow().summary_->text(),
             QStringLiteral("1 observatie: 1 Dubluri"));
    // The finding is the current item; Enter takes the cursor to its row.
    QCOMPARE(CheckWindow().list_->currentRow(), 1);
    p().Enter();
    QTRY_COMPARE(QApplication::activeWindow(), &w());
    QCOMPARE(p().Focused(),
             w().findChild<LogPane*>(QStringLiteral("log_pane")));
    // Blocks count from 0, rows in the findings from 1: "Randul 3" is block 2.
    QCOMPARE(w().findChild<LogPane*>(QStringLiteral("log_pane"))
                 ->textCursor()
                 .blockNumber(),
             2);
    QCOMPARE(w().findChild<LogPane*>(QStringLiteral("log_pane"))
                 ->textCursor()
                 .positionInBlock(),
             0);
    // The list stays open beside the log, and Esc in the pane goes to Call.
    QVERIFY(CheckWindow().isVisible());
    p().Key(Qt::Key_Escape);
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  void CheckFollowsTheLogAndEscReturnsToCall() {
    StartWithRows(2);
    w().findChild<QAction*>(QStringLiteral("check_log_action"))->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), &CheckWindow());
    QCOMPARE(CheckWindow().summary_->text(),
             QStringLiteral("Nicio observatie: logul e in regula."));
    // With nothing found there are no headings either.
    QCOMPARE(CheckWindow().list_->count(), 0);
    // A contact logged meanwhile that repeats the first.
    w().activateWindow();
    // Keys typed before the main window is active again could miss the Call field, so wait for it
    // first.
    QTRY_COMPARE(QApplication::activeWindow(), &w());
    w().findChild<FlatField*>(QStringLiteral("call"))->setFocus();
    p().Type(QStringLiteral("yo9aaa"));
    p().Enter();
    p().Type(QStringLiteral("04"));
    p().Enter();
    p().Type(QStringLiteral("7"));
    p().Enter();
    p().Type(QStringLiteral("NT"));
    // This fourth Enter, on the last field, is the one that logs the contact.
    p().Enter();
    QCOMPARE(p().state().book().log().rows().size(), std::size_t(3));
    // The list is read at once, without polling: it must be up to date as soon as the contact is
    // logged.
    QCOMPARE(ItemTexts(*CheckWindow().list_).last(),
             QStringLiteral("Randul 3, 14:04: Dublura cu randul 1 "
                            "(YO9AAA, 14:01)"));
    // A hand edit that leaves a row no contact line.
    p().state().book().log().ReplaceRange(1, 1, {"gresit"});
    // The log was changed directly, not through the pane, so a key typed in Call comes before the
    // list is read again.
    w().findChild<FlatField*>(QStringLiteral("call"))->setFocus();
    p().Type(QStringLiteral("x"));
    // Index 1 in the log is "Randul 2". Only presence is checked, since the repeat in row 3 is
    // still a finding and the order of the two does not matter here.
    QVERIFY(ItemTexts(*CheckWindow().list_)
                .contains(QStringLiteral("Randul 2: Nu e o linie de contact")));
    CheckWindow().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &CheckWindow());
    QTest::keyClick(CheckWindow().list_, Qt::Key_Escape);
    QVERIFY(!CheckWindow().isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &w());
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  void CabrilloSaveAsksFirstWhenTheCheckFinds() {
    StartWithRows(3);
    const std::string cabrillo = p().folder() / "concurs.log";
    // The list chosen: nothing is written, the list is open.
    p().findings_answer = FindingsAnswer::kOpenList;
    // Queued but not used by the first attempt: the question about findings comes before the one
    // for a file name. The size of 1 checked below proves it, and the second attempt then takes
    // this same answer.
    p().save_answers.push_back(QString::fromStdString(cabrillo));
    w().findChild<QAction*>(QStringLiteral("save_cabrillo_action"))->trigger();
    QCOMPARE(p().findings_summaries.size(), std::size_t(1));
    QCOMPARE(p().findings_summaries[0],
             QStringLiteral("1 observatie: 1 Dubluri"));
    QVERIFY(!QFile::exists(QString::fromStdString(cabrillo)));
    QVERIFY(CheckWindow().isVisible());
    QCOMPARE(p().save_answers.size(), std::size_t(1));
    CheckWindow().close();
    // Saved anyway: the file as without the check.
    p().findings_answer = FindingsAnswer::kSaveAnyway;
    p().Choose(w().findChild<QAction*>(QStringLiteral("save_cabrillo_action")));
    QVERIFY(LineStarting(cabrillo, "QSO:").find("YO9AAA") != std::string::npos);
    // Two summaries for two attempts: the question is put at each save, and an earlier answer is
    // not remembered.
    QCOMPARE(p().findings_summaries.size(), std::size_t(2));
  }

  void CleanLogSavesWithoutAQuestion() {
    StartWithRows(2);
    const std::string cabrillo = p().folder() / "curat.log";
    p().save_answers.push_back(QString::fromStdString(cabrillo));
    p().Choose(w().findChild<QAction*>(QStringLiteral("save_cabrillo_action")));
    QVERIFY(p().findings_summaries.empty());
    // Counts the lines of the whole file, not just the two contacts, so a change to the Cabrillo
    // header changes this number.
    QCOMPARE(FileRows(cabrillo).size(), std::size_t(15));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  void StatisticsKeyShowsTheTableAndTheChart() {
    StartWithRows(3);
    p().Key(Qt::Key_S, Qt::AltModifier);
    StatisticsWindow& statistics =
        *w().findChild<StatisticsWindow*>(QStringLiteral("statistics_window"));
    QVERIFY(statistics.isVisible());
    // The reference is kept across the change to the log below, so a refresh must refill this same
    // table, not put a new one in its place.
    QTableWidget& table = *statistics.table_;
    // All three contacts fall within 14:00 to 14:59, which gives one row for the hour and one for
    // the total.
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("2024-03-09 14"));
    QCOMPARE(table.item(0, 3)->text(), QStringLiteral("2"));
    // Column 4 counts repeats: 1 for the second YO9AAA, and 0 below once that row is gone.
    QCOMPARE(table.item(0, 4)->text(), QStringLiteral("1"));
    // The accessible text of a cell carries its row, its column heading and its value, so that it
    // makes sense when read out alone.
    QCOMPARE(table.item(1, 6)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("2024-03-09 14 total, Multiplicatori: 2"));
    // The chart counts every contact logged in the hour, the repeat included.
    QCOMPARE(statistics.chart_->accessibleDescription(),
             QStringLiteral("2024-03-09 14: 3 QSO"));
    // It follows the log.
    p().state().book().log().ReplaceRange(2, 1, {});
    // Index 2 with an empty replacement removed the third row, the repeat. The key typed in Call
    // follows before the figures are read again.
    w().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &w());
    w().findChild<FlatField*>(QStringLiteral("call"))->setFocus();
    p().Type(QStringLiteral("y"));
    QCOMPARE(statistics.chart_->accessibleDescription(),
             QStringLiteral("2024-03-09 14: 2 QSO"));
    QCOMPARE(table.item(0, 4)->text(), QStringLiteral("0"));
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::ReviewWindowsTest)
#include "review_windows_test.moc"
