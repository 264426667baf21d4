// SPDX-License-Identifier: GPL-3.0-or-later
// The QRG and mode lists following a rig through its daemon.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include "tests/fake_rig_daemon.h"
#include "tests/ui/entry_fixture.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

// Generous: the daemon is polled twice a second and a silent one is given
// up after a second, on a machine that may be busy.
constexpr int kWait = 20000;

// The header opens a new section, so this text goes last in the settings: a station key such as
// "Modul=PH" appended after it would fall under [Rig].
std::string RigSection(const std::string& address) {
  return "[Rig]\r\nRigctld=" + address + "\r\n";
}

// Each test writes the settings, starts the program on them and then compares the window's widgets
// with what a fake daemon, living in the test function, was told to report or has received.
// Readings arrive through the event loop, so the first check after a change of the rig has to wait
// with QTRY; what is already settled by then is compared at once.
class RigTest : public EntryTest {
  Q_OBJECT

 private slots:
  // Qt Test calls init and cleanup around every test function and every data row, so no window,
  // setting or keyer state carries over.
  void init() { program_ = std::make_unique<UiProgram>(); }
  // A daemon local to the test is already destroyed here, so the program outlives its daemon for a
  // moment.
  void cleanup() { program_.reset(); }

  void ListsFollowTheRig() {
    FakeRigDaemon daemon;
    QVERIFY(daemon.listening());
    // The settings start the mode at PH, so the CW expected below can only have come from the rig.
    p().WriteSettings(kStation + "Modul=PH\r\n" + RigSection(daemon.address()));
    p().Start();
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("rig_text"))->text(),
        QStringLiteral("Rig: 3532.0 kHz CW"), kWait);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("rig_text"))->parentWidget(),
             w().findChild<QStatusBar*>(QStringLiteral("status_bar")));
    QCOMPARE(w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
             QStringLiteral("CW"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_sent"))->text(),
             QStringLiteral("599"));
    // The list holds bands, not exact frequencies: 3532.0 kHz selects 3500, and 7010000 Hz further
    // down selects 7000.
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("3500"));

    // The operator types on while the rig moves.
    p().Type(QStringLiteral("yo9"));
    // Frequency is given in Hz. LSB is a voice mode, so the list goes to PH and the report sent
    // drops from 599 to 59.
    daemon.Tune("7010000", "LSB");
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("7000"), kWait);
    // Waited for separately, so the test does not rely on both lists changing in the same turn.
    QTRY_COMPARE(
        w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
        QStringLiteral("PH"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_sent"))->text(),
             QStringLiteral("59"));
    // The update must leave focus and cursor alone: "yo9" typed before it and "xyz" after it have
    // to join into one call.
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    p().Type(QStringLiteral("xyz"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    // The contact being entered must carry the new band too, not just the list on screen.
    QCOMPARE(p().state().form().contact().fields.frequency,
             std::string("7000"));
    QVERIFY(p().errors.empty() && p().messages.empty());
  }

  void ReadingWaitsWhileAListIsOpen() {
    FakeRigDaemon daemon;
    QVERIFY(daemon.listening());
    p().WriteSettings(kStation + RigSection(daemon.address()));
    p().Start();
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
        QStringLiteral("CW"), kWait);
    w().findChild<FlatList*>(QStringLiteral("frequency"))->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    daemon.Tune("7010000", "CW");
    // Two readings later the poller holds the new one; the window's timer
    // has had its turns.
    const int commands = daemon.commands();
    // A reading takes two commands, so four more, say from 7 to 11, cover at least one whole
    // reading begun after the tuning. The poller keeps counting, hence >= and not equality.
    QTRY_VERIFY_WITH_TIMEOUT(daemon.commands() >= commands + 4, kWait);
    QTest::qWait(500);
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("3500"));
    // Nothing is tuned again here: closing the list is enough to let the waiting frequency in.
    w().findChild<FlatList*>(QStringLiteral("frequency"))->hidePopup();
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("7000"), kWait);
  }

  void NoLinkLeavesEntryGoingOn_data() {
    QTest::addColumn<bool>("silent");
    QTest::newRow("refused") << false;
    QTest::newRow("silent") << true;
  }

  void NoLinkLeavesEntryGoingOn() {
    QFETCH(bool, silent);
    FakeRigDaemon daemon;
    QVERIFY(daemon.listening());
    std::string address = daemon.address();
    TcpListener closed;
    if (silent) {
      daemon.Set({.silent = true});
    } else {
      // Listening first yields a port number that was free; once closed, connecting to it is
      // refused. The port is read before Close.
      QVERIFY(closed.Listen());
      address = "127.0.0.1:" + std::to_string(closed.port());
      closed.Close();
    }
    p().WriteSettings(kStation + RigSection(address));
    p().Start();
    // The contact is logged before the link's failure is awaited, so entry is tested while the
    // program is still trying.
    TypeContact();
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("rig_text"))->text(),
        QStringLiteral("Rig: fara legatura"), kWait);
    QVERIFY(w().findChild<LogPane*>(QStringLiteral("log_pane"))
                ->toPlainText()
                .contains(QStringLiteral("YO9XYZ")));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    p().Type(QStringLiteral("yo5"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO5"));
    QVERIFY(p().errors.empty() && p().messages.empty());
    // With no reading taken, both lists keep the values they started with.
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("3500"));
    QCOMPARE(w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
             QStringLiteral("PH"));

    // In the refused row nothing listens at the configured address, so there is no link to come
    // back.
    if (!silent) return;
    // The daemon answers again: the link comes back on its own.
    daemon.Tune("3510000", "CW");
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("rig_text"))->text(),
        QStringLiteral("Rig: 3510.0 kHz CW"), kWait);
    QCOMPARE(w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
             QStringLiteral("CW"));
  }

  void NothingContactedWithoutTheKey_data() {
    QTest::addColumn<QString>("rig");
    QTest::newRow("no section") << QString();
    QTest::newRow("no key") << QStringLiteral("[Rig]\r\nAlt=da\r\n");
    QTest::newRow("empty value") << QStringLiteral("[Rig]\r\nRigctld=\r\n");
  }

  void NothingContactedWithoutTheKey() {
    QFETCH(QString, rig);
    // A daemon on its usual port is left alone too.
    FakeRigDaemon daemon(4532);
    // A port held by another program says nothing about the code under test, so the test is
    // skipped, not failed.
    if (!daemon.listening()) QSKIP("port 4532 is taken on this machine");
    p().WriteSettings(kStation + rig.toStdString());
    p().Start();
    TypeContact();
    // That nothing happens cannot be polled for, so this waits a fixed time, about three turns at
    // two polls a second.
    QTest::qWait(1500);
    QCOMPARE(daemon.connections(), 0);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("rig_text"))->text(),
             QString());
  }

  // The F-keys send through the daemon while the operator types on; Esc
  // stops a message, Page Up and Alt+Down pace the keyer.
  void FunctionKeysSendCw() {
    FakeRigDaemon daemon;
    QVERIFY(daemon.listening());
    p().WriteSettings(kStation + "Modul=CW\r\nrstTrs=599\r\n" +
                      RigSection(daemon.address()));
    p().Start();
    p().Type(QStringLiteral("yo9xyz"));
    // The message takes the call as it stands at the key press: the "a" typed afterwards is
    // missing from "b YO9XYZ".
    p().Key(Qt::Key_F5);
    p().Key(Qt::Key_F2, Qt::ShiftModifier);
    p().Type(QStringLiteral("a"));  // typing goes on meanwhile
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZA"));
    // Both messages on their way: Esc stops what is sending, and would
    // drop a message still queued.
    QTRY_COMPARE_WITH_TIMEOUT(daemon.keyer_commands().size(), std::size_t{2},
                              kWait);
    p().Key(Qt::Key_Escape);
    // One step is 2 WPM: Page Up goes from 25 to 27, Alt+Down back to 25.
    p().Key(Qt::Key_PageUp);
    p().Key(Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("CW: 25 WPM"));
    // The full list is compared in order, so a repeated, missing or extra command fails. The 599
    // from the settings goes out as 5NN.
    const std::vector<std::string> sent = {"b YO9XYZ", "b 5NN 001 BC",
                                           "\\stop_morse", "L KEYSPD 27",
                                           "L KEYSPD 25"};
    QTRY_COMPARE_WITH_TIMEOUT(daemon.keyer_commands(), sent, kWait);
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));

    // F4 in the date is its calendar, not a message.
    w().findChild<DatePicker*>(QStringLiteral("contest_date"))->setFocus();
    p().Key(Qt::Key_F4);
    QTRY_VERIFY(w().findChild<DatePicker*>(QStringLiteral("contest_date"))
                    ->calendarWidget()
                    ->window()
                    ->isVisible());
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(),
                    Qt::Key_Escape);
    QCOMPARE(daemon.keyer_commands(), sent);

    // In a list F4 opens it; no F-key keys the radio from a list or the
    // log pane.
    for (FlatList* list :
         {w().findChild<FlatList*>(QStringLiteral("frequency")),
          w().findChild<FlatList*>(QStringLiteral("mode")),
          w().findChild<FlatList*>(QStringLiteral("control_type"))}) {
      list->setFocus();
      p().Key(Qt::Key_F1);
      p().Key(Qt::Key_F4);
      QTRY_VERIFY(list->view()->isVisible());
      // Escape is sent to the popup itself, so it closes the list and adds no "\\stop_morse" to
      // the commands.
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
      QTRY_VERIFY(!list->view()->isVisible());
    }
    w().findChild<LogPane*>(QStringLiteral("log_pane"))->setFocus();
    p().Key(Qt::Key_F3);
    w().findChild<FlatField*>(QStringLiteral("call"))->setFocus();
    // This message closes the check: had F1, F3 or F4 keyed anything above, it would stand as an
    // extra entry beside this one. The call still being YO9XYZA also shows that the earlier Esc
    // did not clear it.
    p().Key(Qt::Key_F5);
    std::vector<std::string> and_call = sent;
    and_call.push_back("b YO9XYZA");
    QTRY_COMPARE_WITH_TIMEOUT(daemon.keyer_commands(), and_call, kWait);
  }

  void FunctionKeyWithoutADaemon() {
    p().WriteSettings(kStation + "Modul=CW\r\n");
    p().Start();
    p().Type(QStringLiteral("yo9"));
    p().Key(Qt::Key_F1);
    // Compared without waiting: with no daemon configured, the key press itself produces the
    // answer.
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("CW: fara legatura"));
    p().Type(QStringLiteral("xyz"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    QVERIFY(p().errors.empty() && p().messages.empty());
  }
};

}  // namespace
}  // namespace tavro::testing

// The Q_OBJECT class is defined in a .cc file, so moc's output has to be included after it, or its
// meta-object would be undefined at link time.
QTEST_MAIN(tavro::testing::RigTest)
#include "rig_test.moc"
