// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a screen reader finds them: every control the focus can
// rest on has a name of its own, the focus moves in the order of the
// screen, and what the labels show of a call, or the message of a key, is
// in the description of the field with the focus.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <algorithm>

#include "tests/ui/entry_fixture.h"
#include "ui/flat_controls.h"
#include "ui/station_dialog.h"

namespace tavro::testing {
namespace {

// Qt names a list box by its accessible name on Windows and by its value
// on Linux, where its caption reaches the reader as its label instead
// (checked apart).
#ifdef Q_OS_WIN
const QString kDefinitionListName = QStringLiteral("Regulament:");
#else
const QString kDefinitionListName = QStringLiteral("(fara regulament)");
#endif

QString Text(QObject* object, QAccessible::Text kind) {
  QAccessibleInterface* control = QAccessible::queryAccessibleInterface(object);
  return control ? control->text(kind) : QStringLiteral("<no interface>");
}

// "objectName=name" for every control of the tree under `control` that can
// hold the focus; a control handing its focus on (an editable list's text)
// is a part of the one it hands it to.
void NameControls(QAccessibleInterface* control, QStringList& names) {
  const auto* widget = qobject_cast<QWidget*>(control->object());
  if (widget && widget->focusPolicy() != Qt::NoFocus && widget->isVisible() &&
      !widget->focusProxy()) {
    names << widget->objectName() + u'=' + control->text(QAccessible::Name);
  }
  for (int i = 0; i < control->childCount(); ++i) {
    if (QAccessibleInterface* child = control->child(i)) {
      NameControls(child, names);
    }
  }
}

QStringList NamedControls(QWidget* window) {
  QStringList names;
  NameControls(QAccessible::queryAccessibleInterface(window), names);
  return names;
}

// Names that are empty or that another control of the window has too.
QStringList UnclearNames(const QStringList& named_controls) {
  QStringList names;
  for (const QString& control : named_controls) {
    names << control.section(u'=', 1);
  }
  QStringList unclear;
  for (const QString& control : named_controls) {
    const QString name = control.section(u'=', 1);
    if (name.isEmpty() || names.count(name) > 1) unclear << control;
  }
  return unclear;
}

// The names of the controls the focus visits from the focused one on, Tab
// by Tab (Shift+Tab when `back`), the first one included.
QStringList FocusOrder(int tabs, bool back = false) {
  QStringList order;
  for (int i = 0;; ++i) {
    order << Text(QApplication::focusWidget(), QAccessible::Name);
    if (i == tabs) return order;
    QTest::keyClick(QApplication::focusWidget(),
                    back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

class AccessibilityTest : public EntryTest {
  Q_OBJECT

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  void MainWindowControlsHaveNamesOfTheirOwn() {
    p().WriteSettings(kStation);
    p().Start();
    // AT-SPI names a list by its value and gives its caption as the label
    // it is labelled by, as readers there expect; elsewhere the caption is
    // its name.
    auto list_name = [](const QString& caption, const QString& value) {
#ifdef Q_OS_UNIX
      Q_UNUSED(caption);
      return value;
#else
      Q_UNUSED(value);
      return caption;
#endif
    };
    QStringList expected = {
        QStringLiteral("log_pane=Jurnal"),
        QStringLiteral("contest_date=Data:"),
        QStringLiteral("frequency=") +
            list_name(QStringLiteral("QRG:"), QStringLiteral("3500")),
        QStringLiteral("control_type=") +
            list_name(QStringLiteral("Tip Control:"), QStringLiteral("Fix")),
        QStringLiteral("mode=") +
            list_name(QStringLiteral("Mod:"), QStringLiteral("PH")),
        QStringLiteral("auto_county=Auto - Jud"),
        QStringLiteral("call=Call:"),
        QStringLiteral("hour=Ora:"),
        QStringLiteral("minute=Min:"),
        QStringLiteral("rst_sent=RST transmis"),
        QStringLiteral("code_sent=Cod transmis"),
        QStringLiteral("county_sent=Jud transmis"),
        QStringLiteral("rst_received=RST receptionat"),
        QStringLiteral("code_received=Cod receptionat"),
        QStringLiteral("county_received=Jud receptionat"),
    };
    QStringList named = NamedControls(&w());
    QCOMPARE(UnclearNames(named).join(u';'), QString());
    named.sort();
    expected.sort();
    QCOMPARE(named.join(u';'), expected.join(u';'));

    // The lists: the caption as their label, their value as their value,
    // and the editable ones' text named by the caption too.
    const struct {
      FlatList* list;
      const char* caption;
    } lists[] = {
        {w().findChild<FlatList*>(QStringLiteral("frequency")), "QRG:"},
        {w().findChild<FlatList*>(QStringLiteral("control_type")),
         "Tip Control:"},
        {w().findChild<FlatList*>(QStringLiteral("mode")), "Mod:"}};
    for (const auto& [list, caption] : lists) {
      QAccessibleInterface* control =
          QAccessible::queryAccessibleInterface(list);
      const auto labels = control->relations(QAccessible::Label);
      const bool labelled =
          std::any_of(labels.begin(), labels.end(), [&](const auto& relation) {
            return relation.first->text(QAccessible::Name) ==
                   QLatin1String(caption);
          });
      QVERIFY2(labelled, caption);
      QCOMPARE(control->text(QAccessible::Value), list->currentText());
      if (list->field()) {
        QCOMPARE(Text(list->field(), QAccessible::Name),
                 QLatin1String(caption));
      }
    }
    w().findChild<FlatList*>(QStringLiteral("mode"))
        ->setCurrentIndex(w().findChild<FlatList*>(QStringLiteral("mode"))
                              ->findText(QStringLiteral("CW")));
    QCOMPARE(Text(w().findChild<FlatList*>(QStringLiteral("mode")),
                  QAccessible::Value),
             QStringLiteral("CW"));
  }

  // The fields of the contact, then the date, and round again.
  void MainWindowFocusOrder() {
    p().WriteSettings(kStation);
    p().Start();
    const QStringList forward = {QStringLiteral("Call:"),
                                 QStringLiteral("Cod receptionat"),
                                 QStringLiteral("Jud receptionat"),
                                 QStringLiteral("Ora:"),
                                 QStringLiteral("Min:"),
                                 QStringLiteral("Data:"),
                                 QStringLiteral("Call:")};
    QCOMPARE(FocusOrder(6), forward);
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(FocusOrder(6, /*back=*/true), backward);
  }

  // A listener's fields are named for what they hold: the station heard,
  // its correspondent's call and what the correspondent sent; the
  // correspondent's call comes after the exchange heard. Transmitting
  // again, the window is as it always was.
  void ListenerFieldsAreNamedForWhatTheyHold() {
    p().WriteSettings(kStation + "Categoria=SINGLE-OP SWL\r\n");
    p().Start();
    QStringList named = NamedControls(&w());
    QCOMPARE(UnclearNames(named).join(u';'), QString());
    for (const char* control :
         {"call=Auzit:", "correspondent=Corespondent:",
          "rst_sent=RST corespondent", "code_sent=Cod corespondent",
          "county_sent=Jud corespondent", "rst_received=RST receptionat",
          "code_received=Cod receptionat", "county_received=Jud receptionat"}) {
      QVERIFY2(named.contains(QLatin1String(control)), control);
    }
    const QStringList forward = {QStringLiteral("Auzit:"),
                                 QStringLiteral("Cod receptionat"),
                                 QStringLiteral("Jud receptionat"),
                                 QStringLiteral("Corespondent:"),
                                 QStringLiteral("Ora:"),
                                 QStringLiteral("Min:"),
                                 QStringLiteral("Data:"),
                                 QStringLiteral("Auzit:")};
    QCOMPARE(FocusOrder(7), forward);

    WhenModal([](QWidget* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("category"))
          ->setText(QStringLiteral("SINGLE-OP"));
      ClickButton(dialog, QStringLiteral("SALVARE"));
    });
    p().Choose(w().findChild<QAction*>(QStringLiteral("configure_action")));
    named = NamedControls(&w());
    for (const char* control :
         {"call=Call:", "rst_sent=RST transmis", "code_sent=Cod transmis",
          "county_sent=Jud transmis"}) {
      QVERIFY2(named.contains(QLatin1String(control)), control);
    }
    QVERIFY(!named.join(u';').contains(QLatin1String("correspondent=")));
  }

  void StationDialogControlsHaveNamesOfTheirOwn() {
    p().WriteSettings(kContestStation);
    QStringList named;
    QStringList order;
    QStringList definition_labels;
    // Looked at while the dialog is open, checked once it closed.
    p().Start([&](QWidget* dialog) {
      named = NamedControls(dialog);
      order = FocusOrder(11);
      const auto relations =
          QAccessible::queryAccessibleInterface(
              dialog->findChild<QWidget*>(QStringLiteral("definition")))
              ->relations(QAccessible::Label);
      for (const auto& [label, relation] : relations) {
        definition_labels << label->text(QAccessible::Name);
      }
      ClickButton(dialog, QStringLiteral("SALVARE"));
    });
    QCOMPARE(UnclearNames(named).join(u';'), QString());
    QStringList expected = {
        QStringLiteral("callsign=Indicativ:"),
        QStringLiteral("name=Nume participant:"),
        QStringLiteral("county=Jud:"),
        QStringLiteral("club=Club:"),
        QStringLiteral("contest=Concurs:"),
        QStringLiteral("category=Categoria:"),
        QStringLiteral("operators=Operatori:"),
        QStringLiteral("soapbox1=SOAP Box"),
        QStringLiteral("soapbox2=SOAP Box 2"),
        QStringLiteral("definition=") + kDefinitionListName,
        QStringLiteral("salvare=SALVARE"),
    };
    named.sort();
    expected.sort();
    QCOMPARE(named.join(u';'), expected.join(u';'));
    // The order of the screen, and round again.
    QCOMPARE(
        order,
        QStringList({QStringLiteral("Indicativ:"),
                     QStringLiteral("Nume participant:"),
                     QStringLiteral("Jud:"), QStringLiteral("Club:"),
                     QStringLiteral("Concurs:"), QStringLiteral("Categoria:"),
                     QStringLiteral("Operatori:"), QStringLiteral("SOAP Box"),
                     QStringLiteral("SOAP Box 2"), kDefinitionListName,
                     QStringLiteral("SALVARE"), QStringLiteral("Indicativ:")}));
    QCOMPARE(definition_labels, QStringList{QStringLiteral("Regulament:")});
  }

  // While the call is red its description is the contact it duplicates;
  // otherwise what the look-up found, if anything.
  void CallDescriptionTellsTheDuplicate() {
    const std::string earlier = Row("1401", "YO9XYZ");
    WriteBytes(p().folder() / "_Log_actual.txt", earlier + "\r\n");
    WriteBytes(p().folder() / "_Index.txt", "YO9XYZA   VS Vaslui\r\n");
    p().WriteSettings(kStation);
    p().Start();
    auto description = [this] {
      return Text(w().findChild<FlatField*>(QStringLiteral("call")),
                  QAccessible::Description);
    };
    QCOMPARE(description(), QString());
    p().Type(QStringLiteral("yo9xyz"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->TextColour(),
             QColor(Qt::red));
    const QString duplicate =
        QStringLiteral("Dublura: ") + QString::fromStdString(earlier).trimmed();
    QCOMPARE(description(), duplicate);
    QCOMPARE(description(),
             QStringLiteral("Dublura: ") +
                 w().findChild<QLabel*>(QStringLiteral("previous_contact"))
                     ->text()
                     .trimmed());

    p().Type(QStringLiteral("a"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->TextColour(),
             QColor(Qt::black));
    QCOMPARE(description(), QStringLiteral("Jud VS, Vaslui"));
    p().Key(Qt::Key_Backspace);
    QCOMPARE(description(), duplicate);
    p().Key(Qt::Key_Backspace);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->TextColour(),
             QColor(Qt::black));
    QCOMPARE(description(), QString());
  }

  // The sound of a duplicate is off unless the operator's own section of
  // the settings switches it on.
  void DuplicateSoundIsSwitchedOnInItsOwnSection_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("beep");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("on") << QStringLiteral("[Acces]\r\nSunetDublura=1\r\n")
                        << true;
    QTest::newRow("off") << QStringLiteral("[Acces]\r\nSunetDublura=0\r\n")
                         << false;
    QTest::newRow("not its section")
        << QStringLiteral("SunetDublura=1\r\n") << false;
  }

  void DuplicateSoundIsSwitchedOnInItsOwnSection() {
    QFETCH(QString, lines);
    QFETCH(bool, beep);
    p().WriteSettings(kStation + lines.toStdString());
    p().Start();
    QCOMPARE(p().state().window().duplicate_beep, beep);
  }

  void RefusedKeyIsInTheFieldsDescription_data() {
    QTest::addColumn<int>("next_key");
    QTest::newRow("digit, through the field's filter") << int(Qt::Key_3);
    QTest::newRow("arrow, no filter") << int(Qt::Key_Left);
    QTest::newRow("Tab, to another field") << int(Qt::Key_Tab);
  }

  // The message of a key goes to the field it was typed in, until the next.
  void RefusedKeyIsInTheFieldsDescription() {
    QFETCH(int, next_key);
    p().WriteSettings(kStation);
    p().Start();
    w().findChild<FlatField*>(QStringLiteral("minute"))->FocusAndSelect();
    p().Type(QStringLiteral("a"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("minute"))->text(),
             QStringLiteral("05"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Permis numai numeric !"));
    QCOMPARE(Text(w().findChild<FlatField*>(QStringLiteral("minute")),
                  QAccessible::Description),
             QStringLiteral("Permis numai numeric !"));
    for (QWidget* other : {static_cast<QWidget*>(w().findChild<FlatField*>(
                               QStringLiteral("call"))),
                           static_cast<QWidget*>(w().findChild<FlatField*>(
                               QStringLiteral("hour")))}) {
      QCOMPARE(Text(other, QAccessible::Description), QString());
    }
    p().Key(next_key);
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("message_text"))->isHidden());
    QCOMPARE(Text(w().findChild<FlatField*>(QStringLiteral("minute")),
                  QAccessible::Description),
             QString());
    QCOMPARE(Text(p().Focused(), QAccessible::Description), QString());
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::AccessibilityTest)
#include "accessibility_test.moc"
