// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that empty or write the log: the two warnings before the log
// is emptied, with their file dialogs, and the ADIF export.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/flat_controls.h"
#include "ui/warning_dialogs.h"

namespace tavro::testing {
namespace {

// Two logged rows, calls YO9AAA and YO9BBB at 14 hours.
const std::string kRowA =
    "3500 PH 2024-03-09 1401 YO8TST        59  001 BC YO9AAA        59  001 "
    "NT ";
// Differs from kRowA in the minute, the call and the last two fields, so a comparison shows which
// of the two rows is present and in which order. The trailing space belongs to the row.
const std::string kRowB =
    "3500 PH 2024-03-09 1402 YO8TST        59  001 BC YO9BBB        59  002 "
    "VS ";

// A test of a warning arms WhenModal() first and only then triggers the command with Choose(),
// because the command blocks inside the modal dialog until the armed act has answered it. Where an
// act copies what it sees into a local, the check waits until Choose() has returned: a QVERIFY
// failing inside the act would leave only the act, with the dialog perhaps still open.
class WarningsTest : public WindowTest {
  Q_OBJECT

 private:
  // The log and the settings have to be in the folder before Start(), which reads them. Afterwards
  // the log holds kRowA and kRowB, and both their calls count as duplicates.
  void StartWithLog() {
    WriteBytes(p().folder() / "_Log_actual.txt",
               kRowA + "\r\n" + kRowB + "\r\n");
    p().WriteSettings(kContestStation);
    p().Start();
  }

  // A duplicate call is shown by the colour of the field's text alone, so the palette is what
  // tells whether the duplicate index knows the call just typed.
  bool CallIsRed() {
    return w().findChild<FlatField*>(QStringLiteral("call"))
               ->palette()
               .color(QPalette::Text) == QColor(Qt::red);
  }

 private slots:
  // p() dereferences program_, so it holds only between init() and cleanup(), and w() only once
  // Start() has made the window.
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void NewLogSavedFirst() {
    StartWithLog();
    const std::string cabrillo = p().folder() / "before.log";
    p().save_answers.push_back(QString::fromStdString(cabrillo));
    QString warning_caption;
    WhenModal([&](QWidget* dialog) {
      warning_caption = dialog->windowTitle();
      ClickButton(dialog, QStringLiteral("Salvez"));
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("new_log_action")));
    QCOMPARE(warning_caption, QStringLiteral("   Atentie !"));
    // LineStarting() gives the first QSO line, which comes from kRowA; finding its call shows that
    // the rows were saved before the log was emptied.
    QVERIFY(LineStarting(cabrillo, "QSO:").find("YO9AAA") != std::string::npos);
    QCOMPARE(w().findChild<LogPane*>(QStringLiteral("log_pane"))->toPlainText(),
             QString());
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 0"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    // The duplicate index went with the log.
    p().Type(QStringLiteral("yo9aaa"));
    // The same typing turns the field red while kRowA is still logged, as the next test checks.
    QVERIFY(!CallIsRed());
    // The file follows at the next save only.
    QCOMPARE(FileRows(p().folder() / "_Log_actual.txt").size(), std::size_t(2));
  }

  void NewLogSaveCancelledThenCloseBox() {
    StartWithLog();
    p().Type(QStringLiteral("yo9aaa"));
    QVERIFY(CallIsRed());
    bool open_after_cancel = false;
    // No save answer is queued, so the file dialog reports a cancel. The click returns only after
    // that, so isVisible() already shows the outcome; the act must then close the dialog itself or
    // Choose() would never return.
    WhenModal([&](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Salvez"));  // the save is cancelled
      open_after_cancel = dialog->isVisible();
      dialog->close();
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("new_log_action")));
    QVERIFY(open_after_cancel);
    // Closed by its title bar, it changed nothing: the log and its
    // duplicates stay.
    QCOMPARE(p().state().book().log().rows(),
             (std::vector<std::string>{kRowA, kRowB}));
    QVERIFY(CallIsRed());
    p().Key(Qt::Key_F12);
    // This call was not typed before the warning, so its red comes from a new look-up and not from
    // a colour left on the field.
    p().Type(QStringLiteral("yo9bbb"));
    QVERIFY(CallIsRed());
  }

  void NewLogSaveFailureKeepsLogAndWarning() {
    StartWithLog();
    // A plain file stands where the save path needs a folder, so "a file/under it.log" cannot be
    // created and the save fails on every system.
    WriteBytes(p().folder() / "a file", "");
    p().save_answers.push_back(
        QString::fromStdString(p().folder() / "a file/under it.log"));
    bool open_after_failure = false;
    WhenModal([&](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Salvez"));
      open_after_failure = dialog->isVisible();
      dialog->close();
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("new_log_action")));
    QVERIFY(open_after_failure);
    QCOMPARE(p().errors.size(), std::size_t(1));
    QVERIFY(p().errors[0].contains(QStringLiteral("under it.log")));
    QCOMPARE(p().state().book().log().rows(),
             (std::vector<std::string>{kRowA, kRowB}));
  }

  // The file name is built from the callsign in kContestStation, YO8TST, followed by "_.adi". The
  // call looked for is the one in the last row, so an export that stopped after the first row
  // would fail.
  void AdifWrittenBesideTheProgram() {
    StartWithLog();
    p().Choose(w().findChild<QAction*>(QStringLiteral("save_adif_action")));
    QVERIFY(p().errors.empty());
    QVERIFY(ReadBytes(p().folder() / "YO8TST_.adi").find("YO9BBB") !=
            std::string::npos);
  }

  void NewLogNotSaved() {
    StartWithLog();
    WhenModal([](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Nu Salvez"));
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("new_log_action")));
    QVERIFY(p().state().book().log().rows().empty());
    QCOMPARE(w().findChild<LogPane*>(QStringLiteral("log_pane"))->toPlainText(),
             QString());
    // The fixture records the folder of every file dialog, even a cancelled one, so an empty list
    // proves that none was opened.
    QVERIFY(p().dialog_directories.empty());
    // Emptying the log leaves the file alone; this command writes it. An empty log gives a file of
    // no bytes, without even a line end.
    p().Choose(w().findChild<QAction*>(QStringLiteral("apply_edits_action")));
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"), std::string());
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 0"));
  }

  void LoadLogNotSaved() {
    StartWithLog();
    const std::string cabrillo = p().folder() / "earlier.log";
    // The file holds the rows in the order B, A. The old log had A, B, so the order tells loaded
    // rows from left-over ones, which the total of 2 could not. What follows "QSO:" and its two
    // spaces must come back unchanged, while the header, the lower-case line and the end line add
    // no row.
    WriteBytes(cabrillo, "START-OF-LOG: 2.0\r\nQSO:  " + kRowB +
                             "\r\nqso:  lower case is passed over\r\n"
                             "QSO:  " +
                             kRowA + "\r\nEND-OF-LOG:");
    p().open_answers.push_back(QString::fromStdString(cabrillo));
    WhenModal([](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Nu Salvez"));
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("load_log_action")));
    QCOMPARE(p().state().book().log().rows(),
             (std::vector<std::string>{kRowB, kRowA}));
    QCOMPARE(w().findChild<LogPane*>(QStringLiteral("log_pane"))->toPlainText(),
             QString::fromStdString(kRowB + "\n" + kRowA));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 2"));
    // The warning is still found as a child after it was answered: it is hidden, not destroyed.
    QVERIFY(!w().findChild<LoadLogWarning*>(QStringLiteral("LoadLogWarning"))
                 ->isVisible());
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  // Unlike the new-log warning, which stays open when its save is cancelled, this one goes on to
  // the open dialog. The old rows were neither saved nor dropped, so the loaded one is added after
  // them: 2 + 1 = 3.
  void LoadLogAfterCancelledSaveAppends() {
    StartWithLog();
    const std::string cabrillo = p().folder() / "earlier.log";
    // "loaded row" has none of the fields of a contact, yet it is taken and counted as it stands.
    WriteBytes(cabrillo, "QSO:  loaded row\r\nEND-OF-LOG:");
    p().save_answers.push_back(std::nullopt);
    p().open_answers.push_back(QString::fromStdString(cabrillo));
    WhenModal(
        [](QWidget* dialog) { ClickButton(dialog, QStringLiteral("Salvez")); });
    p().Choose(w().findChild<QAction*>(QStringLiteral("load_log_action")));
    QCOMPARE(p().state().book().log().rows(),
             (std::vector<std::string>{kRowA, kRowB, "loaded row"}));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 3"));
  }

  // "Nu Salvez" empties the log before the file is read, so a file that cannot be opened leaves an
  // empty log, one error and the warning still up for another choice.
  void LoadFailureKeepsTheWarningOpen() {
    StartWithLog();
    p().open_answers.push_back(
        QString::fromStdString(p().folder() / "no such file.log"));
    bool open_after_failure = false;
    WhenModal([&](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Nu Salvez"));
      open_after_failure = dialog->isVisible();
      dialog->close();
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("load_log_action")));
    QVERIFY(open_after_failure);
    QCOMPARE(p().errors.size(), std::size_t(1));
    QVERIFY(p().errors[0].contains(QStringLiteral("no such file.log")));
    // What was done before the failure stays done.
    QVERIFY(p().state().book().log().rows().empty());
    QCOMPARE(w().findChild<LogPane*>(QStringLiteral("log_pane"))->toPlainText(),
             QString());
  }

  // "Salvez" opens with the focus, so Enter chooses it; Escape does nothing.
  void WarningKeys() {
    StartWithLog();
    bool open_after_escape = false;
    WhenModal([&](QWidget* dialog) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      open_after_escape = dialog->isVisible();
      QCOMPARE(QApplication::focusWidget()->objectName(),
               QStringLiteral("salvez"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Queued after WhenModal() but still in time, since the act runs only once Choose() lets the
    // event loop turn.
    p().save_answers.push_back(
        QString::fromStdString(p().folder() / "before.log"));
    p().Choose(w().findChild<QAction*>(QStringLiteral("new_log_action")));
    QVERIFY(open_after_escape);
    QVERIFY(p().state().book().log().rows().empty());
    QVERIFY(!w().findChild<NewLogWarning*>(QStringLiteral("NewLogWarning"))
                 ->isVisible());
  }

  // Each showing of a warning opens on "Salvez", whichever button closed
  // it before, so that Enter never empties the log unsaved.
  void WarningsOpenOnSalvezEveryTime() {
    StartWithLog();
    for (QAction* command :
         {w().findChild<QAction*>(QStringLiteral("new_log_action")),
          w().findChild<QAction*>(QStringLiteral("load_log_action"))}) {
      // The first showing is closed through the other button, the case that could leave the focus
      // there. For the load command no open answer is queued, so its file dialog is cancelled, and
      // the warning must still close or Choose() would not return.
      WhenModal([](QWidget* dialog) {
        ClickButton(dialog, QStringLiteral("Nu Salvez"));
      });
      p().Choose(command);
      QString focused;
      WhenModal([&](QWidget* dialog) {
        // The focus is read before close(), while the dialog still holds it.
        focused =
            qobject_cast<QAbstractButton*>(QApplication::focusWidget())->text();
        dialog->close();
      });
      p().Choose(command);
      QCOMPARE(focused, QStringLiteral("Salvez"));
    }
  }
};

}  // namespace
}  // namespace tavro::testing

// Supplies main() with a QApplication and runs the private slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cc file.
QTEST_MAIN(tavro::testing::WarningsTest)
#include "warnings_test.moc"
