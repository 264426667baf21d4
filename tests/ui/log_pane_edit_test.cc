// SPDX-License-Identifier: GPL-3.0-or-later
// Hand edits of the log pane give back exactly the rows they changed, in a
// log larger than the pane holds at once, and never shorten a long row.
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <string>
#include <vector>

#include "lifecycle/working_log.h"
#include "tests/ui/entry_fixture.h"
#include "ui/cp1250.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

using Rows = std::vector<std::string>;

Rows NumberedRows(std::size_t count) {
  Rows rows;
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back("row " + std::to_string(i) + " " + Row("1405", "YO9XYZ"));
  }
  return rows;
}

std::string FileBytes(const Rows& rows) {
  std::string bytes;
  for (const std::string& row : rows) bytes += row + "\r\n";
  return bytes;
}

// The pane's text as rows, the way the whole pane was once read back: a
// line end after the last row adds none.
Rows RowsOf(const QString& text) {
  Rows rows;
  if (text.isEmpty()) return rows;
  QStringList lines = text.split(u'\n');
  if (lines.back().isEmpty()) lines.removeLast();
  for (const QString& line : lines) rows.push_back(ToCodePage(line));
  return rows;
}

class LogPaneEditTest : public EntryTest {
  Q_OBJECT

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  // An edit in the middle of a log larger than the pane holds, and one in
  // its first row once scrolling has brought the earlier rows in.
  void EditInTheMiddleOfABigLog() {
    const Rows rows = NumberedRows(25'000);
    WriteBytes(p().folder() / "_Log_actual.txt", FileBytes(rows));
    p().Start();
    LogPane& pane = *w().findChild<LogPane*>(QStringLiteral("log_pane"));
    QVERIFY(pane.first_row() > 0);
    Rows expected = rows;
    const std::size_t middle =
        pane.first_row() + std::size_t(pane.document()->blockCount() / 2);
    GoToLine(int(middle - pane.first_row()));
    QTest::keyClicks(&pane, "x");
    expected[middle].insert(0, "x");
    QCOMPARE(p().state().book().log().rows(), expected);

    const std::size_t windows = rows.size() / LogPane::kWindowRows + 1;
    for (std::size_t scroll = 0; scroll < windows && pane.first_row() > 0;
         ++scroll) {
      const std::size_t held_from = pane.first_row();
      pane.verticalScrollBar()->setValue(0);
      QTRY_VERIFY(pane.first_row() < held_from);
    }
    QCOMPARE(pane.first_row(), std::size_t(0));
    QCOMPARE(RowsOf(PaneText()), expected);
    GoToLine(0);
    QTest::keyClicks(&pane, "y");
    expected[0].insert(0, "y");
    QCOMPARE(p().state().book().log().rows(), expected);

    p().Choose(w().findChild<QAction*>(QStringLiteral("apply_edits_action")));
    QCOMPARE(FileRows(p().folder() / "_Log_actual.txt"), expected);
  }

  // Deleting across rows, joining rows, pasting lines, undo and redo, and
  // replacing all the pane holds: after each, the rows are the rows the
  // pane shows, after the rows before it, which stay as they were.
  void EditsAcrossRows() {
    const Rows rows = NumberedRows(LogPane::kWindowRows + 5);
    WriteBytes(p().folder() / "_Log_actual.txt", FileBytes(rows));
    p().Start();
    LogPane& pane = *w().findChild<LogPane*>(QStringLiteral("log_pane"));
    QCOMPARE(pane.first_row(), std::size_t(5));
    const int last = pane.document()->blockCount() - 1;
    auto select = [&](int from_line, int from_column, int to_line,
                      int to_column) {
      QTextCursor cursor(pane.document()->findBlockByNumber(from_line));
      cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                          from_column);
      const QTextBlock to = pane.document()->findBlockByNumber(to_line);
      cursor.setPosition(to.position() + to_column, QTextCursor::KeepAnchor);
      pane.setTextCursor(cursor);
    };
    auto paste = [&](const QString& text) {
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
    };
    const struct {
      const char* what;
      std::function<void()> edit;
    } edits[] = {
        {"a selection across three rows deleted",
         [&] {
           select(100, 4, 102, 6);
           QTest::keyClick(&pane, Qt::Key_Delete);
         }},
        {"Backspace at a row's start joins it to the row before",
         [&] {
           GoToLine(200);
           QTest::keyClick(&pane, Qt::Key_Backspace);
         }},
        {"Delete at a row's end joins the row after",
         [&] {
           GoToLine(300);
           QTest::keyClick(&pane, Qt::Key_End);
           QTest::keyClick(&pane, Qt::Key_Delete);
         }},
        {"Return in the middle of a row",
         [&] {
           GoToLine(400);
           QTest::keyClick(&pane, Qt::Key_Right);
           QTest::keyClick(&pane, Qt::Key_Return);
         }},
        {"lines pasted in the middle of a row",
         [&] {
           select(500, 3, 500, 3);
           paste(QStringLiteral("p1\np2\r\np3"));
         }},
        {"lines pasted over a selection across rows",
         [&] {
           select(600, 2, 603, 1);
           paste(QStringLiteral("q1\nq2\n"));
         }},
        {"undo, three times",
         [&] {
           for (int i = 0; i < 3; ++i) {
             QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
           }
         }},
        {"redo", [&] { pane.redo(); }},
        {"a line end after the last row, then a blank row",
         [&] {
           GoToLine(last);
           QTest::keyClick(&pane, Qt::Key_End);
           QTest::keyClick(&pane, Qt::Key_Return);
           QTest::keyClick(&pane, Qt::Key_Return);
         }},
        {"the last row and its line end deleted",
         [&] {
           select(last - 1, 0, pane.document()->blockCount() - 1, 0);
           QTest::keyClick(&pane, Qt::Key_Delete);
         }},
        {"all the pane holds replaced",
         [&] {
           QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
           QTest::keyClicks(&pane, "z");
         }},
    };
    QTest::mouseClick(pane.viewport(), Qt::LeftButton);
    const Rows before(rows.begin(), rows.begin() + 5);
    for (const auto& edit : edits) {
      edit.edit();
      Rows expected = before;
      const Rows shown = RowsOf(PaneText());
      expected.insert(expected.end(), shown.begin(), shown.end());
      QVERIFY2(p().state().book().log().rows() == expected, edit.what);
    }
    QCOMPARE(p().state().book().log().rows(),
             (Rows{rows[0], rows[1], rows[2], rows[3], rows[4], "z"}));
    p().Choose(w().findChild<QAction*>(QStringLiteral("apply_edits_action")));
    QCOMPARE(FileRows(p().folder() / "_Log_actual.txt"),
             p().state().book().log().rows());
  }

  // Rows of a mebibyte, the longest a working log may hold, and one just
  // over the length the pane shows whole: shown cut short, they cannot be
  // changed by hand, and survive the edits of other rows byte for byte in
  // the saved log; the journal holds only the logged contact.
  void LongRowsAreShownShortAndKeptWhole() {
    std::string long_row;
    for (std::size_t i = 0; long_row.size() < (std::size_t{1} << 20); ++i) {
      long_row += "Bac\xE3u\xA0" + std::to_string(i) + ";";
    }
    long_row.resize(std::size_t{1} << 20);
    const std::string over(LongRows::kLongRowBytes + 1, 'w');
    const Rows rows{"first", long_row, "th\xA0ird", over, "fifth"};
    WriteBytes(p().folder() / "_Log_actual.txt", FileBytes(rows));
    p().WriteSettings(kStation);
    p().Start();
    QVERIFY(w().isVisible());
    LogPane& pane = *w().findChild<LogPane*>(QStringLiteral("log_pane"));
    for (int line : {1, 3}) {
      const QString shown = pane.document()->findBlockByNumber(line).text();
      QVERIFY(shown.size() < 2 * int(LongRows::kLongRowShownBytes));
      QCOMPARE(shown, LongRows::ShownText(rows[std::size_t(line)]));
    }

    QTest::mouseClick(pane.viewport(), Qt::LeftButton);
    GoToLine(2);
    QTest::keyClicks(&pane, "e");
    Rows expected = rows;
    // The no-break space (0xA0) of the edited row stays what it was.
    expected[2] = "eth\xA0ird";
    QCOMPARE(p().state().book().log().rows(), expected);

    // Typing into a long row, joining the next row to it, and deleting it
    // with its neighbours are each put back.
    GoToLine(1);
    QTest::keyClick(&pane, Qt::Key_Right);
    QTest::keyClicks(&pane, "q");
    GoToLine(4);
    QTest::keyClick(&pane, Qt::Key_Backspace);
    GoToLine(0);
    QTest::keyClick(&pane, Qt::Key_Right);
    QTextCursor selection = pane.textCursor();
    selection.setPosition(pane.document()->findBlockByNumber(2).position() + 1,
                          QTextCursor::KeepAnchor);
    pane.setTextCursor(selection);
    QTest::keyClick(&pane, Qt::Key_Delete);
    QCOMPARE(p().state().book().log().rows(), expected);
    QCOMPARE(RowsOf(PaneText()).size(), expected.size());
    QCOMPARE(pane.document()->findBlockByNumber(1).text(),
             LongRows::ShownText(long_row));

    // A new row right before a long one leaves it whole.
    GoToLine(0);
    QTest::keyClick(&pane, Qt::Key_End);
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClicks(&pane, "new");
    expected.insert(expected.begin() + 1, "new");
    QCOMPARE(p().state().book().log().rows(), expected);

    p().Choose(w().findChild<QAction*>(QStringLiteral("apply_edits_action")));
    QVERIFY(FileRows(p().folder() / "_Log_actual.txt") == expected);
    QTest::mouseClick(w().findChild<FlatField*>(QStringLiteral("call")),
                      Qt::LeftButton);
    TypeContact();
    expected.push_back(Row("1405", "YO9XYZ"));
    QVERIFY(FileRows(p().folder() / "_Log_actual.txt") == expected);
    QCOMPARE(ReadBytes(p().folder() / "_Back_up.txt"),
             expected.back() + "\r\n");
  }

  // Half a megabyte pasted into the middle of a row: a row of its own,
  // shown cut short, and saved whole. Five megabytes, a row the log could
  // not be read back with, are refused.
  void PastedLongRowsAreShownShortAndSavedWhole() {
    WriteBytes(p().folder() / "_Log_actual.txt", "first\r\nsecond\r\n");
    p().Start();
    LogPane& pane = *w().findChild<LogPane*>(QStringLiteral("log_pane"));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton);
    GoToLine(0);
    QTest::keyClick(&pane, Qt::Key_Right);
    QTest::keyClick(&pane, Qt::Key_Right);
    QGuiApplication::clipboard()->setText(
        FromCodePage(std::string(5'000'000, 'M') + "\nnext"));
    QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(p().state().book().log().rows() == (Rows{"first", "second"}));

    std::string pasted(500'000, 'M');
    pasted.replace(1'000, 1, "\xE3");
    QGuiApplication::clipboard()->setText(FromCodePage(pasted + "\nnext"));
    QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
    const Rows expected{"fi", pasted, "nextrst", "second"};
    QVERIFY(p().state().book().log().rows() == expected);
    QVERIFY(pane.document()->findBlockByNumber(1).text().size() <
            2 * int(LongRows::kLongRowShownBytes));
    QVERIFY(QTest::qWaitForWindowActive(&w()));

    p().Choose(w().findChild<QAction*>(QStringLiteral("apply_edits_action")));
    QVERIFY(FileRows(p().folder() / "_Log_actual.txt") == expected);
    // The next start reads it back.
    QVERIFY(LoadWorkingLog(p().folder() / "_Log_actual.txt") == expected);
  }

 private:
  // The cursor to the start of a line of the pane.
  void GoToLine(int line) {
    LogPane& pane = *w().findChild<LogPane*>(QStringLiteral("log_pane"));
    pane.setTextCursor(QTextCursor(pane.document()->findBlockByNumber(line)));
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::LogPaneEditTest)
#include "log_pane_edit_test.moc"
