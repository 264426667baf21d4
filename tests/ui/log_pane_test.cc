// SPDX-License-Identifier: GPL-3.0-or-later
// The log pane and the files behind it: the callbook's county, hand edits,
// the rows the pane gives back, Romanian letters, and the start-up and
// shutdown that fail.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "tests/ui/entry_fixture.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

class LogPaneTest : public EntryTest {
  Q_OBJECT

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void CallbookCountyReplacedByTyping() {
    p().WriteSettings(kStation);
    WriteBytes(p().folder() / "_Index.txt", "YO9XYZ    VS Vaslui\r\n");
    p().Start();
    p().Type(QStringLiteral("9xyz"));
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("VS"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("callbook_info"))->text(),
             QStringLiteral("Vaslui"));
    p().Enter();
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    p().Enter();
    p().Type(QStringLiteral("7"));
    p().Enter();
    p().Type(QStringLiteral("nt"));
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("NT"));
    p().Enter();
    QCOMPARE(p().state().book().log().rows().back().substr(71),
             std::string("NT "));
  }

  void HandEditsAreRowsAtOnce() {
    const std::string first = Row("1401", "YO9XYZ");
    WriteBytes(p().folder() / "_Log_actual.txt", first + "\r\n");
    p().Start();
    QTest::mouseClick(
        w().findChild<LogPane*>(QStringLiteral("log_pane"))->viewport(),
        Qt::LeftButton);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Return);
    QTest::keyClicks(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                     "hand row");
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Return);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Return);
    // A line end after the last row adds none; the blank row before it counts.
    QCOMPARE(p().state().book().log().rows(),
             (std::vector<std::string>{first, "hand row", ""}));
    // The total follows the pane before the edit is saved.
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 3"));

    p().Choose(w().findChild<QAction*>(QStringLiteral("apply_edits_action")));
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"),
             first + "\r\nhand row\r\n\r\n");
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 3"));
  }

  // A logged contact is appended to the pane, after a blank last row too.
  void LoggedContactFollowsBlankRow() {
    WriteBytes(p().folder() / "_Log_actual.txt", "\r\n");
    p().WriteSettings(kStation);
    p().Start();
    QCOMPARE(p().state().book().log().rows(), std::vector<std::string>{""});
    TypeContact();
    QCOMPARE(w().findChild<LogPane*>(QStringLiteral("log_pane"))
                 ->document()
                 ->blockCount(),
             2);
    QCOMPARE(PaneText(), QString::fromStdString("\n" + Row("1405", "YO9XYZ")));
    TypeContact(QStringLiteral("yo9abc"));
    QCOMPARE(PaneText(), QString::fromStdString("\n" + Row("1405", "YO9XYZ") +
                                                "\n" + Row("1405", "YO9ABC")));
  }

  // The pane gives back the rows it shows: a blank last row, or a line end
  // typed after the last row, neither gains nor loses a row.
  void PaneAndRowsAgreeAtTheEnd() {
    WriteBytes(p().folder() / "_Log_actual.txt", "a\r\n\r\n");
    p().WriteSettings(kStation);
    p().Start();
    QTest::mouseClick(
        w().findChild<LogPane*>(QStringLiteral("log_pane"))->viewport(),
        Qt::LeftButton);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(w().findChild<LogPane*>(QStringLiteral("log_pane")), "b");
    QCOMPARE(p().state().book().log().rows(),
             (std::vector<std::string>{"ba", ""}));

    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Backspace);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Backspace);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Return);
    QCOMPARE(p().state().book().log().rows(), std::vector<std::string>{"ba"});
    QTest::mouseClick(w().findChild<FlatField*>(QStringLiteral("call")),
                      Qt::LeftButton);
    TypeContact();
    const std::vector<std::string> logged{"ba", Row("1405", "YO9XYZ")};
    QCOMPARE(p().state().book().log().rows(), logged);
    QCOMPARE(PaneText(), QString::fromStdString("ba\n" + logged[1]));
  }

  void RomanianLettersReachTheFiles() {
    WriteBytes(p().folder() / "_Log_actual.txt", "Bac\xE3u\r\n");
    p().WriteSettings(kStation);
    p().Start();
    QCOMPARE(PaneText(), QStringLiteral("Bac\u0103u"));
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Enter();
    p().Enter();
    p().Type(QStringLiteral("\u0219\u0163"));  // s comma below, t cedilla
    p().Enter();
    p().Enter();  // logged without a code received
    const std::vector<std::string> rows =
        FileRows(p().folder() / "_Log_actual.txt");
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0], std::string("Bac\xE3u"));
    QCOMPARE(rows[1].substr(71), std::string("\xAA\xDE "));
  }

  // A hand edit anywhere in the pane leaves the bytes of the other rows as
  // they were, the no-break space 0xA0 included.
  void HandEditKeepsEveryByte() {
    WriteBytes(p().folder() / "_Log_actual.txt", "a\xA0\xE3\r\nz\r\n");
    p().Start();
    QTest::mouseClick(
        w().findChild<LogPane*>(QStringLiteral("log_pane"))->viewport(),
        Qt::LeftButton);
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w().findChild<LogPane*>(QStringLiteral("log_pane")), "y");
    QCOMPARE(p().state().book().log().rows(),
             (std::vector<std::string>{"a\xA0\xE3", "zy"}));
  }

  void FailedShutdownKeepsTheWindowOpen() {
    p().Start();
    std::filesystem::create_directory(p().folder() / "_Log_actual.txt");
    QVERIFY(!w().close());
    QVERIFY(w().isVisible());
    QCOMPARE(p().errors.size(), std::size_t(1));
    QVERIFY(p().errors[0].contains(QStringLiteral("_Log_actual.txt")));
    QVERIFY(!std::filesystem::exists(p().folder() / "tavro.ini"));

    std::filesystem::remove(p().folder() / "_Log_actual.txt");
    QVERIFY(w().close());
    QVERIFY(std::filesystem::exists(p().folder() / "tavro.ini"));
  }

  // Settings that cannot be written are said, and the window closes: the
  // log and the journal are safe.
  void UnwritableSettingsDoNotKeepTheWindowOpen() {
    p().WriteSettings("Indicativ=YO8TST\r\n");
    WriteBytes(p().folder() / "_Log_actual.txt", "row one\r\n");
    p().Start();
    // The file's own bits: a protected file is never replaced, even by root.
    std::filesystem::permissions(p().folder() / "tavro.ini",
                                 std::filesystem::perms::owner_read);
    // The operator clicks the title bar's close again while the notice is
    // up: the notice is seen with the window, and the log is not written
    // again.
    bool shown_with_the_window = false;
    p().while_message_up = [&](const QString&) {
      shown_with_the_window = w().isVisible();
      w().close();
    };
    QVERIFY(w().close());
    QVERIFY(shown_with_the_window);
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"),
             std::string("row one\r\n"));
    QVERIFY(p().errors.empty());
    QCOMPARE(p().messages.size(), std::size_t(1));
    QVERIFY(p().messages[0].contains(QStringLiteral("tavro.ini")));
    QCOMPARE(ReadBytes(p().folder() / "tavro.ini"),
             std::string("[Setari]\r\nIndicativ=YO8TST\r\n"));
    QVERIFY(std::filesystem::exists(p().folder() / "_Log_actual.txt"));
    std::filesystem::permissions(p().folder() / "tavro.ini",
                                 std::filesystem::perms::owner_all);
  }

  void SecondCopyWritesNothing() {
    p().Start();
    std::vector<QString> errors;
    OperatorPrompts prompts;
    prompts.show_error = [&](QWidget*, const QString& text) {
      errors.push_back(text);
    };
    MainWindow second(p().folder() / "tavro", FixedStart, prompts);
    QVERIFY(!second.Create());
    QCOMPARE(errors.size(), std::size_t(1));
    QVERIFY(!std::filesystem::exists(p().folder() / "_Log_actual.txt"));
    QVERIFY(!std::filesystem::exists(p().folder() / "tavro.ini"));
  }

  void StartUpFailureIsShownAndTheWindowOpens() {
    std::filesystem::create_directory(p().folder() / "_Back_up.txt");
    p().Start();
    QCOMPARE(p().errors.size(), std::size_t(1));
    QVERIFY(p().errors[0].contains(QStringLiteral("_Back_up.txt")));
    QVERIFY(w().isVisible());
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::LogPaneTest)
#include "log_pane_test.moc"
