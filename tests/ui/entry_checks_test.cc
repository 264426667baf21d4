// SPDX-License-Identifier: GPL-3.0-or-later
// What the window refuses to log and how it says so, and the keys that
// must never be lost or doubled: a value chosen in a list, the hour that
// the duplicate check follows, the way back from the log pane.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <filesystem>

#include "tests/ui/entry_fixture.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

// The status bar's message is read whole, not cut at the bar's end.
void ExpectMessageWhole(const QLabel* message) {
  QVERIFY(message->isVisible());
  const int needed = message->fontMetrics().horizontalAdvance(message->text());
  // text() gives the whole string even when the label draws it cut, so comparing the text cannot
  // show a cut message, but the width can. The text's width in the label's own font is set against
  // the room inside its margins, and an exact fit passes.
  QVERIFY2(needed <= message->contentsRect().width(),
           qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                          .arg(message->text())
                          .arg(needed)
                          .arg(message->contentsRect().width())));
}

// Qt Test runs the private slots as tests, apart from init, cleanup and the _data functions. A
// test writes its files into p().folder(), calls Start(), drives w() by keys and focus, then
// compares fields, message and log file. Widgets are found by object name, so a renamed one makes
// findChild return null here.
class EntryChecksTest : public EntryTest {
  Q_OBJECT

  // A contest worked on 80 m only, and the program started on 40 m.
  void StartEightyMetreContestOnFortyMetres() {
    std::filesystem::create_directories(p().folder() / "regulamente");
    // The stage 14:00-15:00 covers the 14:05 of a typed contact, and the county list holds only AB
    // and BC: the AB that TypeContact() types is known, while MN is not. That leaves the 80M
    // category as the only thing a plain contact offends.
    WriteBytes(p().folder() / "regulamente/proba.ini",
               "[Concurs]\r\nNume=Proba\r\n[Cabrillo]\r\nVersiune=3.0\r\n"
               "Concurs=PROBA\r\n[AntetCabrillo]\r\nCATEGORY-BAND=80M\r\n"
               "[Etape]\r\nEtapa1=14:00-15:00\r\n[Dubluri]\r\n"
               "Domeniu=etapa\r\n[Puncte]\r\nCW=2\r\nPH=1\r\n[Scor]\r\n"
               "Mod=suma_punctelor\r\n[Judete]\r\nLista=AB BC\r\n");
    p().WriteSettings(
        "Indicativ=YO8TST\r\nJud=BC\r\nFrecventa=7000\r\n"
        "[Regulament]\r\nFisier=proba.ini\r\n");
    p().Start();
    QVERIFY(p().errors.empty());
  }

 private slots:
  // Runs before every test and every data row, so no log or setting carries over from one to the
  // next. The program is created here but not started, which lets the test write its files first.
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  // A new folder has no band: the contact is kept on screen, nothing is
  // written, and the cursor waits in "QRG:" until a band is chosen.
  void ContactWithoutABandIsNotLogged() {
    p().WriteSettings("Indicativ=YO8TST\r\nJud=BC\r\n");
    p().Start();
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QString());
    // All four fields are filled and the last Enter is pressed, so the empty band is the only
    // reason left to refuse the contact.
    TypeContact();
    QVERIFY(p().state().book().log().rows().empty());
    QVERIFY(!std::filesystem::exists(p().folder() / "_Log_actual.txt"));
    QCOMPARE(ReadBytes(p().folder() / "_Back_up.txt"), std::string());
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))
                ->text()
                .contains(QStringLiteral("QRG")));
    ExpectMessageWhole(w().findChild<QLabel*>(QStringLiteral("message_text")));
    QCOMPARE(p().Focused(), static_cast<QWidget*>(w().findChild<FlatList*>(
                                QStringLiteral("frequency"))));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_received"))->text(),
             QStringLiteral("123"));
    QVERIFY(p().errors.empty() && p().messages.empty());

    // Digits typed into the list are its value, none of them a key in Call.
    p().Type(QStringLiteral("3500"));
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("3500"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    p().Enter();
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    // The refused contact is still in the fields, so the cursor is put back in the county and one
    // Enter logs it. The expected row has the minute 05 and the code typed before the refusal,
    // with the 3500 chosen since.
    w().findChild<FlatField*>(QStringLiteral("county_received"))->setFocus();
    p().Enter();
    QCOMPARE(FileRows(p().folder() / "_Log_actual.txt"),
             std::vector<std::string>{Row("1405", "YO9XYZ")});
  }

  // From the empty QRG of a new folder, the arrows start at an end of the
  // list.
  void FirstArrowFromAnEmptyQrg_data() {
    // A _data function feeds the test of the same name, one run for each row. QFETCH reads the
    // columns by these names and types, so both functions must change together.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("band");
    QTest::newRow("Down") << int(Qt::Key_Down) << "1800";
    QTest::newRow("Up") << int(Qt::Key_Up) << "7000";
  }

  void FirstArrowFromAnEmptyQrg() {
    QFETCH(int, key);
    QFETCH(QString, band);
    p().WriteSettings("Indicativ=YO8TST\r\nJud=BC\r\n");
    p().Start();
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QString());
    // Alt+Q puts the cursor in the QRG list. The first arrow has no current value to step from:
    // Down takes 1800 and Up takes 7000.
    p().Key(Qt::Key_Q, Qt::AltModifier);
    p().Key(key);
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        band);
    p().Enter();
    QCOMPARE(p().state().form().contact().fields.frequency, band.toStdString());
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  // Only one half of the time is typed in each row; the other half comes from the values the
  // fields start with, 14 and 05. So minute 7 gives 1407 and hour 9 gives 0905. Hour 25 and minute
  // 75 are past the range of a clock.
  void TimeIsCheckedAndPadded_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("logged_time");  // empty: refused
    QTest::newRow("minute of one digit") << "minute"
                                         << "7"
                                         << "1407";
    QTest::newRow("hour of one digit") << "hour"
                                       << "9"
                                       << "0905";
    QTest::newRow("hour 25") << "hour"
                             << "25" << QString();
    QTest::newRow("minute 75") << "minute"
                               << "75" << QString();
  }

  void TimeIsCheckedAndPadded() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, logged_time);
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    auto* edit = w().findChild<FlatField*>(field);
    edit->setFocus();
    edit->selectAll();
    p().Type(typed);
    // The time field is left by moving the focus, not by Enter, so the check cannot depend on
    // Enter being pressed in that field.
    w().findChild<FlatField*>(QStringLiteral("code_received"))->setFocus();
    p().Type(QStringLiteral("123"));
    p().Enter();
    p().Type(QStringLiteral("ab"));
    p().Enter();
    if (logged_time.isEmpty()) {
      QVERIFY(p().state().book().log().rows().empty());
      QCOMPARE(p().Focused(), static_cast<QWidget*>(edit));
      QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))
                  ->text()
                  .contains(typed));
      ExpectMessageWhole(
          w().findChild<QLabel*>(QStringLiteral("message_text")));
      return;
    }
    QCOMPARE(
        FileRows(p().folder() / "_Log_actual.txt"),
        std::vector<std::string>{Row(logged_time.toStdString(), "YO9XYZ")});
    // The padding must show in the field as well as in the row: a typed 7 stands there with two
    // characters.
    QCOMPARE(edit->text().size(), 2);
  }

  // Operators sometimes must log what they could copy: warned once, the
  // contact is logged at the second Enter.
  void EmptyExchangeNeedsASecondEnter() {
    // The first three Enters walk from Call through minute and code received into the county; the
    // fourth is the first attempt to log and draws the warning. Both empty fields are named in one
    // message, so one more Enter is enough for the two.
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Enter();
    p().Enter();
    p().Enter();
    QVERIFY(p().state().book().log().rows().empty());
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Lipseste Cod receptionat si Jud receptionat. "
                            "Enter inca o data il logheaza asa."));
    ExpectMessageWhole(w().findChild<QLabel*>(QStringLiteral("message_text")));
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("county_received")));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    // The fifth Enter, with no key between it and the warning, logs the contact with its gaps and
    // takes the message away.
    p().Enter();
    QCOMPARE(p().state().book().log().rows().size(), std::size_t(1));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QVERIFY(
        !w().findChild<QLabel*>(QStringLiteral("message_text"))->isVisible());
  }

  // The call is checked against the time that will be logged, whenever
  // the hour changes.
  void NewHourClearsTheDuplicate() {
    // The earlier contact is at 14:01 and the hour field starts at 14, so the call is red as soon
    // as it is complete.
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9XYZ") + "\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->TextColour(),
             QColor(Qt::red));
    // Call is not touched again: typing 15 in the hour must by itself turn it black, and 14 must
    // turn it red again. The 14:01 contact counts against the new one in hour 14 but not in hour
    // 15.
    w().findChild<FlatField*>(QStringLiteral("hour"))->setFocus();
    w().findChild<FlatField*>(QStringLiteral("hour"))->selectAll();
    p().Type(QStringLiteral("15"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->TextColour(),
             QColor(Qt::black));
    p().Key(Qt::Key_Backspace);
    p().Key(Qt::Key_Backspace);
    p().Type(QStringLiteral("14"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->TextColour(),
             QColor(Qt::red));
  }

  // Every menu command ends in Call; Alt+L reaches the last contact to
  // correct it, and Escape goes back.
  void BackToCallAfterCommandsAndThePane() {
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9XYZ") + "\r\n" + Row("1402", "YO9ABC") + "\r\n");
    p().WriteSettings(kStation);
    p().Start();
    p().Key(Qt::Key_L, Qt::AltModifier);
    QCOMPARE(p().Focused(), static_cast<QWidget*>(w().findChild<LogPane*>(
                                QStringLiteral("log_pane"))));
    // textCursor() returns a copy, so this one shows where Alt+L put the cursor: at the start of
    // the last row, where the x typed next will land.
    const QTextCursor at =
        w().findChild<LogPane*>(QStringLiteral("log_pane"))->textCursor();
    QCOMPARE(at.block().text(), QString::fromStdString(Row("1402", "YO9ABC")));
    QCOMPARE(at.positionInBlock(), 0);
    p().Type(QStringLiteral("x"));
    p().Key(Qt::Key_Escape);
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    // Escape has already put the cursor in Call, so the pane takes the focus again; otherwise the
    // check after the command would pass without the command moving anything.
    w().findChild<LogPane*>(QStringLiteral("log_pane"))->setFocus();
    p().Choose(w().findChild<QAction*>(QStringLiteral("apply_edits_action")));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Salvat _Log_actual.txt: 2 QSO"));
    // The x typed before Escape is still in the row, so Escape leaves the pane without undoing its
    // edits. The row is saved as it was edited and still counts among the 2 QSO.
    QCOMPARE(FileRows(p().folder() / "_Log_actual.txt")[1],
             "x" + Row("1402", "YO9ABC"));

    w().findChild<LogPane*>(QStringLiteral("log_pane"))->setFocus();
    p().Choose(w().findChild<QAction*>(QStringLiteral("save_adif_action")));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Salvat YO8TST_.adi: 2 QSO"));
    // The next key ends the message.
    p().Type(QStringLiteral("y"));
    QVERIFY(
        !w().findChild<QLabel*>(QStringLiteral("message_text"))->isVisible());
  }

  // The window opens where the operator left it; a window never moved
  // leaves the settings file as it was.
  void WindowPlaceIsKept() {
    p().WriteSettings(kStation);
    p().Start();
    // Closed without a move, the window must add no [Fereastra] section. The file's bytes are kept
    // as the starting point for the next program.
    QVERIFY(w().close());
    const std::string untouched = ReadBytes(p().folder() / "tavro.ini");
    QVERIFY(untouched.find("Fereastra") == std::string::npos);

    auto again = std::make_unique<UiProgram>();
    WriteBytes(again->folder() / "tavro.ini", untouched);
    again->Start();
    again->window().move(40, 60);
    // The position is read back instead of taking 40, 60 for granted, as a window system may place
    // the window elsewhere. It is read before close(), while the window is still on screen.
    const QPoint moved = again->window().pos();
    QVERIFY(again->window().close());
    const std::string ini = ReadBytes(again->folder() / "tavro.ini");
    QCOMPARE(ini, untouched + "[Fereastra]\r\nX=" + std::to_string(moved.x()) +
                      "\r\nY=" + std::to_string(moved.y()) + "\r\n");

    auto third = std::make_unique<UiProgram>();
    WriteBytes(third->folder() / "tavro.ini", ini);
    third->Start();
    QCOMPARE(third->window().pos(), moved);
  }

  // F12 wherever the cursor is, then the next contact typed at speed:
  // every key lands in its own field.
  void F12ThenTheNextContactAtSpeed_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("Min:") << "minute";
    QTest::newRow("code received") << "code_received";
    QTest::newRow("county received") << "county_received";
    QTest::newRow("Ora:") << "hour";
  }

  void F12ThenTheNextContactAtSpeed() {
    QFETCH(QString, field);
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo8aaa"));
    p().Enter();
    w().findChild<FlatField*>(field)->setFocus();
    // The hour is left alone because TypeContact() never types one: a 07 there would stay and the
    // row would not read 14. A 07 left in the minute does no harm, as the next contact types 05
    // over it.
    if (field != QLatin1String("hour")) p().Type(QStringLiteral("07"));
    p().Key(Qt::Key_F12);
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QString());
    // No wait comes between F12 and the next keys. One row, with nothing of YO8AAA or 07 in it,
    // shows that each key reached its field.
    TypeContact();
    QCOMPARE(FileRows(p().folder() / "_Log_actual.txt"),
             std::vector<std::string>{Row("1405", "YO9XYZ")});
  }

  // A county or code typed into Call is never logged as a call; a call
  // typed into the county takes no more than the county's column.
  void ContactWithoutACallsignIsNotLogged_data() {
    QTest::addColumn<QString>("call");
    QTest::newRow("county") << "is";
    QTest::newRow("county and slash") << "bu/";
    QTest::newRow("nothing") << QString();
  }

  void ContactWithoutACallsignIsNotLogged() {
    QFETCH(QString, call);
    p().WriteSettings(kStation);
    p().Start();
    // With nothing in Call, the entry starts at the code, so the contact reaches its last Enter
    // without passing through Call.
    if (call.isEmpty()) {
      w().findChild<FlatField*>(QStringLiteral("code_received"))->setFocus();
      p().Type(QStringLiteral("123"));
      p().Enter();
      p().Type(QStringLiteral("ab"));
      p().Enter();
    } else {
      TypeContact(call);
    }
    QVERIFY(p().state().book().log().rows().empty());
    QVERIFY(!std::filesystem::exists(p().folder() / "_Log_actual.txt"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))
                ->text()
                .startsWith(QStringLiteral("Contact nelogat: ")));
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))
                ->text()
                .contains(QStringLiteral("Call")));
    ExpectMessageWhole(w().findChild<QLabel*>(QStringLiteral("message_text")));

    w().findChild<FlatField*>(QStringLiteral("county_received"))->setFocus();
    w().findChild<FlatField*>(QStringLiteral("county_received"))->selectAll();
    p().Type(QStringLiteral("yo8ddd"));
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("YO8"));
    w().findChild<FlatField*>(QStringLiteral("code_received"))->setFocus();
    w().findChild<FlatField*>(QStringLiteral("code_received"))->selectAll();
    // The filter works key by key: the slash and the space are refused and the digits around them
    // stay, giving 123.
    p().Type(QStringLiteral("1/2 3"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_received"))->text(),
             QStringLiteral("123"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Permis numai litere si cifre !"));
  }

  // A county not in the list is said at the first Enter, with the cursor
  // in it; Enter again logs it as copied.
  void UnknownCountyNeedsASecondEnter() {
    p().WriteSettings(kStation);
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Type(QStringLiteral("05"));
    p().Enter();
    p().Type(QStringLiteral("123"));
    p().Enter();
    p().Type(QStringLiteral("mn"));
    p().Enter();
    QVERIFY(p().state().book().log().rows().empty());
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Jud \"MN\" necunoscut. Enter inca o data il "
                            "logheaza asa."));
    ExpectMessageWhole(w().findChild<QLabel*>(QStringLiteral("message_text")));
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("county_received")));
    p().Enter();
    // Row() does not pad the received county, so the expected value carries its own third
    // character: MN and a space.
    QCOMPARE(
        FileRows(p().folder() / "_Log_actual.txt"),
        std::vector<std::string>{Row("1405", "YO9XYZ", "001", "123", "MN ")});
    // Typed right, the next contact logs at once.
    TypeContact(QStringLiteral("yo9abc"));
    QCOMPARE(p().state().book().log().rows().size(), std::size_t(2));
  }

  // The longest warning leaves the rate whole at the right of the bar.
  void LongMessageLeavesRoomForTheRate() {
    WriteBytes(p().folder() / "_Log_actual.txt",
               Row("1401", "YO9ABC") + "\r\n");
    StartEightyMetreContestOnFortyMetres();
    // Three faults meet in one contact: no code received, a county outside the list AB BC, and
    // 7000 in an 80M contest. The third Enter passes the empty code, and the last one asks to log.
    p().Type(QStringLiteral("yo9xyz"));
    p().Enter();
    p().Enter();
    p().Enter();
    p().Type(QStringLiteral("mn"));
    p().Enter();
    QVERIFY(
        w().findChild<QLabel*>(QStringLiteral("message_text"))->isVisible());
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))
                ->text()
                .startsWith(QStringLiteral("Lipseste")));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->toolTip(),
             w().findChild<QLabel*>(QStringLiteral("message_text"))->text());
    const QLabel* rate = w().findChild<QLabel*>(QStringLiteral("rate_text"));
    QVERIFY(!rate->text().isEmpty());
    QVERIFY(rate->isVisible());
    // Within the window, which keeps its size.
    const int right = rate->mapTo(&w(), rate->rect().bottomRight()).x();
    QVERIFY2(right < w().width(),
             qPrintable(QStringLiteral("rate ends at %1, window %2")
                            .arg(right)
                            .arg(w().width())));
    QVERIFY(rate->fontMetrics().horizontalAdvance(rate->text()) <=
            rate->contentsRect().width());
    // geometry() is measured in the parent's coordinates, so this comparison holds only while both
    // labels share one parent.
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))
                ->geometry()
                .right() < rate->geometry().left());
    // Without a least width, a message squeezed to almost nothing would pass the checks above.
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))->width() >
            200);
  }

  // The counties still needed take the lines they need; the entry fields
  // above them keep their height, in a larger font too.
  void EntryFieldsKeepTheirHeightUnderTheContestLines_data() {
    QTest::addColumn<int>("pixels");
    QTest::newRow("designed") << 0;
    QTest::newRow("twice the pixels") << 26;
  }

  void EntryFieldsKeepTheirHeightUnderTheContestLines() {
    QFETCH(int, pixels);
    const QFont designed = QApplication::font();
    if (pixels > 0) {
      QFont large = designed;
      large.setPixelSize(pixels);
      QApplication::setFont(large);
    }
    std::filesystem::create_directories(p().folder() / "regulamente");
    WriteBytes(p().folder() / "regulamente/judete.ini",
               "[Concurs]\r\nNume=Judete\r\n[Cabrillo]\r\nVersiune=3.0\r\n"
               "Concurs=JUDETE\r\n[Etape]\r\nEtapa1=14:00-15:00\r\n"
               "[Dubluri]\r\nDomeniu=etapa\r\n[Puncte]\r\nCW=2\r\nPH=1\r\n"
               "[Multiplicatori]\r\nDomeniu=etapa\r\n[Scor]\r\n"
               "Mod=suma_produselor\r\n[Judete]\r\nLista=AB AR AG BC BH BN "
               "BT BV BR BZ CS CL CJ CT CV DB DJ GL GR GJ HR HD IL IS IF MM MH "
               "MS NT OT PH SM SJ SB SV TR TM TL VS VL VN BU\r\n");
    p().WriteSettings(kStation + "[Regulament]\r\nFisier=judete.ini\r\n");
    p().Start();
    // Put back before the first check: a failed QVERIFY returns at once and would leave the large
    // font to the tests that follow.
    QApplication::setFont(designed);
    QVERIFY(p().errors.empty());
    // QTRY_VERIFY keeps the event loop running while it waits, which allows for a label that is
    // shown only after Start() returns.
    QTRY_VERIFY(w().findChild<QLabel*>(QStringLiteral("missing_counties"))
                    ->isVisible());
    const QLabel* counties =
        w().findChild<QLabel*>(QStringLiteral("missing_counties"));
    QVERIFY(counties->text().endsWith(QStringLiteral("VN BU")));
    // heightForWidth gives the height that the wrapped text needs at the label's present width, so
    // a label lower than that would cut off some of its lines.
    QVERIFY2(counties->height() >= counties->heightForWidth(counties->width()),
             qPrintable(QStringLiteral("%1 px for %2")
                            .arg(counties->height())
                            .arg(counties->heightForWidth(counties->width()))));
    for (FlatField* field : w().findChildren<FlatField*>()) {
      if (qobject_cast<QComboBox*>(field->parentWidget())) continue;
      // A listener's field, hidden here, is not laid out.
      if (!field->isVisibleTo(&w())) continue;
      QVERIFY2(field->height() >= field->sizeHint().height(),
               qPrintable(QStringLiteral("%1: %2 px of %3")
                              .arg(field->objectName())
                              .arg(field->height())
                              .arg(field->sizeHint().height())));
    }
    // The status bar is still inside the window.
    QVERIFY(w().findChild<QStatusBar*>(QStringLiteral("status_bar"))
                ->geometry()
                .bottom() < w().height());
  }

  // With a contest of 80 m chosen, a contact on 40 m is said first.
  void BandOutsideTheContestNeedsASecondEnter() {
    StartEightyMetreContestOnFortyMetres();
    // AB is in this contest's list and the code is filled, so the band is the only thing to warn
    // about.
    TypeContact();
    QVERIFY(p().state().book().log().rows().empty());
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("QRG 7000 nu e in concursul Proba. Enter inca o "
                            "data il logheaza asa."));
    QCOMPARE(p().Focused(),
             w().findChild<FlatField*>(QStringLiteral("county_received")));
    p().Enter();
    QCOMPARE(p().state().book().log().rows().size(), std::size_t(1));
    // The second Enter logs the contact on 7000 as it stands. Row() cannot give the expected row,
    // as it writes 3500 in every row.
    QVERIFY(
        std::string(p().state().book().log().rows()[0]).starts_with("7000 PH"));
  }
};

}  // namespace
}  // namespace tavro::testing

// The class has Q_OBJECT and is defined in this source, not in a header, so its moc output is
// included below; without it the class would lack its meta-object code. The macro stands outside
// the namespaces and needs the full name.
QTEST_MAIN(tavro::testing::EntryChecksTest)
#include "entry_checks_test.moc"
