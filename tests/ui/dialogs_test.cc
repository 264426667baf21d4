// SPDX-License-Identifier: GPL-3.0-or-later
// The station data dialog at start-up and from "Configurare", Help and
// Info, and the menus worked from the keyboard.

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <filesystem>

#include "logcore/cabrillo_category.h"
#include "tests/ui/window_fixture.h"
#include "ui/dialog_texts.h"
#include "ui/flat_controls.h"
#include "ui/help_windows.h"
#include "ui/operator_prompts.h"
#include "ui/station_dialog.h"

namespace tavro::testing {
namespace {

// Drives the program's dialogs, prompts and menus as an operator would, with keys, clicks and
// close requests, and checks what the window, the station data in force and the written files hold
// afterwards. A modal dialog blocks the code that opens it, so a test hands over a callback first,
// through Start or WhenModal, which works the dialog while it is up. The callbacks copy what they
// see into locals, and the test body compares these once the dialog has closed. Settings and
// contest definitions have to be on disk before Start, since the station dialog comes up during
// that call.
class DialogsTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Qt Test calls init before each test function and again for each data row, with cleanup after
  // it, so settings typed or saved in one case can't reach the next. Not started yet here: a test
  // writes its settings first and then calls Start itself, or does without it.
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void StationDialogOpensAloneBeforeTheMainWindow() {
    p().WriteSettings(kContestStation);
    // Noted while the dialog is up and checked after Start. A failing QVERIFY or QCOMPARE inside
    // the lambda returns from the lambda only, not from the test, so the verdict on this flag
    // belongs in the test body.
    bool main_window_hidden = false;
    QString callsign_shown;
    p().Start([&](QWidget* dialog) {
      main_window_hidden = !w().isVisible();
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      QVERIFY(station_dialog);
      callsign_shown = station_dialog->callsign_->text();
      QCOMPARE(QApplication::focusWidget(), station_dialog->callsign_);
      // The whole callsign is selected on opening, so the first key typed replaces it instead of
      // adding to it.
      QCOMPARE(station_dialog->callsign_->selectedText(), callsign_shown);
      ClickButton(dialog, QStringLiteral("SALVARE"));
    });
    QVERIFY(main_window_hidden);
    QCOMPARE(callsign_shown, QStringLiteral("YO8TST"));
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8TST"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    // The two leading spaces are part of the label's text, and the comparison is exact.
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
             QStringLiteral("  Total qso: 0"));
  }

  // Cancelled at start-up, by the close box or Escape, the dialog leaves
  // what the settings file held.
  void StartUpDialogCancelled_data() {
    // Qt Test pairs this function with the test of the same name without _data. The column's name
    // and type must match the QFETCH there, or the test stops on fetching it.
    QTest::addColumn<bool>("by_escape");
    QTest::newRow("close box") << false;
    QTest::newRow("Escape") << true;
  }

  // Two fields are changed before the dialog is dismissed, and the old values are then looked for
  // in four places: the window title, the county sent, the state in memory and the settings file.
  void StartUpDialogCancelled() {
    QFETCH(bool, by_escape);
    p().WriteSettings(kContestStation);
    p().Start([by_escape](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      station_dialog->callsign_->selectAll();
      QTest::keyClicks(station_dialog->callsign_, "yo8new");
      station_dialog->county_->selectAll();
      QTest::keyClicks(station_dialog->county_, "vs");
      // Escape is sent to the county field and not to the dialog, so the field has to let the key
      // through for the dialog to close.
      if (by_escape) {
        QTest::keyClick(station_dialog->county_, Qt::Key_Escape);
      } else {
        dialog->close();
      }
    });
    // Four spaces stand before the callsign after a cancelled start, while the title after SALVARE
    // is the bare callsign. The exact comparison therefore also tells the two ways out of the
    // dialog apart.
    QCOMPARE(w().windowTitle(), QStringLiteral("    YO8TST"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("county_sent"))->text(),
             QStringLiteral("BC"));
    QCOMPARE(p().state().station().callsign(), std::string("YO8TST"));
    // The window is closed before the file is read, so that anything written on closing is covered
    // by the check as well.
    QVERIFY(w().close());
    QCOMPARE(LineStarting(p().folder() / "tavro.ini", "Indicativ="),
             std::string("Indicativ=YO8TST"));
  }

  // "Configurare" opens with the station data in force, whatever was typed
  // and abandoned before; only SALVARE, or Enter in a field, applies.
  void ConfigurareShowsAndKeepsTheDataInForce() {
    p().WriteSettings(kContestStation);
    p().Start();

    // Has to be set up before Choose: the callback does its work while the dialog opened by the
    // action is up, and the checks after Choose count on its results.
    WhenModal([](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      station_dialog->callsign_->setFocus();
      station_dialog->callsign_->selectAll();
      QTest::keyClicks(station_dialog->callsign_, "yo8zzz");
      station_dialog->county_->selectAll();
      QTest::keyClicks(station_dialog->county_, "vs");
      // Capitals appear in the field as the letters are typed, before anything is applied: "vs"
      // already reads "VS" here.
      QCOMPARE(station_dialog->county_->text(), QStringLiteral("VS"));
      QTest::keyClick(station_dialog->county_, Qt::Key_Return);
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("configure_action")));
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8ZZZ"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("county_sent"))->text(),
             QStringLiteral("VS"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    // Shown again: what was applied. Changed and closed: nothing changes.
    QString callsign_shown, county_shown;
    // The fields are read before they are typed over, since the point is what the dialog shows on
    // opening. The new callsign and contest are then left behind by closing, and neither may turn
    // up in the title, the state, the export or the settings.
    WhenModal([&](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      callsign_shown = station_dialog->callsign_->text();
      county_shown = station_dialog->county_->text();
      station_dialog->callsign_->selectAll();
      QTest::keyClicks(station_dialog->callsign_, "yo9abandoned");
      station_dialog->contest_->selectAll();
      QTest::keyClicks(station_dialog->contest_, "Cupa Verii");
      dialog->close();
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("configure_action")));
    QCOMPARE(callsign_shown, QStringLiteral("YO8ZZZ"));
    QCOMPARE(county_shown, QStringLiteral("VS"));
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8ZZZ"));
    QCOMPARE(p().state().station().callsign(), std::string("YO8ZZZ"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    // The export and the settings take the data in force, and the save
    // dialog proposes the callsign's file.
    const std::string cabrillo = p().folder() / "YO8ZZZ.log";
    // The answer is queued before the action runs, because the export asks for its file name while
    // it is being carried out. What the program proposed is kept in proposed_names and
    // dialog_directories for the checks below.
    p().save_answers.push_back(QString::fromStdString(cabrillo));
    p().Choose(w().findChild<QAction*>(QStringLiteral("save_cabrillo_action")));
    QCOMPARE(p().proposed_names, std::vector<QString>{"YO8ZZZ.log"});
    QCOMPARE(p().dialog_directories,
             std::vector<QString>{QString::fromStdString(p().folder().path())});
    QCOMPARE(LineStarting(cabrillo, "CALLSIGN:"),
             std::string("CALLSIGN:        YO8ZZZ"));
    // "Cupa Verii", typed and abandoned above, would show here if the export read the dialog's
    // fields instead of the data in force.
    QCOMPARE(LineStarting(cabrillo, "CONTEST:"),
             std::string("CONTEST:         Cupa Iernii"));
    // An empty log is still exported, and the message gives the file's name without its folder.
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Salvat YO8ZZZ.log: 0 QSO"));
    QVERIFY(
        w().findChild<QLabel*>(QStringLiteral("message_text"))->isVisible());
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QVERIFY(w().close());
    QCOMPARE(LineStarting(p().folder() / "tavro.ini", "Concurs="),
             std::string("Concurs=Cupa Iernii"));
    QCOMPARE(LineStarting(p().folder() / "tavro.ini", "Indicativ="),
             std::string("Indicativ=YO8ZZZ"));
  }

  // Filled in from the keyboard top to bottom, each text lands in its own
  // field, a space never presses a button, and Enter applies.
  void StationDialogByKeys() {
    // 35 characters is past the 30 that typing allows. QLineEdit's own maximum length would also
    // cut a text set by the program, so this seed shows that the limit binds typing alone.
    p().WriteSettings(kContestStation + "Soapbox1=" + std::string(35, 'x') +
                      "\r\n");
    QStringList tab_order;
    QString soapbox_kept;
    bool open_before_enter = false;
    bool county_captioned = false;
    p().Start([&](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // Gathered with |= so that one label reading "Jud:" is enough, wherever it comes in the
        // order of the children.
        county_captioned |= label->text() == QStringLiteral("Jud:");
      }
      // A longer text from the settings file is kept until replaced.
      soapbox_kept = station_dialog->soapbox1_->text();
      // One text for each line edit, in tab order. Lower case in the callsign, county and
      // operators shows the change to capitals ("is" becomes "IS"), the 31 letters y run one past
      // the typing limit, and the spaces are there to press a button if focus strays onto one.
      const QStringList texts = {
          "yo8abc",          "Ion Popescu",     "is",
          "Radio Club Iasi", "Cupa Moldovei",   "SO PH",
          "yo8abc yo8xyz",   QString(31, u'y'), "73 si succes"};
      for (const QString& text : texts) {
        // The text goes to whatever has the focus, not to a field picked by name. A wrong tab
        // order thus shows twice: in the list of names and in station data that landed in the
        // wrong place.
        tab_order << QApplication::focusWidget()->objectName();
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
      }
      // After nine fields the focus is on the contest definition list, and one more Tab takes it
      // to the SALVARE button. Neither is a line edit, so both stay out of the loop, whose QVERIFY
      // would reject them.
      tab_order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      tab_order << QApplication::focusWidget()->objectName();
      open_before_enter = dialog->isVisible();
      // The focus is on the button by now, yet Enter is sent to the last soapbox field, so it is
      // the field's Enter that is seen to apply the data.
      QTest::keyClick(station_dialog->soapbox2_, Qt::Key_Return);
    });
    QVERIFY(county_captioned);
    QCOMPARE(soapbox_kept.size(), 35);
    QVERIFY(open_before_enter);
    QCOMPARE(tab_order.join(u' '),
             QStringLiteral("callsign name county club contest category "
                            "operators soapbox1 soapbox2 definition salvare"));
    // The dialog is looked up again among the window's children and dereferenced, so this check
    // needs it to be hidden on closing and not deleted.
    QVERIFY(!w().findChild<StationDialog*>(QStringLiteral("StationDialog"))
                 ->isVisible());
    const StationData& station = p().state().station().data();
    QCOMPARE(station.callsign, std::string("YO8ABC"));
    QCOMPARE(station.name, std::string("Ion Popescu"));
    QCOMPARE(station.county, std::string("IS"));
    QCOMPARE(station.club, std::string("Radio Club Iasi"));
    QCOMPARE(station.contest, std::string("Cupa Moldovei"));
    QCOMPARE(station.category, std::string("SO PH"));
    QCOMPARE(station.operators, std::string("YO8ABC YO8XYZ"));
    QCOMPARE(station.soapbox1, std::string(30, 'y'));  // typing stops at 30
    QCOMPARE(station.soapbox2, std::string("73 si succes"));
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8ABC"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("county_sent"))->text(),
             QStringLiteral("IS"));
  }

  // With a contest chosen the window names it, its lists offer the
  // contest's bands and modes only, the Regulament list shows contests by
  // name, and outside its stages the line under the score says so.
  void ContestChosenShowsItself() {
    // The definition has to be in place before Start, because the station dialog that lists it
    // opens during that call.
    std::filesystem::create_directories(p().folder() / "regulamente");
    WriteBytes(p().folder() / "regulamente/noapte.ini",
               "[Concurs]\r\nNume=Proba de noapte\r\nBenzi=1800 3500\r\n"
               "Moduri=CW\r\n[Cabrillo]\r\nVersiune=2.0\r\nConcurs=PROBA\r\n"
               "[Etape]\r\nEtapa1=14:00-14:30\r\n[Dubluri]\r\n"
               "Domeniu=etapa\r\n[Puncte]\r\nCW=2\r\n[Multiplicatori]\r\n"
               "Domeniu=etapa\r\n[Scor]\r\nMod=suma_produselor\r\n"
               "[Judete]\r\nLista=AB BC\r\n");
    p().WriteSettings(kContestStation +
                      "[Regulament]\r\nFisier=noapte.ini\r\n");
    QString listed;
    QString listed_file;
    p().Start([&](QWidget* dialog) {
      // An item shows the contest's name from Nume and carries the file name as its data. The name
      // is for the operator, while the file name is what Fisier holds in the settings.
      auto* list = dialog->findChild<QComboBox*>(QStringLiteral("definition"));
      listed = list->currentText();
      listed_file = list->currentData().toString();
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    QCOMPARE(listed, QStringLiteral("Proba de noapte"));
    QCOMPARE(listed_file, QStringLiteral("noapte.ini"));
    QCOMPARE(w().windowTitle(), QStringLiteral("YO8TST - Proba de noapte"));
    // Reads the list afresh on each call. QTRY_COMPARE evaluates its expression again on each
    // attempt, so a copy taken once would never catch up with the window.
    auto items = [&](const char* name) {
      QStringList texts;
      auto* list = w().findChild<QComboBox*>(QLatin1String(name));
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
      return texts;
    };
    QTRY_COMPARE(items("frequency"),
                 (QStringList{QStringLiteral("1800"), QStringLiteral("3500")}));
    QCOMPARE(items("mode"), QStringList{QStringLiteral("CW")});
    auto* missing = w().findChild<QLabel*>(QStringLiteral("missing_counties"));
    // Nothing has been logged, so both counties of Lista=AB BC are still missing.
    QTRY_COMPARE(missing->text(), QStringLiteral("Judete lipsa: AB BC"));
    auto* hour = w().findChild<FlatField*>(QStringLiteral("hour"));
    // Hour 15 lies past 14:30, the end of the only stage, whatever the minutes are. The label that
    // listed the missing counties must then give the notice instead.
    hour->setFocus();
    hour->selectAll();
    p().Type(QStringLiteral("15"));
    QTRY_COMPARE(missing->text(), QStringLiteral("In afara etapelor"));
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("contest_score"))
                ->text()
                .startsWith(QStringLiteral("In afara etapelor")));
  }

  // Under a Cabrillo 3.0 definition a category the robot does not take is
  // said, with the values it takes, and the dialog stays open on the
  // category until it is put right.
  void StationDialogRefusesACategoryTheRobotDoesNotTake() {
    std::filesystem::create_directories(p().folder() / "regulamente");
    WriteBytes(p().folder() / "regulamente/proba.ini",
               "[Concurs]\r\nNume=Proba\r\n[Cabrillo]\r\nVersiune=3.0\r\n"
               "Concurs=PROBA\r\n[Etape]\r\nEtapa1=14:00-15:00\r\n"
               "[Dubluri]\r\nDomeniu=etapa\r\n[Puncte]\r\nCW=2\r\nPH=1\r\n"
               "[Scor]\r\nMod=suma_punctelor\r\n[Judete]\r\nLista=AB BC\r\n");
    // Categoria is placed before the [Regulament] heading so that it still belongs to the section
    // kContestStation ends in. After the heading it would be read as a key of the contest rules.
    p().WriteSettings(kContestStation +
                      "Categoria=SO PH\r\n"
                      "[Regulament]\r\nFisier=proba.ini\r\n");
    bool open_after_refusal = false;
    bool category_focused = false;
    p().Start([&](QWidget* dialog) {
      auto* station_dialog = qobject_cast<StationDialog*>(dialog);
      // Enter is pressed in the callsign field, so the focus found on the category afterwards was
      // moved there by the refusal.
      QTest::keyClick(station_dialog->callsign_, Qt::Key_Return);
      open_after_refusal = dialog->isVisible();
      category_focused =
          QApplication::focusWidget() == station_dialog->category_;
      // Typed without selecting first, on purpose. The category ends up as exactly "single-op
      // low", which needs the refusal to have selected the old "SO PH"; otherwise the new text
      // would be mixed with it.
      QTest::keyClicks(station_dialog->category_, "single-op low");
      QTest::keyClick(station_dialog->category_, Qt::Key_Return);
    });
    QVERIFY(open_after_refusal);
    QVERIFY(category_focused);
    // Exactly one message, so the second Enter, with a category the robot takes, went through
    // without another refusal.
    QCOMPARE(p().messages.size(), std::size_t(1));
    QCOMPARE(p().messages[0],
             QString::fromStdString(CabrilloCategoryRefusal("SO PH")));
    // The comparison above would hold whatever CabrilloCategoryRefusal returns, as both sides come
    // from it. This one pins down words the operator must see.
    QVERIFY(p().messages[0].contains(
        QStringLiteral("CATEGORY-OPERATOR: SINGLE-OP JUNIOR-OP MULTI-OP")));
    QVERIFY(!w().findChild<StationDialog*>(QStringLiteral("StationDialog"))
                 ->isVisible());
    // The category is stored as typed, in lower case, unlike the callsign, county and operators.
    QCOMPARE(p().state().station().data().category,
             std::string("single-op low"));
  }

  // A dialog or message box that leaves another window active (as under
  // Wine): the main window is active again after it, the keys go there.
  void WindowIsActiveAgainAfterADialog_data() {
    QTest::addColumn<bool>("save_fails");
    QTest::newRow("Salvare Cabrillo") << false;
    QTest::newRow("Salvare ADIF failing") << true;
  }

  void WindowIsActiveAgainAfterADialog() {
    QFETCH(bool, save_fails);
    p().WriteSettings(kContestStation);
    p().Start();
    // A second top-level window takes the activation away from the main one. Activation goes
    // through the window system and may arrive late, hence the QTRY_COMPARE before going on.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    if (save_fails) {
      // A folder under the export's file name makes the save fail, since a folder can't be opened
      // for writing as a file.
      std::filesystem::create_directory(p().folder() / "YO8TST_.adi");
      w().findChild<QAction*>(QStringLiteral("save_adif_action"))->trigger();
      QCOMPARE(p().errors.size(), std::size_t(1));
    } else {
      p().save_answers.push_back(
          QString::fromStdString(p().folder() / "YO8TST.log"));
      w().findChild<QAction*>(QStringLiteral("save_cabrillo_action"))
          ->trigger();
      QVERIFY(std::filesystem::exists(p().folder() / "YO8TST.log"));
    }
    // The cast gives both sides the same type, as QCOMPARE needs. The typing below is the real
    // proof: "yo9" must arrive in the call field with no click in between.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w()));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    p().Type(QStringLiteral("yo9"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9"));
  }

  // The guide tells every feature and its keys as the program has them.
  void HelpTellsTheProgramAsItIs() {
    // The temporary window lives to the end of this statement, and toPlainText returns a string of
    // its own, so the text stays valid after the window is gone.
    const QString text =
        HelpWindow(nullptr).findChild<QPlainTextEdit*>()->toPlainText();
    // Labels, messages and shortcuts are written out here as literals, so rewording one in the
    // guide means changing it here too. A missing entry is named in the failure output.
    for (const char* told : {"Regulament",
                             "Etapa 1: 12 QSO, 40 p x 12 = 480; total 480",
                             "Judete lipsa",
                             "verde",
                             "Cabrillo 3.0",
                             "CLAIMED-SCORE",
                             "regulile concursului",
                             "Jud \"MN\" necunoscut",
                             "nu e indicativ",
                             "duce cursorul in Call",
                             "Alt+C",
                             "Alt+L",
                             "Alt+D",
                             "Alt+Q",
                             "Alt+T",
                             "Alt+M",
                             "Alt+A",
                             "Alt+P",
                             "Alt+H",
                             "F12",
                             "F4 deschide",
                             "Esc",
                             "Tab",
                             "Page Up",
                             "prima banda",
                             "punctele",
                             "Total qso"}) {
      QVERIFY2(text.contains(QLatin1String(told)), told);
    }
    // The scope of duplicates is set by the contest definition, as with Domeniu=etapa in the
    // definitions above, so the guide may not give the same hour as the general rule.
    QVERIFY(
        !text.contains(QStringLiteral("Dublura = acelasi indicativ in "
                                      "aceeasi ora")));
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
      // The loop keeps the paragraph that would be widest if set on a single line. It is the one
      // most certain to need wrapping, so its layout is the one examined.
      QTextBlock widest_block;
      for (QTextBlock block = text->document()->firstBlock(); block.isValid();
           block = block.next()) {
        paragraphs << block.text();
        if (metrics.horizontalAdvance(block.text()) > widest_advance) {
          widest_advance = metrics.horizontalAdvance(block.text());
          widest_block = block;
        }
      }
      // An empty guide would leave no block to lay out, and the layout calls below need a valid
      // one.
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
      // Ctrl+Home puts the cursor at the very start, so "nota " becomes the beginning of the first
      // paragraph. The paragraphs were collected before this edit and still hold the original text
      // for the later comparison.
      QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClicks(text, "nota ");
      dialog->close();
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("help_action")));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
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
    // Three checks that only mean something together: the paragraph is wider than the pane, it was
    // broken into more than one line, and no line sticks out. Without the first, a short text
    // would pass with nothing wrapped.
    QVERIFY2(widest_advance > viewport_width, qPrintable(widest));
    QVERIFY2(widest_lines > 1, qPrintable(widest));
    QVERIFY(widest_line_width <= viewport_width);

    QString first_line;
    WhenModal([&](QWidget* dialog) {
      first_line = qobject_cast<HelpWindow*>(dialog)
                       ->text_->document()
                       ->firstBlock()
                       .text();
      // Escape closes it, from the text it shows.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("help_action")));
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
      // The size hint is the room the text asks for and the geometry is the room it got. The
      // geometry is in the coordinates of the label's parent, so comparing it with info->rect()
      // relies on that parent being the window itself.
      licence_needs = info->licence_->sizeHint();
      licence_place = info->licence_->geometry();
      info_area = info->rect();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("info_action")));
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
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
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
    QTest::keyClick(w().findChild<FlatField*>(QStringLiteral("call")),
                    Qt::Key_P, Qt::AltModifier);
    // The open menu is a popup, not a modal dialog, so the callback set above is left for the
    // dialog that the menu's item opens.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The menu opens on its first item; up from there is the last one.
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("StationDialog"));
    // Menu shortcuts need an active window, so Alt+H is not sent until the main window has the
    // activation back.
    QVERIFY(QTest::qWaitForWindowActive(&w()));

    WhenModal([&](QWidget* dialog) {
      opened = dialog->objectName();
      dialog->close();
    });
    QTest::keyClick(w().findChild<FlatField*>(QStringLiteral("call")),
                    Qt::Key_H, Qt::AltModifier);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // One step down from the first item reaches the second, which opens the Info window.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("InfoWindow"));
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  // The save and open dialogs speak Romanian, with the texts the program
  // carries, wherever it runs.
  void FileDialogsInRomanian() {
    // Done before a dialog is built, so that those opened below take their texts from it.
    InstallRomanianDialogTexts();
    const TestFolder folder;
    for (bool save : {true, false}) {
      // Declared inside the loop so that the open dialog starts with an empty list. Button texts
      // left from the save dialog could otherwise satisfy the checks on the open one.
      QString name_label;
      QStringList buttons;
      bool own_dialog = false;
      WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // A native dialog would bring its texts from the platform and have no Qt label or button
        // box to look into, so the program must ask for Qt's own.
        own_dialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        name_label =
            dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
        for (QAbstractButton* button :
             dialog->findChild<QDialogButtonBox*>()->buttons()) {
          buttons << button->text();
        }
        dialog->reject();
      });
      // Kept as a named object because ask may refer straight to one of its members.
      const OperatorPrompts prompts = DefaultPrompts();
      const auto& ask =
          save ? prompts.ask_save_file_name : prompts.ask_open_file_name;
      // The call returns once the callback has rejected the dialog. A cancelled dialog must come
      // back as nullopt, although a file name was proposed.
      QCOMPARE(ask(nullptr, QString::fromStdString(folder.path()),
                   QStringLiteral("YO8TST.log")),
               std::nullopt);
      QVERIFY(own_dialog);
      QCOMPARE(name_label, QStringLiteral("&Nume fisier:"));
      // The ampersand marks the shortcut letter and is part of the button's text, so it has to be
      // in the expected string.
      QVERIFY2(buttons.contains(save ? QStringLiteral("&Salvare")
                                     : QStringLiteral("&Deschide")),
               qPrintable(buttons.join(u',')));
      QVERIFY2(buttons.contains(QStringLiteral("Renunta")),
               qPrintable(buttons.join(u',')));
    }
  }

  // A message box goes only by its button: a close request, such as the
  // repeat of Alt+F4 held down to close the window beneath, leaves it up
  // until the operator answers it.
  void MessageBoxesWaitForTheirButton_data() {
    QTest::addColumn<bool>("error");
    QTest::newRow("message") << false;
    QTest::newRow("error") << true;
  }

  void MessageBoxesWaitForTheirButton() {
    QFETCH(bool, error);
    const QString text = QStringLiteral("Setarile nu au putut fi scrise.");
    QString shown;
    bool up_after_close = false;
    WhenModal([&](QWidget* box) {
      // qt_msgbox_label is the object name Qt gives the label that holds a message box's text.
      shown =
          box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
      // If the box obeyed this request it would be hidden already and up_after_close would be
      // false. Enter then presses the button, which lets the prompt return.
      box->close();
      up_after_close = box->isVisible();
      QTest::keyClick(box, Qt::Key_Return);
    });
    // The program's real prompts, as a recorded message would never put a box on screen. Both
    // kinds must behave alike, so the row only picks which one is called.
    const OperatorPrompts prompts = DefaultPrompts();
    (error ? prompts.show_error : prompts.show_message)(nullptr, text);
    QCOMPARE(shown, text);
    QVERIFY(up_after_close);
    // The Enter did answer the box: none is left to hold up the windows beneath.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
};

}  // namespace
}  // namespace tavro::testing

// Creates the QApplication and runs the private slots. The .moc file has to be included here,
// after the class, because a class with Q_OBJECT in an unnamed namespace of a .cc file can't be
// reached from any other source file.
QTEST_MAIN(tavro::testing::DialogsTest)
#include "dialogs_test.moc"
