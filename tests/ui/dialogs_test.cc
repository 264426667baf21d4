// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own windows over the main window: the station data dialog
// at start-up and from "Configurare", the two warnings before the log is
// emptied with their file dialogs, Help and Info, and the menus.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "tests/ui/window_fixture.h"
#include "ui/flat_controls.h"
#include "ui/help_windows.h"
#include "ui/station_dialog.h"
#include "ui/warning_dialogs.h"

namespace tavro::testing {
namespace {

const std::string kStation =
    "Indicativ=YO8TST\r\nNume=Ion\r\nJud=BC\r\nConcurs=Cupa Iernii\r\n"
    "Frecventa=3500\r\n";

// Two logged rows, calls YO9AAA and YO9BBB at 14 hours.
const std::string kRowA =
    "3500 PH 2024-03-09 1401 YO8TST        59  001 BC YO9AAA        59  001 "
    "NT ";
const std::string kRowB =
    "3500 PH 2024-03-09 1402 YO8TST        59  001 BC YO9BBB        59  002 "
    "VS ";

// The line starting with `keyword` in a file, or "" when there is none.
std::string LineStarting(const std::string& path, const std::string& keyword) {
  for (const std::string& row : FileRows(path)) {
    if (row.rfind(keyword, 0) == 0) return row;
  }
  return {};
}

class DialogsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiProgram> program_;
  UiProgram& p() { return *program_; }
  MainWindow& w() { return program_->window(); }

  void StartWithLog() {
    WriteBytes(p().folder() / "_Log_actual.txt",
               kRowA + "\r\n" + kRowB + "\r\n");
    p().WriteSettings(kStation);
    p().Start();
  }

  bool CallIsRed() {
    return w().call_->palette().color(QPalette::Text) == QColor(Qt::red);
  }

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void StationDialogOpensAloneBeforeTheMainWindow() {
    p().WriteSettings(kStation);
    bool main_window_hidden = false;
    QString callsign_shown;
    p().Start([&](QWidget* dialog) {
      main_window_hidden = !w().isVisible();
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      QVERIFY(station_dialog);
      callsign_shown = station_dialog->callsign_->text();
      QCOMPARE(QApplication::focusWidget(), station_dialog->callsign_);
      QCOMPARE(station_dialog->callsign_->selectedText(), callsign_shown);
      ClickButton(dialog, QStringLiteral("SALVARE"));
    });
    QVERIFY(main_window_hidden);
    QCOMPARE(callsign_shown, QStringLiteral("YO8TST"));
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8TST"));
    QCOMPARE(p().Focused(), w().call_);
    QCOMPARE(w().status_text_->text(), QStringLiteral("  Total qso: 0"));
  }

  // The close box copies nothing, but the station callsign still follows
  // the callsign field.
  void StartUpDialogClosedByItsCloseBox() {
    p().WriteSettings(kStation);
    p().Start([](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      station_dialog->callsign_->selectAll();
      QTest::keyClicks(station_dialog->callsign_, "yo8new");
      station_dialog->county_->selectAll();
      QTest::keyClicks(station_dialog->county_, "vs");
      dialog->close();
    });
    QCOMPARE(w().windowTitle(), QStringLiteral("    YO8TST"));
    QCOMPARE(w().county_sent_->text(), QStringLiteral("BC"));
    QCOMPARE(p().state().station_callsign(), std::string("YO8NEW"));
  }

  void ConfigurareRefillsFromStartUpValues() {
    p().WriteSettings(kStation);
    p().Start();

    WhenModal([](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      station_dialog->callsign_->setFocus();
      station_dialog->callsign_->selectAll();
      QTest::keyClicks(station_dialog->callsign_, "yo8zzz");
      station_dialog->county_->selectAll();
      QTest::keyClicks(station_dialog->county_, "vs");
      QCOMPARE(station_dialog->county_->text(), QStringLiteral("VS"));
      ClickButton(dialog, QStringLiteral("SALVARE"));
    });
    p().Choose(w().configure_action_);
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8ZZZ"));
    QCOMPARE(w().county_sent_->text(), QStringLiteral("VS"));
    QCOMPARE(p().Focused(), w().call_);

    // The next showing opens with the start-of-run values again; closed by
    // its close box it changes nothing.
    QString callsign_shown, county_shown;
    WhenModal([&](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      callsign_shown = station_dialog->callsign_->text();
      county_shown = station_dialog->county_->text();
      dialog->close();
    });
    p().Choose(w().configure_action_);
    QCOMPARE(callsign_shown, QStringLiteral("YO8TST"));
    QCOMPARE(county_shown, QStringLiteral("BC"));
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8ZZZ"));
    QCOMPARE(w().county_sent_->text(), QStringLiteral("VS"));
    QCOMPARE(p().Focused(), w().call_);
  }

  // Texts changed and left by the close box are still the station data
  // that an export and the shutdown take.
  void ClosedDialogKeepsTypedTexts() {
    p().WriteSettings(kStation);
    p().Start();
    WhenModal([](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      station_dialog->contest_->selectAll();
      QTest::keyClicks(station_dialog->contest_, "Cupa Verii");
      dialog->close();
    });
    p().Choose(w().configure_action_);
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8TST"));

    const std::string cabrillo = p().folder() / "contest.log";
    p().save_answers.push_back(QString::fromStdString(cabrillo));
    p().Choose(w().save_cabrillo_action_);
    QCOMPARE(LineStarting(cabrillo, "CONTEST:"),
             std::string("CONTEST:         Cupa Verii"));
    QCOMPARE(p().dialog_directories,
             std::vector<QString>{QString::fromStdString(p().folder().path())});

    QVERIFY(w().close());
    QCOMPARE(LineStarting(p().folder() / "tavro.ini", "Concurs="),
             std::string("Concurs=Cupa Verii"));
  }

  void StationDialogKeys() {
    p().WriteSettings(kStation + "Soapbox1=" + std::string(35, 'x') + "\r\n");
    bool still_open_after_keys = false;
    QStringList tab_order;
    QString soapbox_typed;
    p().Start([&](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      QTest::keyClick(station_dialog->callsign_, Qt::Key_Escape);
      QTest::keyClick(station_dialog->callsign_, Qt::Key_Return);
      still_open_after_keys = dialog->isVisible();
      for (int i = 0; i < 9; ++i) {
        tab_order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      // A longer text from the settings file is kept; typing stops at 30.
      QCOMPARE(station_dialog->soapbox1_->text().size(), 35);
      station_dialog->soapbox1_->selectAll();
      QTest::keyClicks(station_dialog->soapbox1_, QString(31, u'y'));
      soapbox_typed = station_dialog->soapbox1_->text();
      station_dialog->save_button_->setFocus();
      QTest::keyClick(station_dialog->save_button_, Qt::Key_Return);
    });
    QVERIFY(still_open_after_keys);
    QCOMPARE(tab_order.join(u' '),
             QStringLiteral("callsign name soapbox1 soapbox2 salvare county "
                            "contest category club"));
    QCOMPARE(soapbox_typed, QString(30, u'y'));
    QVERIFY(!w().station_dialog_->isVisible());
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8TST"));
  }

  void NewLogSavedFirst() {
    StartWithLog();
    const std::string cabrillo = p().folder() / "before.log";
    p().save_answers.push_back(QString::fromStdString(cabrillo));
    QString warning_caption;
    WhenModal([&](QWidget* dialog) {
      warning_caption = dialog->windowTitle();
      ClickButton(dialog, QStringLiteral("Salvez"));
    });
    p().Choose(w().new_log_action_);
    QCOMPARE(warning_caption, QStringLiteral("   Atentie !"));
    QVERIFY(LineStarting(cabrillo, "QSO:").find("YO9AAA") != std::string::npos);
    QCOMPARE(w().log_pane_->toPlainText(), QString());
    QCOMPARE(w().status_text_->text(), QStringLiteral("  Total qso: 0"));
    QCOMPARE(p().Focused(), w().call_);
    // The duplicate index went with the log.
    p().Type(QStringLiteral("yo9aaa"));
    QVERIFY(!CallIsRed());
    // The file follows at the next save only.
    QCOMPARE(FileRows(p().folder() / "_Log_actual.txt").size(), std::size_t(2));
  }

  void NewLogSaveCancelledThenCloseBox() {
    StartWithLog();
    p().Type(QStringLiteral("yo9aaa"));
    QVERIFY(CallIsRed());
    bool open_after_cancel = false;
    WhenModal([&](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Salvez"));  // the save is cancelled
      open_after_cancel = dialog->isVisible();
      dialog->close();
    });
    p().Choose(w().new_log_action_);
    QVERIFY(open_after_cancel);
    QCOMPARE(p().state().rows(), (std::vector<std::string>{kRowA, kRowB}));
    QVERIFY(!CallIsRed());
    p().Key(Qt::Key_F12);
    p().Type(QStringLiteral("yo9bbb"));
    QVERIFY(!CallIsRed());
  }

  void NewLogSaveFailureKeepsLogAndWarning() {
    StartWithLog();
    WriteBytes(p().folder() / "a file", "");
    p().save_answers.push_back(
        QString::fromStdString(p().folder() / "a file/under it.log"));
    bool open_after_failure = false;
    WhenModal([&](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Salvez"));
      open_after_failure = dialog->isVisible();
      dialog->close();
    });
    p().Choose(w().new_log_action_);
    QVERIFY(open_after_failure);
    QCOMPARE(p().errors.size(), std::size_t(1));
    QVERIFY(p().errors[0].contains(QStringLiteral("under it.log")));
    QCOMPARE(p().state().rows(), (std::vector<std::string>{kRowA, kRowB}));
  }

  void AdifWrittenBesideTheProgram() {
    StartWithLog();
    p().Choose(w().save_adif_action_);
    QVERIFY(p().errors.empty());
    QVERIFY(ReadBytes(p().folder() / "YO8TST_.adi").find("YO9BBB") !=
            std::string::npos);
  }

  void NewLogNotSaved() {
    StartWithLog();
    WhenModal([](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Nu Salvez"));
    });
    p().Choose(w().new_log_action_);
    QVERIFY(p().state().rows().empty());
    QCOMPARE(w().log_pane_->toPlainText(), QString());
    QVERIFY(p().dialog_directories.empty());
    p().Choose(w().apply_edits_action_);
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"), std::string());
    QCOMPARE(w().status_text_->text(), QStringLiteral("  Total qso: 0"));
  }

  void LoadLogNotSaved() {
    StartWithLog();
    const std::string cabrillo = p().folder() / "earlier.log";
    WriteBytes(cabrillo, "START-OF-LOG: 2.0\r\nQSO:  " + kRowB +
                             "\r\nqso:  lower case is passed over\r\n"
                             "QSO:  " +
                             kRowA + "\r\nEND-OF-LOG:");
    p().open_answers.push_back(QString::fromStdString(cabrillo));
    WhenModal([](QWidget* dialog) {
      ClickButton(dialog, QStringLiteral("Nu Salvez"));
    });
    p().Choose(w().load_log_action_);
    QCOMPARE(p().state().rows(), (std::vector<std::string>{kRowB, kRowA}));
    QCOMPARE(w().log_pane_->toPlainText(),
             QString::fromStdString(kRowB + "\n" + kRowA));
    QCOMPARE(w().status_text_->text(), QStringLiteral("  Total qso: 2"));
    QVERIFY(!w().load_log_warning_->isVisible());
    QCOMPARE(p().Focused(), w().call_);
  }

  void LoadLogAfterCancelledSaveAppends() {
    StartWithLog();
    const std::string cabrillo = p().folder() / "earlier.log";
    WriteBytes(cabrillo, "QSO:  loaded row\r\nEND-OF-LOG:");
    p().save_answers.push_back(std::nullopt);
    p().open_answers.push_back(QString::fromStdString(cabrillo));
    WhenModal(
        [](QWidget* dialog) { ClickButton(dialog, QStringLiteral("Salvez")); });
    p().Choose(w().load_log_action_);
    QCOMPARE(p().state().rows(),
             (std::vector<std::string>{kRowA, kRowB, "loaded row"}));
    QCOMPARE(w().status_text_->text(), QStringLiteral("  Total qso: 3"));
  }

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
    p().Choose(w().load_log_action_);
    QVERIFY(open_after_failure);
    QCOMPARE(p().errors.size(), std::size_t(1));
    QVERIFY(p().errors[0].contains(QStringLiteral("no such file.log")));
    // What was done before the failure stays done.
    QVERIFY(p().state().rows().empty());
    QCOMPARE(w().log_pane_->toPlainText(), QString());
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
    p().save_answers.push_back(
        QString::fromStdString(p().folder() / "before.log"));
    p().Choose(w().new_log_action_);
    QVERIFY(open_after_escape);
    QVERIFY(p().state().rows().empty());
    QVERIFY(!w().new_log_warning_->isVisible());
  }

  // Each showing of a warning opens on "Salvez", whichever button closed
  // it before, so that Enter never empties the log unsaved.
  void WarningsOpenOnSalvezEveryTime() {
    StartWithLog();
    for (QAction* command : {w().new_log_action_, w().load_log_action_}) {
      WhenModal([](QWidget* dialog) {
        ClickButton(dialog, QStringLiteral("Nu Salvez"));
      });
      p().Choose(command);
      QString focused;
      WhenModal([&](QWidget* dialog) {
        focused =
            qobject_cast<QAbstractButton*>(QApplication::focusWidget())->text();
        dialog->close();
      });
      p().Choose(command);
      QCOMPARE(focused, QStringLiteral("Salvez"));
    }
  }

  void HelpTextKeepsEditsUntilTheEnd() {
    p().Start();
    int lines = 0;
    WhenModal([&](QWidget* dialog) {
      auto* help_window = qobject_cast<HelpWindow*>(dialog);
      QVERIFY(help_window);
      lines = help_window->text_->document()->blockCount();
      QTest::keyClick(help_window->text_, Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClicks(help_window->text_, "nota ");
      dialog->close();
    });
    p().Choose(w().help_action_);
    QCOMPARE(lines, 47);
    QCOMPARE(p().Focused(), w().call_);
    QString first_line;
    WhenModal([&](QWidget* dialog) {
      first_line = qobject_cast<HelpWindow*>(dialog)
                       ->text_->document()
                       ->firstBlock()
                       .text();
      dialog->close();
    });
    p().Choose(w().help_action_);
    QVERIFY(first_line.startsWith(QStringLiteral("nota Destinat pentru")));

    QString greeting;
    QString licence;
    QSize licence_needs;
    QRect licence_place;
    QRect info_area;
    WhenModal([&](QWidget* dialog) {
      auto* info = qobject_cast<InfoWindow*>(dialog);
      greeting = info->greeting_->text();
      licence = info->licence_->text();
      licence_needs = info->licence_->sizeHint();
      licence_place = info->licence_->geometry();
      info_area = info->rect();
      dialog->close();
    });
    p().Choose(w().info_action_);
    QCOMPARE(greeting, QStringLiteral("Succes in concursuri !"));
    // The licence line is whole on screen: its label holds all of its text,
    // and the window all of the label.
    QCOMPARE(licence,
             QStringLiteral("Licenta: GPL-3.0 sau ulterioara; vezi LICENSE"));
    QVERIFY2(licence_needs.width() <= licence_place.width() &&
                 licence_needs.height() <= licence_place.height(),
             qPrintable(QStringLiteral("needs %1x%2, has %3x%4")
                            .arg(licence_needs.width())
                            .arg(licence_needs.height())
                            .arg(licence_place.width())
                            .arg(licence_place.height())));
    QVERIFY(info_area.contains(licence_place));
    QCOMPARE(p().Focused(), w().call_);
  }

  // The menus open with Alt and a letter and are worked with the arrows.
  void MenusByKeyboard() {
    p().WriteSettings(kStation);
    p().Start();
    QString opened;
    WhenModal([&](QWidget* dialog) {
      opened = dialog->objectName();
      dialog->close();
    });
    QTest::keyClick(w().call_, Qt::Key_P, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The menu opens on its first item; up from there is the last one.
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("StationDialog"));
    QVERIFY(QTest::qWaitForWindowActive(&w()));

    WhenModal([&](QWidget* dialog) {
      opened = dialog->objectName();
      dialog->close();
    });
    QTest::keyClick(w().call_, Qt::Key_H, Qt::AltModifier);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("InfoWindow"));
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    QCOMPARE(p().Focused(), w().call_);
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::DialogsTest)
#include "dialogs_test.moc"
