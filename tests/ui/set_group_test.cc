// SPDX-License-Identifier: GPL-3.0-or-later
// The " Set: " group worked from the keyboard: the mode, the control type
// and the date change their values with the arrows, and return to the
// contact's fields when confirmed; Tab goes round the contact's fields.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>

#include "tests/ui/entry_fixture.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

class SetGroupTest : public EntryTest {
  Q_OBJECT

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void ModeSetsBothRst_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("rst");
    QTest::newRow("CW") << int(Qt::Key_Up) << "599";
    QTest::newRow("PH") << int(Qt::Key_Down) << "59";
  }

  void ModeSetsBothRst() {
    QFETCH(int, key);
    QFETCH(QString, rst);
    // From PH the list moves up to CW, from CW down to PH.
    p().WriteSettings(kStation +
                      (key == Qt::Key_Up ? "Modul=PH\r\n" : "Modul=CW\r\n") +
                      "rstTrs=57\r\nrstRec=55\r\n");
    p().Start();
    // Values from the settings file run no change steps.
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_sent"))->text(),
             QStringLiteral("57"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_received"))->text(),
             QStringLiteral("55"));

    w().findChild<FlatList*>(QStringLiteral("mode"))->setFocus();
    p().Key(key);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_sent"))->text(),
             rst);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_received"))->text(),
             rst);
    // An arrow changes the value only; Enter confirms it.
    QCOMPARE(p().Focused(), w().findChild<FlatList*>(QStringLiteral("mode")));
    p().Enter();
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  void CodeSentRefilledInSerialMode_data() {
    QTest::addColumn<int>("control_type");
    QTest::addColumn<QString>("after");
    QTest::newRow("Serial") << 1 << "0";
    QTest::newRow("Fix") << 0 << "";
    QTest::newRow("Stafeta") << 2 << "";
  }

  void CodeSentRefilledInSerialMode() {
    QFETCH(int, control_type);
    QFETCH(QString, after);
    p().WriteSettings("Tip_Control=" + std::to_string(control_type) + "\r\n");
    p().Start();
    QTest::mouseClick(w().findChild<FlatField*>(QStringLiteral("code_sent")),
                      Qt::LeftButton);
    p().Key(Qt::Key_End);
    for (int i = 0; i < 3; ++i) p().Key(Qt::Key_Backspace);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             after);
  }

  void ControlTypeMovesFocus_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Fix to Serial: Call") << 0 << int(Qt::Key_Down) << "call";
    QTest::newRow("Serial to Stafeta: Code sent")
        << 1 << int(Qt::Key_Down) << "code_sent";
    QTest::newRow("Serial to Fix: Code sent")
        << 1 << int(Qt::Key_Up) << "code_sent";
  }

  void ControlTypeMovesFocus() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(QString, focus);
    p().WriteSettings("Tip_Control=" + std::to_string(from) + "\r\n");
    p().Start();
    w().findChild<FlatList*>(QStringLiteral("control_type"))->setFocus();
    p().Key(key);
    QCOMPARE(p().Focused(),
             w().findChild<FlatList*>(QStringLiteral("control_type")));
    p().Enter();
    QCOMPARE(p().Focused()->objectName(), focus);
    if (focus == QStringLiteral("code_sent")) {
      // Nothing selected: a call typed by habit adds to the code instead
      // of replacing it, and Enter goes back to Call.
      QVERIFY(!w().findChild<FlatField*>(QStringLiteral("code_sent"))
                   ->hasSelectedText());
      p().Enter();
      QCOMPARE(p().Focused(),
               w().findChild<FlatField*>(QStringLiteral("call")));
    }
  }

  // Tab goes round the contact's fields and the date picker, one key each.
  void TabCyclesThroughTheFlow() {
    p().Start();
    const QList<QWidget*> forward = {
        w().findChild<FlatField*>(QStringLiteral("code_received")),
        w().findChild<FlatField*>(QStringLiteral("county_received")),
        w().findChild<FlatField*>(QStringLiteral("hour")),
        w().findChild<FlatField*>(QStringLiteral("minute")),
        w().findChild<DatePicker*>(QStringLiteral("contest_date")),
        w().findChild<FlatField*>(QStringLiteral("call"))};
    for (QWidget* next : forward) {
      p().Key(Qt::Key_Tab);
      QCOMPARE(p().Focused(), next);
    }
    p().Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(p().Focused(), static_cast<QWidget*>(w().findChild<DatePicker*>(
                                QStringLiteral("contest_date"))));
    p().Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("minute")));
  }

  void DatePickerSetsContestDate() {
    p().Start();
    // The picker shows the date a contact logged now gets.
    QCOMPARE(w().findChild<DatePicker*>(QStringLiteral("contest_date"))->date(),
             QDate(2024, 3, 9));
    QCOMPARE(p().state().form().contact().DateText(),
             std::string("2024-03-09"));

    // A digit typed is not a date yet; Enter makes it one and goes back to
    // Call.
    w().findChild<DatePicker*>(QStringLiteral("contest_date"))->setFocus();
    w().findChild<DatePicker*>(QStringLiteral("contest_date"))
        ->setSelectedSection(QDateTimeEdit::DaySection);
    p().Type(QStringLiteral("5"));
    QCOMPARE(p().state().form().contact().DateText(),
             std::string("2024-03-09"));
    QCOMPARE(p().Focused(), static_cast<QWidget*>(w().findChild<DatePicker*>(
                                QStringLiteral("contest_date"))));
    p().Enter();
    QCOMPARE(p().state().form().contact().DateText(),
             std::string("2024-03-05"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    w().findChild<DatePicker*>(QStringLiteral("contest_date"))->setFocus();
    p().Key(Qt::Key_Up);  // one step of the section being edited
    QVERIFY(
        w().findChild<DatePicker*>(QStringLiteral("contest_date"))->date() !=
        QDate(2024, 3, 5));
    const QDate date =
        w().findChild<DatePicker*>(QStringLiteral("contest_date"))->date();
    QCOMPARE(QString::fromStdString(p().state().form().contact().DateText()),
             date.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(p().Focused(), static_cast<QWidget*>(w().findChild<DatePicker*>(
                                QStringLiteral("contest_date"))));
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::SetGroupTest)
#include "set_group_test.moc"
