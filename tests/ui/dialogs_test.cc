// SPDX-License-Identifier: GPL-3.0-or-later
// The station data dialog at start-up and from "Configurare", Help and
// Info, and the menus worked from the keyboard.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "tests/ui/window_fixture.h"
#include "ui/flat_controls.h"
#include "ui/help_windows.h"
#include "ui/station_dialog.h"

namespace tavro::testing {
namespace {

class DialogsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void StationDialogOpensAloneBeforeTheMainWindow() {
    p().WriteSettings(kContestStation);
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
    p().WriteSettings(kContestStation);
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
    p().WriteSettings(kContestStation);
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
    p().WriteSettings(kContestStation);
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
    p().WriteSettings(kContestStation + "Soapbox1=" + std::string(35, 'x') +
                      "\r\n");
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

  // The guide holds whole paragraphs, which the pane wraps at its width;
  // what the operator types into it is still there at the next showing.
  void HelpTextKeepsEditsUntilTheEnd() {
    p().Start();
    QStringList paragraphs;
    QString widest;
    int widest_advance = 0;
    int viewport_width = 0;
    int widest_lines = 0;
    qreal widest_line_width = 0;
    WhenModal([&](QWidget* dialog) {
      auto* help_window = qobject_cast<HelpWindow*>(dialog);
      QVERIFY(help_window);
      QPlainTextEdit* text = help_window->text_;
      const QFontMetrics metrics(text->font());
      QTextBlock widest_block;
      for (QTextBlock block = text->document()->firstBlock(); block.isValid();
           block = block.next()) {
        paragraphs << block.text();
        if (metrics.horizontalAdvance(block.text()) > widest_advance) {
          widest_advance = metrics.horizontalAdvance(block.text());
          widest_block = block;
        }
      }
      QVERIFY(widest_block.isValid());
      viewport_width = text->viewport()->width();
      // Asking for its place lays the block out at the pane's width.
      text->document()->documentLayout()->blockBoundingRect(widest_block);
      const QTextLayout* layout = widest_block.layout();
      widest = widest_block.text();
      widest_lines = layout->lineCount();
      for (int i = 0; i < layout->lineCount(); ++i) {
        widest_line_width =
            std::max(widest_line_width, layout->lineAt(i).naturalTextWidth());
      }
      QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClicks(text, "nota ");
      dialog->close();
    });
    p().Choose(w().help_action_);
    QCOMPARE(p().Focused(), w().call_);
    // A line cut in the middle of a sentence ends in neither of these.
    for (const QString& paragraph : paragraphs) {
      QVERIFY2(paragraph.isEmpty() || paragraph.endsWith(u'.') ||
                   paragraph.endsWith(u':') || paragraph.endsWith(u'!'),
               qPrintable(paragraph));
    }
    const QString guide = paragraphs.join(u'\n');
    for (const char* file :
         {"tavro.ini", "_Index.txt", "_Log_actual.txt", "_Back_up.txt"}) {
      QVERIFY2(guide.contains(QLatin1String(file)), file);
    }
    QVERIFY(!guide.contains(QLatin1String("Config.txt")));
    QVERIFY2(widest_advance > viewport_width, qPrintable(widest));
    QVERIFY2(widest_lines > 1, qPrintable(widest));
    QVERIFY(widest_line_width <= viewport_width);

    QString first_line;
    WhenModal([&](QWidget* dialog) {
      first_line = qobject_cast<HelpWindow*>(dialog)
                       ->text_->document()
                       ->firstBlock()
                       .text();
      dialog->close();
    });
    p().Choose(w().help_action_);
    QCOMPARE(first_line, QStringLiteral("nota ") + paragraphs.front());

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
    p().WriteSettings(kContestStation);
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
