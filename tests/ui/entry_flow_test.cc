// The main window worked from the keyboard: the Enter chain, the key
// filters, F12, the lists and the picker, the log pane and the files.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "tests/ui/window_fixture.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

const std::string kStation = "Indicativ=YO8TST\r\nJud=BC\r\nFrecventa=3500\r\n";

// A row as this program writes it: 3500 PH on 9 March 2024 from YO8TST.
std::string Row(const std::string& hour_minute, const std::string& call,
                const std::string& code_sent = "001",
                const std::string& code_received = "123",
                const std::string& county_received = "AB ") {
  auto pad = [](std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
  };
  return "3500 PH 2024-03-09 " + hour_minute + " " + pad("YO8TST", 14) +
         "59  " + pad(code_sent, 4) + "BC " + pad(call, 14) + "59  " +
         pad(code_received, 4) + county_received;
}

class EntryFlowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiProgram> program_;
  UiProgram& p() { return *program_; }
  TForm6& w() { return program_->window(); }

  QString PaneText() { return w().FLATMEMO1->toPlainText(); }

  // The contact of Row("1405", "YO9XYZ") typed through the Enter chain.
  void TypeContact(const QString& call = QStringLiteral("yo9xyz")) {
    p().Type(call);
    p().Enter();
    p().Type(QStringLiteral("05"));
    p().Enter();
    p().Type(QStringLiteral("123"));
    p().Enter();
    p().Type(QStringLiteral("ab"));
    p().Enter();
  }

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void WholeContactByKeyboard() {
    p().WriteSettings(kStation + "Tip_Control=1\r\n");
    p().Start();
    QCOMPARE(p().Focused(), w().FlatEdit1);

    p().Type(QStringLiteral("yo9xyz"));
    QCOMPARE(w().FlatEdit1->text(), QStringLiteral("YO9XYZ"));
    p().Enter();
    QCOMPARE(p().Focused(), w().FlatEdit3);
    // The minute's old text is selected, so the two digits replace it.
    p().Type(QStringLiteral("05"));
    QCOMPARE(w().FlatEdit3->text(), QStringLiteral("05"));
    p().Enter();
    QCOMPARE(p().Focused(), w().FlatEdit7);
    p().Type(QStringLiteral("123"));
    p().Enter();
    QCOMPARE(p().Focused(), w().FlatEdit10);
    p().Type(QStringLiteral("ab"));
    p().Enter();

    const std::string row = Row("1405", "YO9XYZ");
    QCOMPARE(PaneText(), QString::fromStdString(row));
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"), row + "\r\n");
    QCOMPARE(ReadBytes(p().folder() / "_Back_up.txt"), row + "\r\n");
    QCOMPARE(w().FlatEdit5->text(), QStringLiteral("002"));
    QCOMPARE(w().status_text->text(), QStringLiteral("  Total qso: 1"));
    QCOMPARE(p().Focused(), w().FlatEdit1);
    for (QLineEdit* emptied : {static_cast<QLineEdit*>(w().FlatEdit1),
                               static_cast<QLineEdit*>(w().FlatEdit7),
                               static_cast<QLineEdit*>(w().FlatEdit10)}) {
      QCOMPARE(emptied->text(), QString());
    }
    QCOMPARE(w().FlatEdit3->text(), QStringLiteral("05"));
    QVERIFY(p().errors.empty());
  }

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

  void EnterInCallField() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, moves_on);
    p().Start();
    p().Type(typed);
    p().Enter();
    QCOMPARE(w().FlatEdit1->text(), after);
    QCOMPARE(p().Focused(), moves_on ? static_cast<QWidget*>(w().FlatEdit3)
                                     : static_cast<QWidget*>(w().FlatEdit1));
  }

  // The maximum length refuses typing only; what the program sets is kept.
  void CodeSentGrowsPastItsTypedLength() {
    p().WriteSettings(kStation + "Tip_Control=1\r\nCod_Trs=9999\r\n");
    p().Start();
    TypeContact();
    QCOMPARE(w().FlatEdit5->text(), QStringLiteral("10000"));
    TypeContact(QStringLiteral("yo9abc"));
    QCOMPARE(w().FlatEdit5->text(), QStringLiteral("10001"));
    QCOMPARE(p().state().rows().back(), Row("1405", "YO9ABC", "10000"));

    // Typed into the full field, a fifth character is refused.
    QTest::mouseClick(w().FlatEdit5, Qt::LeftButton);
    w().FlatEdit5->selectAll();
    p().Type(QStringLiteral("123456"));
    QCOMPARE(w().FlatEdit5->text(), QStringLiteral("1234"));
  }

  void HourAndMinuteFilters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("message");
    QTest::newRow("hour letter") << "FlatEdit2"
                                 << "a"
                                 << "14" << false;
    QTest::newRow("hour space") << "FlatEdit2"
                                << " "
                                << " " << false;
    QTest::newRow("hour digits") << "FlatEdit2"
                                 << "15"
                                 << "15" << false;
    QTest::newRow("minute letter") << "FlatEdit3"
                                   << "a"
                                   << "00" << true;
    QTest::newRow("minute space") << "FlatEdit3"
                                  << " "
                                  << "00" << true;
    QTest::newRow("minute digits") << "FlatEdit3"
                                   << "42"
                                   << "42" << false;
  }

  void HourAndMinuteFilters() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, message);
    p().Start();
    auto* edit = w().findChild<TFlatEdit*>(field);
    QVERIFY(edit);
    // Tab runs Call, Code received, County received, Hour, Minute.
    for (int tabs = 0; tabs < 5 && p().Focused() != edit; ++tabs) {
      p().Key(Qt::Key_Tab);
    }
    QCOMPARE(p().Focused(), edit);
    p().Type(typed);
    QCOMPARE(edit->text(), after);
    if (message) {
      QCOMPARE(p().messages,
               std::vector<QString>{QStringLiteral("Permis numai numeric !")});
      // The message is one of the program's own windows: once it is gone,
      // the Call field has the focus again.
      QCOMPARE(p().Focused(), w().FlatEdit1);
    } else {
      QVERIFY(p().messages.empty());
      QCOMPARE(p().Focused(), edit);
    }
  }

  void EditingKeysWorkInMinuteField() {
    p().Start();
    w().FlatEdit3->setFocus();
    p().Type(QStringLiteral("37"));
    p().Key(Qt::Key_Backspace);
    QCOMPARE(w().FlatEdit3->text(), QStringLiteral("3"));
    p().Key(Qt::Key_Home);
    p().Type(QStringLiteral("1"));
    QCOMPARE(w().FlatEdit3->text(), QStringLiteral("13"));
    p().Key(Qt::Key_Left);
    p().Key(Qt::Key_Delete);
    QCOMPARE(w().FlatEdit3->text(), QStringLiteral("3"));
    p().Key(Qt::Key_End);
    p().Type(QStringLiteral("9"));
    QCOMPARE(w().FlatEdit3->text(), QStringLiteral("39"));
    QVERIFY(p().messages.empty());
  }

  void F12AbandonsTheContact_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Hour field") << "FlatEdit2" << int(Qt::NoModifier);
    QTest::newRow("Hour field, Shift") << "FlatEdit2" << int(Qt::ShiftModifier);
    QTest::newRow("Call field, Ctrl+Alt")
        << "FlatEdit1" << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("mode list") << "FlatComboBox7" << int(Qt::NoModifier);
    QTest::newRow("control type list")
        << "FlatComboBox5" << int(Qt::NoModifier);
    QTest::newRow("date picker") << "dat" << int(Qt::NoModifier);
    QTest::newRow("log pane") << "FLATMEMO1" << int(Qt::NoModifier);
  }

  void F12AbandonsTheContact() {
    QFETCH(QString, control);
    QFETCH(int, modifiers);
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9XYZ") + "\r\n");
    WriteBytes(p().folder() / "_Index.txt", "YO9XYZ    AB Ion din Bacau\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Enter();
    p().Type(QStringLiteral("123"));
    QCOMPARE(w().FlatEdit1->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(!w().Label8->text().isEmpty());
    QVERIFY(!w().Label6->text().isEmpty());
    QVERIFY(!w().FlatEdit10->text().isEmpty());

    auto* target = w().findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(p().Focused()->window(), &w());
    QWidget* focused = p().Focused();
    p().Key(Qt::Key_F12, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(w().FlatEdit1->text(), QString());
    QCOMPARE(w().FlatEdit7->text(), QString());
    QCOMPARE(w().FlatEdit10->text(), QString());
    QCOMPARE(w().Label6->text(), QString());
    QCOMPARE(w().Label8->text(), QString());
    QCOMPARE(w().FlatEdit1->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(p().Focused(), focused);
    QCOMPARE(PaneText(), QString::fromStdString(Row("1401", "YO9XYZ")));
  }

  void DuplicateShownRedWithPreviousContact() {
    const std::string earlier = Row("1401", "YO9XYZ");
    WriteBytes(p().folder() / "_Log_actual.txt",
               earlier + "\r\n" + Row("1402", "YO9ABC") + "\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xy"));
    QCOMPARE(w().FlatEdit1->palette().color(QPalette::Text), QColor(Qt::black));
    p().Type(QStringLiteral("z"));
    QCOMPARE(w().FlatEdit1->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(w().Label8->text(), QString::fromStdString(" " + earlier));
    p().Key(Qt::Key_Backspace);
    QCOMPARE(w().FlatEdit1->palette().color(QPalette::Text), QColor(Qt::black));

    // Logged in this run, a call is a duplicate from then on.
    p().Key(Qt::Key_F12);
    TypeContact(QStringLiteral("yo9new"));
    p().Type(QStringLiteral("yo9new"));
    QCOMPARE(w().FlatEdit1->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(w().Label8->text(),
             QString::fromStdString(" " + Row("1405", "YO9NEW", "001", "123")));
  }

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
    QCOMPARE(w().FlatEdit4->text(), QStringLiteral("57"));
    QCOMPARE(w().FlatEdit6->text(), QStringLiteral("55"));

    w().FlatComboBox7->setFocus();
    p().Key(key);
    QCOMPARE(w().FlatEdit4->text(), rst);
    QCOMPARE(w().FlatEdit6->text(), rst);
    QCOMPARE(p().Focused(), w().FlatEdit1);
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
    QTest::mouseClick(w().FlatEdit5, Qt::LeftButton);
    p().Key(Qt::Key_End);
    for (int i = 0; i < 3; ++i) p().Key(Qt::Key_Backspace);
    QCOMPARE(w().FlatEdit5->text(), after);
  }

  void ControlTypeMovesFocus_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Fix to Serial: Call")
        << 0 << int(Qt::Key_Down) << "FlatEdit1";
    QTest::newRow("Serial to Stafeta: Code sent")
        << 1 << int(Qt::Key_Down) << "FlatEdit5";
    QTest::newRow("Serial to Fix: Code sent")
        << 1 << int(Qt::Key_Up) << "FlatEdit5";
  }

  void ControlTypeMovesFocus() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(QString, focus);
    p().WriteSettings("Tip_Control=" + std::to_string(from) + "\r\n");
    p().Start();
    w().FlatComboBox5->setFocus();
    p().Key(key);
    QCOMPARE(p().Focused()->objectName(), focus);
  }

  // Tab goes round the contact's fields and the date picker, one key each.
  void TabCyclesThroughTheFlow() {
    p().Start();
    const QList<QWidget*> forward = {w().FlatEdit7, w().FlatEdit10,
                                     w().FlatEdit2, w().FlatEdit3,
                                     w().dat,       w().FlatEdit1};
    for (QWidget* next : forward) {
      p().Key(Qt::Key_Tab);
      QCOMPARE(p().Focused(), next);
    }
    p().Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(p().Focused(), static_cast<QWidget*>(w().dat));
    p().Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(p().Focused(), w().FlatEdit3);
  }

  void DatePickerSetsContestDate() {
    p().Start();
    QCOMPARE(w().dat->date(), QDate(2023, 7, 31));
    // Start-up takes the date from the clock, not from the picker.
    QCOMPARE(p().state().contest_date_text(), std::string("2024-03-09"));
    w().dat->setFocus();
    w().dat->setDate(QDate(2024, 3, 5));
    QCOMPARE(p().state().contest_date_text(), std::string("2024-03-05"));
    QCOMPARE(p().Focused(), w().FlatEdit1);

    w().dat->setFocus();
    p().Key(Qt::Key_Up);  // one step of the section being edited
    QVERIFY(w().dat->date() != QDate(2024, 3, 5));
    const QDate date = w().dat->date();
    QCOMPARE(QString::fromStdString(p().state().contest_date_text()),
             date.toString(QStringLiteral("yyyy-MM-dd")));
  }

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
    QTest::mouseClick(w().FlatButton1, Qt::LeftButton);
    const std::vector<std::string> rows =
        FileRows(p().folder() / "_Log_actual.txt");
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[1], rows[0]);
    QCOMPARE(p().Focused(), w().FlatEdit1);
  }

  void CallbookCountyReplacedByTyping() {
    p().WriteSettings(kStation);
    WriteBytes(p().folder() / "_Index.txt", "YO9XYZ    VS Vaslui\r\n");
    p().Start();
    p().Type(QStringLiteral("9xyz"));
    QCOMPARE(w().FlatEdit10->text(), QStringLiteral("VS"));
    QCOMPARE(w().Label6->text(), QStringLiteral("Vaslui"));
    p().Enter();
    QCOMPARE(w().FlatEdit1->text(), QStringLiteral("YO9XYZ"));
    p().Enter();
    p().Type(QStringLiteral("7"));
    p().Enter();
    p().Type(QStringLiteral("nt"));
    QCOMPARE(w().FlatEdit10->text(), QStringLiteral("NT"));
    p().Enter();
    QCOMPARE(p().state().rows().back().substr(71), std::string("NT "));
  }

  void HandEditsAreRowsAtOnce() {
    const std::string first = Row("1401", "YO9XYZ");
    WriteBytes(p().folder() / "_Log_actual.txt", first + "\r\n");
    p().Start();
    QTest::mouseClick(w().FLATMEMO1->viewport(), Qt::LeftButton);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_Return);
    QTest::keyClicks(w().FLATMEMO1, "hand row");
    QTest::keyClick(w().FLATMEMO1, Qt::Key_Return);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_Return);
    // A line end after the last row adds none; the blank row before it counts.
    QCOMPARE(p().state().rows(),
             (std::vector<std::string>{first, "hand row", ""}));

    p().Choose(w().Actualizare1);
    QCOMPARE(ReadBytes(p().folder() / "_Log_actual.txt"),
             first + "\r\nhand row\r\n\r\n");
    QCOMPARE(w().status_text->text(), QStringLiteral("  Total qso: 3"));
  }

  // A logged contact is appended to the pane, after a blank last row too.
  void LoggedContactFollowsBlankRow() {
    WriteBytes(p().folder() / "_Log_actual.txt", "\r\n");
    p().WriteSettings(kStation);
    p().Start();
    QCOMPARE(p().state().rows(), std::vector<std::string>{""});
    TypeContact();
    QCOMPARE(w().FLATMEMO1->document()->blockCount(), 2);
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
    QTest::mouseClick(w().FLATMEMO1->viewport(), Qt::LeftButton);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(w().FLATMEMO1, "b");
    QCOMPARE(p().state().rows(), (std::vector<std::string>{"ba", ""}));

    QTest::keyClick(w().FLATMEMO1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_Backspace);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_Backspace);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_Return);
    QCOMPARE(p().state().rows(), std::vector<std::string>{"ba"});
    QTest::mouseClick(w().FlatEdit1, Qt::LeftButton);
    TypeContact();
    const std::vector<std::string> logged{"ba", Row("1405", "YO9XYZ")};
    QCOMPARE(p().state().rows(), logged);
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
    QTest::mouseClick(w().FLATMEMO1->viewport(), Qt::LeftButton);
    QTest::keyClick(w().FLATMEMO1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w().FLATMEMO1, "y");
    QCOMPARE(p().state().rows(), (std::vector<std::string>{"a\xA0\xE3", "zy"}));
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

  void SecondCopyWritesNothing() {
    p().Start();
    std::vector<QString> errors;
    OperatorPrompts prompts;
    prompts.show_error = [&](QWidget*, const QString& text) {
      errors.push_back(text);
    };
    TForm6 second(p().folder() / "tavro", FixedStart, prompts);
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
    QCOMPARE(p().Focused(), w().FlatEdit1);
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::EntryFlowTest)
#include "entry_flow_test.moc"
