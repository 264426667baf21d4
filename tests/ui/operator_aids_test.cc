// SPDX-License-Identifier: GPL-3.0-or-later
// The aids beside the entry flow: the rate, the Alt letters, the calendar
// from the keyboard, the partial-call check and a callbook changed while
// the program runs.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "tests/ui/entry_fixture.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

// Drives the program's window with key and mouse events and checks what the operator would see:
// labels, lists and entry fields looked up by object name, and in places the contact held behind
// the form. Each test works on a fresh program, writes the log, callbook or settings it needs into
// that program's folder, and only then starts it. Checks that poll (the QTRY ones) stand where the
// result comes later than the key: a delayed click, a popup, focus moving back, or a file read on
// a worker.
class OperatorAidsTest : public EntryTest {
  Q_OBJECT

 private slots:
  // Qt Test runs init and cleanup around each test function and each data row, so the two calendar
  // rows do not share a window either.
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void RateFollowsContactsAndHandEdits() {
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9XYZ") + "\r\n");
    p().WriteSettings(kStation);
    p().Start();
    // One contact gives no interval to reckon from, so the rate is a dash while the hour's count
    // is already 1.
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("rate_text"))->text(),
             QStringLiteral("Rata: -, 1 in 60 min"));
    TypeContact(QStringLiteral("yo9abc"));
    // 15 an hour is one contact every four minutes.
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("rate_text"))->text(),
             QStringLiteral("Rata: 15/ora (ultimele 2), 2 in 60 min"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 2"));
    QCOMPARE(
        w().findChild<QLabel*>(QStringLiteral("rate_text"))->parentWidget(),
        w().findChild<QStatusBar*>(QStringLiteral("status_bar")));

    // A letter typed before the first row shifts its columns: no log line.
    QTest::mouseClick(
        w().findChild<LogPane*>(QStringLiteral("log_pane"))->viewport(),
        Qt::LeftButton);
    // Ctrl+Home puts the cursor before the first character, so the letter moves every column of
    // that row by one.
    QTest::keyClick(w().findChild<LogPane*>(QStringLiteral("log_pane")),
                    Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(w().findChild<LogPane*>(QStringLiteral("log_pane")), "x");
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("rate_text"))->text(),
             QStringLiteral("Rata: -, 1 in 60 min"));
    // The total stays at 2 although the rate now counts 1: the spoiled row is still in the log.
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 2"));
  }

  // Alt and the underlined letter reach the controls the mouse reached.
  void AltLettersReachEveryControl() {
    // The starting mode and control type are fixed here because the arrow keys below step from
    // them: Up from PH must give CW, and Down from type 0 must give Serial.
    p().WriteSettings(kStation + "Modul=PH\r\nTip_Control=0\r\n");
    p().Start();
    // Accepts focus on the control itself or on a direct child, as a composite control may pass
    // focus to an inner widget. Some widget must have the focus when this is called.
    auto focused_in = [this](QWidget* control) {
      return p().Focused() == control ||
             p().Focused()->parentWidget() == control;
    };
    p().Key(Qt::Key_Q, Qt::AltModifier);
    QVERIFY(focused_in(w().findChild<FlatList*>(QStringLiteral("frequency"))));
    p().Key(Qt::Key_Down);
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("7000"));
    // Stepping through the list must leave the focus in it; Enter is what returns to Call.
    QVERIFY(focused_in(w().findChild<FlatList*>(QStringLiteral("frequency"))));
    p().Enter();
    QCOMPARE(p().state().form().contact().fields.frequency,
             std::string("7000"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    p().Key(Qt::Key_M, Qt::AltModifier);
    QVERIFY(focused_in(w().findChild<FlatList*>(QStringLiteral("mode"))));
    p().Key(Qt::Key_Up);
    QCOMPARE(w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
             QStringLiteral("CW"));
    // The report follows the mode as soon as the list changes, before Enter is pressed.
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_sent"))->text(),
             QStringLiteral("599"));
    p().Enter();
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    p().Key(Qt::Key_T, Qt::AltModifier);
    QVERIFY(
        focused_in(w().findChild<FlatList*>(QStringLiteral("control_type"))));
    p().Key(Qt::Key_Down);
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("control_type"))->currentText(),
        QStringLiteral("Serial"));
    p().Enter();
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    QVERIFY(
        w().findChild<QCheckBox*>(QStringLiteral("auto_county"))->isChecked());
    p().Key(Qt::Key_A, Qt::AltModifier);
    // A button's Alt letter starts an animated click, which toggles the box only when a short
    // timer ends, so both the state and the focus are polled.
    QTRY_VERIFY(
        !w().findChild<QCheckBox*>(QStringLiteral("auto_county"))->isChecked());
    QTRY_COMPARE(p().Focused(),
                 w().findChild<FlatField*>(QStringLiteral("call")));

    p().Key(Qt::Key_D, Qt::AltModifier);
    QCOMPARE(p().Focused(), static_cast<QWidget*>(w().findChild<DatePicker*>(
                                QStringLiteral("contest_date"))));
    // The captions show the same text, the letter underlined.
    for (const char* caption :
         {"&Data:", "&QRG:", "&Tip Control:", "&Mod:", "&Cod"}) {
      // A label's Alt letter works only when the label has a buddy to hand the focus to. Finding
      // the text is therefore not enough: a matching label without a buddy leaves this false.
      bool found = false;
      for (QLabel* label : w().findChildren<QLabel*>()) {
        if (label->text() == QLatin1String(caption)) found = label->buddy();
      }
      QVERIFY2(found, caption);
    }
    QCOMPARE(w().findChild<QCheckBox*>(QStringLiteral("auto_county"))->text(),
             QStringLiteral("&Auto - Jud"));

    // The code sent, away from the Tab order, has its own letter: a new
    // code typed over it, and Enter back to Call.
    p().Key(Qt::Key_C, Qt::AltModifier);
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("code_sent")));
    p().Type(QStringLiteral("top"));
    // Exactly TOP shows two things: the old code was replaced, not added to, and small letters
    // were turned into capitals.
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             QStringLiteral("TOP"));
    p().Enter();
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QCOMPARE(p().state().form().contact().fields.code_sent, std::string("TOP"));
  }

  // Key and modifiers travel as plain ints and are turned back into Qt's flags where the key is
  // pressed.
  void KeysOpenTheCalendar_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
  }

  void KeysOpenTheCalendar() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    p().Start();
    // A fixed date in mid-month makes the outcome plain: one step right from 5 March is 6 March.
    w().findChild<DatePicker*>(QStringLiteral("contest_date"))
        ->setDate(QDate(2024, 3, 5));
    w().findChild<DatePicker*>(QStringLiteral("contest_date"))->setFocus();
    p().Key(key, Qt::KeyboardModifiers(modifiers));
    QWidget* calendar =
        w().findChild<DatePicker*>(QStringLiteral("contest_date"))
            ->calendarWidget();
    // The calendar widget sits inside a popup, so it is the popup, its window(), whose visibility
    // tells open from closed.
    QTRY_VERIFY(calendar->window()->isVisible());
    // The open calendar takes the keys, wherever the focus went meanwhile.
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(),
                    Qt::Key_Right);
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(),
                    Qt::Key_Return);
    QTRY_VERIFY(!calendar->window()->isVisible());
    QCOMPARE(w().findChild<DatePicker*>(QStringLiteral("contest_date"))->date(),
             QDate(2024, 3, 6));
    // The picked date must reach the contact as well as the picker, or the next contact would be
    // logged under the old day.
    QCOMPARE(p().state().form().contact().DateText(),
             std::string("2024-03-06"));
    QTRY_COMPARE(p().Focused(),
                 w().findChild<FlatField*>(QStringLiteral("call")));
  }

  void PartialCallsInTheStatusBar() {
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9XYZ") + "\r\n");
    std::string callbook = "YO9ABC    BC\r\n";
    // Makes 26 calls, YO9XYAX to YO9XYZX, more than the label has room for.
    for (char c = 'A'; c <= 'Z'; ++c) {
      callbook += "YO9XY" + std::string(1, c) + "X\r\n";
    }
    WriteBytes(p().folder() / "_Index.txt", callbook);
    p().WriteSettings(kStation);
    p().Start();
    QLabel* partial = w().findChild<QLabel*>(QStringLiteral("partial_calls"));
    QCOMPARE(partial->parentWidget(),
             w().findChild<QStatusBar*>(QStringLiteral("status_bar")));
    p().Type(QStringLiteral("yo"));
    // Two characters are too few to search with; the list is there once YO9A is typed.
    QCOMPARE(partial->text(), QString());
    p().Type(QStringLiteral("9a"));
    QCOMPARE(partial->text(), QStringLiteral("YO9ABC"));
    p().Key(Qt::Key_Backspace);
    p().Type(QStringLiteral("xy"));
    // As many whole calls as fit, in alphabetical order.
    const QString shown = partial->text();
    QVERIFY2(shown.startsWith(QStringLiteral("YO9XYAX YO9XYBX YO9XYCX")),
             qPrintable(shown));
    // YO9XYZX sorts last of all the matches for YO9XY, so its absence shows that the list was cut
    // to the room there is.
    QVERIFY2(!shown.contains(QStringLiteral("YO9XYZX")), qPrintable(shown));
    QVERIFY(partial->fontMetrics().horizontalAdvance(shown) <=
            partial->contentsRect().width());
    // The equal call first, marked as worked in this hour.
    p().Type(QStringLiteral("z"));
    // YO9XYZ is not in this callbook, which has only YO9XYZX; it comes from the log row written
    // above. The calls worked are searched too.
    QCOMPARE(partial->text(), QStringLiteral("YO9XYZ* YO9XYZX"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 1"));
    p().Key(Qt::Key_F12);
    // F12 must clear the matches too, or they would stand beside an empty entry.
    QCOMPARE(partial->text(), QString());
  }

  // The file is read again on a worker; the window shows the new lines
  // once they are read, without another key.
  void ChangedCallbookShowsWithoutAnotherKey() {
    const std::string callbook = p().folder() / "_Index.txt";
    // The call is padded to ten columns, then come the county's two letters, a space and free
    // text.
    WriteBytes(callbook, "YO9XYZ    AB Ion din Bacau\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("callbook_info"))->text(),
             QStringLiteral("Ion din Bacau"));
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("AB"));
    WriteBytes(callbook, "YO9XYZ    VS Vasile din Vaslui\r\n");
    // Taking off the last letter and typing it again makes the program look the call up once more.
    // No key follows, so the new text has to arrive by itself.
    p().Key(Qt::Key_Backspace);
    p().Type(QStringLiteral("z"));
    QTRY_COMPARE(
        w().findChild<QLabel*>(QStringLiteral("callbook_info"))->text(),
        QStringLiteral("Vasile din Vaslui"));
    // Checked without polling: the county must change together with the text, not at some later
    // key.
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("VS"));
    // The late answer must leave the typed call alone.
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
  }
};

}  // namespace
}  // namespace tavro::testing

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(tavro::testing::OperatorAidsTest)
#include "operator_aids_test.moc"
