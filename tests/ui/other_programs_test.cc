// SPDX-License-Identifier: GPL-3.0-or-later
// The window with the programs operators run beside it: the rig's voice
// memories, WSJT-X's logged contacts and fldigi, each on the loopback.
#include <QLabel>
#include <QTest>

#include "platform/tcp_connection.h"
#include "platform/udp_socket.h"
#include "tests/fake_fldigi.h"
#include "tests/fake_rig_daemon.h"
#include "tests/ui/entry_fixture.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

// Generous, for a machine that may be busy: the answers come through
// threads polled five times a second.
constexpr int kWait = 20000;

// WSJT-X's "QSO Logged" of YO9XYZ, as little of it as it ever sends.
std::string QsoLogged() {
  std::string datagram("\xad\xbc\xcb\xda\0\0\0\x03\0\0\0\x05", 12);
  auto text = [&datagram](const std::string& utf8) {
    const auto size = std::uint32_t(utf8.size());
    datagram += {char(size >> 24), char(size >> 16 & 0xff),
                 char(size >> 8 & 0xff), char(size & 0xff)};
    datagram += utf8;
  };
  auto time = [&datagram] {  // 2024-03-09 14:07 UTC
    datagram += std::string("\0\0\0\0\0\x25\x8a\xdb", 8);
    datagram += std::string("\x03\x07\x73\xa0\x01", 5);
  };
  text("WSJT-X");
  time();
  text("YO9XYZ");
  text("KN37");
  datagram += std::string("\0\0\0\0\0\x36\x84\x44", 8);  // 3572804 Hz
  for (const char* field : {"FT8", "-10", "-07", "", "", ""}) text(field);
  time();
  return datagram;
}

// fldigi's answers to the calls F9 and F1 make.
void AnswerAsFldigi(FakeFldigi& fldigi) {
  fldigi.Answer("log.get_call", "<string>yo9xyz</string>");
  fldigi.Answer("log.get_rst_in", "<string>599</string>");
  fldigi.Answer("log.get_exchange", "<string>BV</string>");
  fldigi.Answer("log.get_serial_number", "<string>015</string>");
  fldigi.Answer("text.add_tx", "");
  fldigi.Answer("main.tx", "");
}

class OtherProgramsTest : public EntryTest {
  Q_OBJECT

 private slots:
  void init() { program_ = std::make_unique<UiProgram>(); }
  // Qt Test runs this after the test function has returned, so the program outlives the fake
  // daemons, which are locals of the tests.
  void cleanup() { program_.reset(); }

  void VoiceMemoriesInSsb() {
    FakeRigDaemon daemon;
    QVERIFY(daemon.listening());
    p().WriteSettings(kStation + "Modul=PH\r\n[Rig]\r\nRigctld=" +
                      daemon.address() + "\r\n[Voce]\r\nF1=1\r\nF2=2\r\n");
    p().Start();
    p().Key(Qt::Key_F2);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Voce: F2 memoria 2"));
    p().Key(Qt::Key_Escape);
    const std::vector<std::string> sent = {"\\send_voice_mem 2",
                                           "\\send_voice_mem 0"};
    QTRY_COMPARE_WITH_TIMEOUT(daemon.keyer_commands(), sent, kWait);
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
  }

  void WsjtxContactIsLoggedWhileTheOperatorTypes() {
    std::uint16_t port = 0;
    {
      UdpReceiver probe;
      QVERIFY(probe.Listen());
      port = probe.port();
    }
    p().WriteSettings(kStation +
                      "Tip_Control=1\r\nCod_trs=007\r\n[WSJTX]\r\n"
                      "Port=" +
                      std::to_string(port) + "\r\n");
    p().Start();
    p().Type(QStringLiteral("yo5"));
    UdpSender sender;
    QVERIFY(sender.Open("127.0.0.1:" + std::to_string(port)));
    QVERIFY(!sender.Send(QsoLogged()));
    QTRY_COMPARE_WITH_TIMEOUT(p().state().book().log().rows().size(),
                              std::size_t(1), kWait);
    QCOMPARE(std::string(p().state().book().log().rows()[0].substr(0, 24)),
             std::string("3500 DG 2024-03-09 1407 "));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO5"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_sent"))->text(),
             QStringLiteral("008"));
    p().Type(QStringLiteral("op"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO5OP"));
    QVERIFY(p().errors.empty());
  }

  // A rig that falls silent, is gone or answers wrongly: the F-key plays
  // nothing, says why, and holds up no key meanwhile.
  void VoiceMemoriesAndARigThatFails_data() {
    QTest::addColumn<QString>("rig");
    QTest::addColumn<QString>("said");
    QTest::newRow("silent") << "silent"
                            << "Voce: fara legatura";
    QTest::newRow("closed") << "closed"
                            << "Voce: fara legatura";
    QTest::newRow("refusing") << "refusing"
                              << "Voce: rig-ul a raspuns RPRT -11";
    QTest::newRow("garbage") << "garbage"
                             << "Voce: fara legatura";
  }

  void VoiceMemoriesAndARigThatFails() {
    QFETCH(QString, rig);
    QFETCH(QString, said);
    FakeRigDaemon daemon;
    QVERIFY(daemon.listening());
    std::string address = daemon.address();
    // A rig on SSB, so that the lists stay on PH.
    FakeRigDaemon::Behaviour behaviour{.frequency_answer = "3700000\n",
                                       .mode_answer = "LSB\n2400\n"};
    if (rig == "silent") behaviour.silent = true;
    if (rig == "refusing") behaviour.keyer_answer = "RPRT -11\n";
    // A line longer than any answer, with no end.
    if (rig == "garbage") behaviour.keyer_answer = std::string(4096, 'x');
    daemon.Set(behaviour);
    TcpListener closed;
    if (rig == "closed") {
      QVERIFY(closed.Listen());
      address = "127.0.0.1:" + std::to_string(closed.port());
      closed.Close();
    }
    p().WriteSettings(kStation + "Modul=PH\r\n[Rig]\r\nRigctld=" + address +
                      "\r\n[Voce]\r\nF1=1\r\n");
    p().Start();
    p().Key(Qt::Key_F1);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Voce: F1 memoria 1"));
    p().Type(QStringLiteral("yo8"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO8"));
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("message_text"))->text(), said,
        kWait);
    if (rig != "closed") {
      QCOMPARE(daemon.keyer_commands(),
               std::vector<std::string>{"\\send_voice_mem 1"});
    }
    p().Type(QStringLiteral("abc"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO8ABC"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QVERIFY(p().errors.empty());
  }

  // Another program holds WSJT-X's port: said once at start-up, and the
  // window works as without it.
  void WsjtxPortTakenIsSaid() {
    UdpReceiver other;
    QVERIFY(other.Listen());
    p().WriteSettings(
        kStation + "[WSJTX]\r\nPort=" + std::to_string(other.port()) + "\r\n");
    p().Start();
    QCOMPARE(p().errors,
             std::vector<QString>{
                 QStringLiteral("Portul %1 din sectiunea [WSJTX] a setarilor "
                                "este ocupat de alt program: contactele din "
                                "WSJT-X nu se primesc.")
                     .arg(other.port())});
    TypeContact();
    QCOMPARE(p().state().book().log().rows().size(), std::size_t(1));
  }

  // Datagrams that are not WSJT-X's, or cut short, log nothing, say so,
  // and leave what the operator types as it is.
  void HostileDatagramsLogNothing() {
    std::uint16_t port = 0;
    {
      UdpReceiver probe;
      QVERIFY(probe.Listen());
      port = probe.port();
    }
    p().WriteSettings(kStation + "[WSJTX]\r\nPort=" + std::to_string(port) +
                      "\r\n");
    p().Start();
    p().Type(QStringLiteral("yo5"));
    UdpSender sender;
    QVERIFY(sender.Open("127.0.0.1:" + std::to_string(port)));
    const std::string whole = QsoLogged();
    for (int i = 0; i < 20; ++i) {
      QVERIFY(!sender.Send(std::string(200, char(i))));
      QVERIFY(!sender.Send(whole.substr(0, whole.size() - 1 - i)));
    }
    p().Type(QStringLiteral("op"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO5OP"));
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
        QStringLiteral("WSJT-X: datagrama ignorata, datagrama trunchiata"),
        kWait);
    QCOMPARE(p().state().book().log().rows().size(), std::size_t(0));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO5OP"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    QVERIFY(p().errors.empty());
  }

  // F9 and F1 ask fldigi, and whatever fldigi does, no key waits for it:
  // one that says nothing still holds the calls while the keys go on.
  void FldigiThatFailsHoldsUpNoKey_data() {
    QTest::addColumn<QString>("fldigi");
    for (const char* peer : {"silent", "garbage", "not HTTP", "closed"}) {
      QTest::newRow(peer) << QString::fromLatin1(peer);
    }
  }

  void FldigiThatFailsHoldsUpNoKey() {
    QFETCH(QString, fldigi);
    FakeFldigi peer;
    AnswerAsFldigi(peer);
    if (fldigi == "silent") peer.Set(FakeFldigi::Behaviour::kSilent);
    if (fldigi == "garbage") peer.Set(FakeFldigi::Behaviour::kGarbage);
    if (fldigi == "not HTTP") peer.Set(FakeFldigi::Behaviour::kNotHttp);
    if (fldigi == "closed") peer.Close();
    // A rig daemon set, so that fldigi is asked only when a key asks.
    p().WriteSettings(kStation +
                      "Modul=RY\r\n[Rig]\r\nRigctld=127.0.0.1:1\r\n"
                      "[Fldigi]\r\nAdresa=" +
                      peer.address() + "\r\n");
    p().Start();
    p().Key(Qt::Key_F9);
    p().Key(Qt::Key_F1);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Fldigi: CQ TEST YO8TST"));
    p().Type(QStringLiteral("yo8"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO8"));
    if (fldigi == "silent") {
      QTRY_VERIFY_WITH_TIMEOUT(!peer.calls().empty(), kWait);
      // fldigi holds the call unanswered, and the keys go on.
      p().Type(QStringLiteral("tst"));
      QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
               QStringLiteral("YO8TST"));
      QCOMPARE(peer.given_up(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
        QStringLiteral("Fldigi: fara legatura, mesajul nu s-a trimis"), kWait);
    QVERIFY(w().findChild<FlatField*>(QStringLiteral("call"))
                ->text()
                .startsWith(QStringLiteral("YO8")));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    if (fldigi == "silent") {
      // It gave up on each of the two calls, the log's and the text's.
      QTRY_COMPARE_WITH_TIMEOUT(peer.given_up(), 2, kWait);
    }
    if (fldigi == "closed") return;

    // fldigi answers again: the next F9 brings its log fields.
    peer.Set(FakeFldigi::Behaviour::kAnswer);
    p().Key(Qt::Key_F9);
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<FlatField*>(QStringLiteral("call"))->text(),
        QStringLiteral("YO9XYZ"), kWait);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_received"))->text(),
             QStringLiteral("015"));
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("BV"));
    QVERIFY(p().errors.empty());
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::OtherProgramsTest)
#include "other_programs_test.moc"
