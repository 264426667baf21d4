// SPDX-License-Identifier: GPL-3.0-or-later
// The main window worked from the keyboard: the Enter chain, the key
// filters, F12, the duplicate shown, and the Logare button.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "tests/ui/entry_fixture.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

// Each test types into a program of its own, and Enter alone carries a contact along: Call,
// minute, code received, county received, then back to Call once it is logged. The hour is not on
// that path, and a listener has one more field after the county. Tests that need an earlier log,
// an index or settings write those files before Start().
class EntryFlowTest : public EntryTest {
  Q_OBJECT

 private slots:
  // Made here but not started, as a test first writes the files it needs; a data row gets a new
  // program too.
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void WholeContactByKeyboard() {
    // With Tip_Control=1 the sent code moves on after a contact, from 001 to 002 here. kStation
    // alone leaves the setting out.
    p().WriteSettings(kStation + "Tip_Control=1\r\n");
    p().Start();
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    p().Type(QStringLiteral("yo9xyz"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    p().Enter();
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("minute")));
    // The minute's old text is selected, so the two digits replace it.
    p().Type(QStringLiteral("05"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("minute"))->text(),
             QStringLiteral("05"));
    p().Enter();
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("code_received")));
    p().Type(QStringLiteral("123"));
    p().Enter();
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("county_received")));
    p().Type(QStringLiteral("ab"));
    p().Enter();

    const std::string row = Row("1405", "YO9XYZ");
    QCOMPARE(PaneText(), QString::fromStdString(row));
    // Both files get the row with a line end, while the pane's text has none after its last row.
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"), row + "\r\n");
    QCOMPARE(ReadBytes(p().folder() / "_Back_up.txt"), row + "\r\n");
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             QStringLiteral("002"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 1"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    // Three fields are emptied for the next contact, while the minute keeps its 05, which the next
    // two digits will replace.
    for (QLineEdit* emptied :
         {static_cast<QLineEdit*>(
              w().findChild<FlatField*>(QStringLiteral("call"))),
          static_cast<QLineEdit*>(
              w().findChild<FlatField*>(QStringLiteral("code_received"))),
          static_cast<QLineEdit*>(
              w().findChild<FlatField*>(QStringLiteral("county_received")))}) {
      QCOMPARE(emptied->text(), QString());
    }
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("minute"))->text(),
             QStringLiteral("05"));
    QVERIFY(p().errors.empty());
  }

  // A listener's reception: the call heard, the time, its exchange, and
  // the correspondent's call last, in a field only a listener has; the
  // Transmis columns stay empty, as no correspondent's exchange was typed,
  // and no serial moves on.
  void ListenerReceptionByKeyboard() {
    // The SWL category is what brings up the correspondent's field. Tip_Control=1 is set so that
    // the empty sent code at the end means something: even with counting on, no serial appears.
    p().WriteSettings(kStation +
                      "Categoria=SINGLE-OP SWL\r\nTip_Control=1\r\n");
    p().Start();
    auto* correspondent =
        w().findChild<FlatField*>(QStringLiteral("correspondent"));
    QVERIFY(correspondent->isVisible());
    // For a listener, Enter in the county moves to the correspondent instead of logging, so the
    // pane is still empty here.
    TypeContact();
    QCOMPARE(p().Focused(), correspondent);
    QCOMPARE(PaneText(), QString());
    // 8aaa becomes YO8AAA: a call that starts with a digit gets YO here too, as it does in Call.
    p().Type(QStringLiteral("8aaa"));
    p().Enter();

    // The blank run is counted from the columns of Row(): 8 spaces fill YO8AAA up to 14, then come
    // 4 for the report, 4 for the code and 3 for the county, 19 in all. If a width changes in
    // Row(), this count must follow.
    const std::string row = "3500 PH 2024-03-09 1405 YO8AAA" +
                            std::string(8 + 4 + 4 + 3, ' ') +
                            "YO9XYZ        59  123 AB ";
    QCOMPARE(PaneText(), QString::fromStdString(row));
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"), row + "\r\n");
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QCOMPARE(correspondent->text(), QString());
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             QString());
    QVERIFY(p().errors.empty());
  }

  // The last row shows the length limit at work. Of the eleven characters typed the field takes
  // nine, 9ABCDEFGH; then Enter puts YO in front, and all eleven characters are kept, since the
  // limit applies to typing.
  void EnterInCallField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("moves_on");
    QTest::newRow("one character stays") << "9"
                                         << "9" << false;
    QTest::newRow("digit first gets YO") << "9x"
                                         << "YO9X" << true;
    QTest::newRow("letter first unchanged") << "yo9xyz"
                                            << "YO9XYZ" << true;
    QTest::newRow("foreign call unchanged") << "dl1abc"
                                            << "DL1ABC" << true;
    QTest::newRow("nine typed, eleven after YO") << "9abcdefghij"
                                                 << "YO9ABCDEFGH" << true;
  }

  // With a single character in Call, Enter neither adds YO nor moves on. With the longer entries
  // the cursor goes to the minute, and YO is added only where the first character is a digit.
  void EnterInCallField() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, moves_on);
    p().Start();
    p().Type(typed);
    p().Enter();
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(), after);
    QCOMPARE(p().Focused(),
             moves_on ? static_cast<QWidget*>(
                            w().findChild<FlatField*>(QStringLiteral("minute")))
                      : static_cast<QWidget*>(
                            w().findChild<FlatField*>(QStringLiteral("call"))));
  }

  // The maximum length refuses typing only; what the program sets is kept.
  void CodeSentGrowsPastItsTypedLength() {
    // Starting at 9999 makes the first contact push the code to five digits. The first row is sent
    // with 9999, the second with 10000, and the field then shows 10001: it holds the code of the
    // contact still to come.
    p().WriteSettings(kStation + "Tip_Control=1\r\nCod_Trs=9999\r\n");
    p().Start();
    TypeContact();
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             QStringLiteral("10000"));
    TypeContact(QStringLiteral("yo9abc"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             QStringLiteral("10001"));
    // Row() pads the code to at least 4 characters and never cuts it, so with 10000 the row is one
    // character longer than usual.
    QCOMPARE(p().state().book().log().rows().back(),
             Row("1405", "YO9ABC", "10000"));

    // Typed into the full field, a fifth character is refused.
    QTest::mouseClick(w().findChild<FlatField*>(QStringLiteral("code_sent")),
                      Qt::LeftButton);
    // The first key replaces the whole selection, so the limit is met from an empty field: 1234
    // fit, 5 and 6 are refused.
    w().findChild<FlatField*>(QStringLiteral("code_sent"))->selectAll();
    p().Type(QStringLiteral("123456"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             QStringLiteral("1234"));
  }

  // The two filters differ on one key: the hour accepts a space, which replaces the 14, while the
  // minute refuses it and keeps 05. A refused key leaves the old text as it was.
  void HourAndMinuteFilters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("message");
    QTest::newRow("hour letter") << "hour"
                                 << "a"
                                 << "14" << true;
    QTest::newRow("hour space") << "hour"
                                << " "
                                << " " << false;
    QTest::newRow("hour digits") << "hour"
                                 << "15"
                                 << "15" << false;
    QTest::newRow("minute letter") << "minute"
                                   << "a"
                                   << "05" << true;
    QTest::newRow("minute space") << "minute"
                                  << " "
                                  << "05" << true;
    QTest::newRow("minute digits") << "minute"
                                   << "42"
                                   << "42" << false;
  }

  void HourAndMinuteFilters() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, message);
    p().Start();
    // Call is filled first so that the check at the end can tell whether a refused key has strayed
    // into it.
    p().Type(QStringLiteral("yo9xyz"));
    auto* edit = w().findChild<FlatField*>(field);
    QVERIFY(edit);
    // Tab runs Call, Code received, County received, Hour, Minute.
    for (int tabs = 0; tabs < 5 && p().Focused() != edit; ++tabs) {
      p().Key(Qt::Key_Tab);
    }
    // The hour is three Tabs from Call and the minute four. If the order changes, the bound of
    // five ends the loop and this check fails, instead of the loop running on without end.
    QCOMPARE(p().Focused(), edit);
    p().Type(typed);
    QCOMPARE(edit->text(), after);
    // No window is opened over the entry: the refusal shows in the status
    // bar, in red, and the keys typed next land where they are typed.
    QVERIFY(p().messages.empty());
    QCOMPARE(p().Focused(), edit);
    QCOMPARE(
        w().findChild<QLabel*>(QStringLiteral("message_text"))->isVisible(),
        message);
    if (message) {
      QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
               QStringLiteral("Permis numai numeric !"));
      QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))
                   ->palette()
                   .color(QPalette::WindowText),
               QColor(Qt::red));
    }
    // End changes no text but is a key press, and that is enough to take the message away.
    p().Key(Qt::Key_End);
    QVERIFY(
        !w().findChild<QLabel*>(QStringLiteral("message_text"))->isVisible());
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
  }

  // The text goes 37, 3, 13, 3, 39. Left steps from behind the 1 to before it, so that Delete
  // removes the 1 and not the 3. Backspace, Delete and the cursor keys must get past a filter that
  // refuses letters, and without a message.
  void EditingKeysWorkInMinuteField() {
    p().Start();
    w().findChild<FlatField*>(QStringLiteral("minute"))->setFocus();
    p().Type(QStringLiteral("37"));
    p().Key(Qt::Key_Backspace);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("minute"))->text(),
             QStringLiteral("3"));
    p().Key(Qt::Key_Home);
    p().Type(QStringLiteral("1"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("minute"))->text(),
             QStringLiteral("13"));
    p().Key(Qt::Key_Left);
    p().Key(Qt::Key_Delete);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("minute"))->text(),
             QStringLiteral("3"));
    p().Key(Qt::Key_End);
    p().Type(QStringLiteral("9"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("minute"))->text(),
             QStringLiteral("39"));
    QVERIFY(p().messages.empty());
  }

  // F12 has to work wherever the focus is, so the rows take in edit fields, lists, the date picker
  // and the log pane, and two of them hold modifier keys down.
  void F12AbandonsTheContact_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Hour field") << "hour" << int(Qt::NoModifier);
    QTest::newRow("Hour field, Shift") << "hour" << int(Qt::ShiftModifier);
    QTest::newRow("Call field, Ctrl+Alt")
        << "call" << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("mode list") << "mode" << int(Qt::NoModifier);
    QTest::newRow("control type list") << "control_type" << int(Qt::NoModifier);
    QTest::newRow("date picker") << "contest_date" << int(Qt::NoModifier);
    QTest::newRow("log pane") << "log_pane" << int(Qt::NoModifier);
  }

  void F12AbandonsTheContact() {
    QFETCH(QString, control);
    QFETCH(int, modifiers);
    // The earlier row makes YO9XYZ a duplicate, and the index gives its county and name. Together
    // with the typed code they give F12 something to clear.
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9XYZ") + "\r\n");
    WriteBytes(p().folder() / "_Index.txt", "YO9XYZ    AB Ion din Bacau\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Enter();
    p().Type(QStringLiteral("123"));
    // The checks before F12 give the ones after it their meaning: had nothing been red or filled
    // in, empty fields would prove nothing.
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))
                 ->palette()
                 .color(QPalette::Text),
             QColor(Qt::red));
    QVERIFY(!w().findChild<QLabel*>(QStringLiteral("previous_contact"))
                 ->text()
                 .isEmpty());
    QVERIFY(!w().findChild<QLabel*>(QStringLiteral("callbook_info"))
                 ->text()
                 .isEmpty());
    QVERIFY(!w().findChild<FlatField*>(QStringLiteral("county_received"))
                 ->text()
                 .isEmpty());

    auto* target = w().findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(p().Focused()->window(), &w());
    // A list or picker may hand the focus to a child, so the widget that really has it is kept,
    // not target.
    QWidget* focused = p().Focused();
    p().Key(Qt::Key_F12, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QString());
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_received"))->text(),
             QString());
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QString());
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("callbook_info"))->text(),
             QString());
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("previous_contact"))->text(),
             QString());
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))
                 ->palette()
                 .color(QPalette::Text),
             QColor(Qt::black));
    // The next key is the start of the next call, wherever the cursor was.
    QVERIFY(focused != w().findChild<FlatField*>(QStringLiteral("call")) ||
            control == QLatin1String("call"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    // F12 clears the entry only; the row already in the log stays.
    QCOMPARE(PaneText(), QString::fromStdString(Row("1401", "YO9XYZ")));
  }

  // A second F12 brings the contact back only if nothing was typed since the first. A letter typed
  // and erased again ends the chance, and so does a digit in a field that F12 does not empty.
  void SecondF12BringsTheContactBack_data() {
    QTest::addColumn<QString>("between");
    QTest::newRow("nothing typed") << QString();
    QTest::newRow("a letter typed and erased in Call") << "call";
    QTest::newRow("a digit typed in the RST sent") << "rst_sent";
    QTest::newRow("a digit typed in the QRG list") << "frequency";
  }

  void SecondF12BringsTheContactBack() {
    QFETCH(QString, between);
    const std::string earlier = Row("1401", "YO9XYZ");
    WriteBytes(p().folder() / "_Log_actual.txt", earlier + "\r\n");
    WriteBytes(p().folder() / "_Index.txt", "YO9XYZ    AB Ion din Bacau\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Enter();
    p().Type(QStringLiteral("123"));
    // Tab lands in the county, already filled with AB from the index. CJ is typed instead, so that
    // bringing back the typed value can be told from looking the call up again.
    p().Key(Qt::Key_Tab);
    p().Key(Qt::Key_Backspace);
    p().Type(QStringLiteral("cj"));
    p().Key(Qt::Key_F12);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QString());
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QString());

    if (between == QLatin1String("call")) {
      w().findChild<FlatField*>(QStringLiteral("call"))->setFocus();
      p().Type(QStringLiteral("a"));
      p().Key(Qt::Key_Backspace);
    } else if (!between.isEmpty()) {
      QWidget* control = w().findChild<QWidget*>(between);
      // A list holds its edit field as a separate widget, so the focus is given to that one; a
      // plain field is clicked.
      if (auto* list = qobject_cast<FlatList*>(control)) {
        list->field()->setFocus();
      } else {
        QTest::mouseClick(control, Qt::LeftButton);
      }
      p().Key(Qt::Key_End);
      p().Type(QStringLiteral("1"));
    }
    p().Key(Qt::Key_F12);
    if (!between.isEmpty()) {
      QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
               QString());
      QCOMPARE(
          w().findChild<FlatField*>(QStringLiteral("code_received"))->text(),
          QString());
      QCOMPARE(
          w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
          QString());
      QCOMPARE(w().findChild<QLabel*>(QStringLiteral("callbook_info"))->text(),
               QString());
      return;
    }
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_received"))->text(),
             QStringLiteral("123"));
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("CJ"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("callbook_info"))->text(),
             QStringLiteral("Ion din Bacau"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("previous_contact"))->text(),
             QString::fromStdString(" " + earlier));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))
                 ->palette()
                 .color(QPalette::Text),
             QColor(Qt::red));
    // The brought-back contact logs as if it had never gone.
    w().findChild<FlatField*>(QStringLiteral("county_received"))->setFocus();
    // Enter in the county logs at once: the minute is still 05, and a duplicate is shown in red
    // but not held back.
    p().Enter();
    const std::vector<std::string> rows =
        FileRows(p().folder() / "_Log_actual.txt");
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[1], Row("1405", "YO9XYZ", "001", "123", "CJ "));
  }

  void DuplicateShownRedWithPreviousContact() {
    const std::string earlier = Row("1401", "YO9XYZ");
    WriteBytes(p().folder() / "_Log_actual.txt",
               earlier + "\r\n" + Row("1402", "YO9ABC") + "\r\n");
    p().WriteSettings(kStation);
    p().Start();
    // One letter short of the logged call, the text stays black: the start of a call does not
    // count as a match.
    p().Type(QStringLiteral("yo9xy"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))
                 ->palette()
                 .color(QPalette::Text),
             QColor(Qt::black));
    p().Type(QStringLiteral("z"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))
                 ->palette()
                 .color(QPalette::Text),
             QColor(Qt::red));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("previous_contact"))->text(),
             QString::fromStdString(" " + earlier));
    p().Key(Qt::Key_Backspace);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))
                 ->palette()
                 .color(QPalette::Text),
             QColor(Qt::black));

    // Logged in this run, a call is a duplicate from then on.
    p().Key(Qt::Key_F12);
    TypeContact(QStringLiteral("yo9new"));
    p().Type(QStringLiteral("yo9new"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))
                 ->palette()
                 .color(QPalette::Text),
             QColor(Qt::red));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("previous_contact"))->text(),
             QString::fromStdString(" " + Row("1405", "YO9NEW", "001", "123")));
  }

  // The same contact is logged twice, first by Enter and then by the button. The rows can be equal
  // only because kStation has no Tip_Control=1, so the sent code stays 001; the duplicate is
  // logged without a second request.
  void LogareButtonLogsAsEnterDoes() {
    p().WriteSettings(kStation);
    p().Start();
    TypeContact();
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Type(QStringLiteral("05"));
    p().Enter();
    p().Type(QStringLiteral("123"));
    p().Enter();
    p().Type(QStringLiteral("ab"));
    QTest::mouseClick(w().findChild<FlatButton*>(QStringLiteral("log_button")),
                      Qt::LeftButton);
    const std::vector<std::string> rows =
        FileRows(p().folder() / "_Log_actual.txt");
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[1], rows[0]);
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }
};

}  // namespace
}  // namespace tavro::testing

// QTEST_MAIN defines main(), so this suite and EntryChecksTest have to be built as two programs.
QTEST_MAIN(tavro::testing::EntryFlowTest)
#include "entry_flow_test.moc"
