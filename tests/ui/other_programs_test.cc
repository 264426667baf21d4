// SPDX-License-Identifier: GPL-3.0-or-later
// The window with the programs operators run beside it: the rig's voice
// memories, WSJT-X's logged contacts and fldigi, each on the loopback.
#include <QLabel>
#include <QTest>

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

// The peers listen on ports known only at run time, so a test first gets the port or address,
// writes it into the settings and only then calls Start. Checks on what crosses a thread or socket
// wait up to kWait; checks on the window's own reaction to a key compare at once.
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
    QCOMPARE(w().message_text_->text(), QStringLiteral("Voce: F2 memoria 2"));
    p().Key(Qt::Key_Escape);
    // The whole list is compared, so a repeated, missing or reordered command fails as well. F2 is
    // set to memory 2, and Escape shows up as a second command with memory 0.
    const std::vector<std::string> sent = {"\\send_voice_mem 2",
                                           "\\send_voice_mem 0"};
    QTRY_COMPARE_WITH_TIMEOUT(daemon.keyer_commands(), sent, kWait);
    QCOMPARE(p().Focused(), w().call_);
  }

  void WsjtxContactIsLoggedWhileTheOperatorTypes() {
    std::uint16_t port = 0;
    {
      // The probe only finds a free port. Its scope ends before Start, because the program has to
      // bind the same port itself.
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
    // WSJT-X's "QSO Logged", as little of it as it ever sends.
    std::string datagram("\xad\xbc\xcb\xda\0\0\0\x03\0\0\0\x05", 12);
    // A string goes out as a four-byte length, high byte first, then its bytes: "WSJT-X" is 0 0 0
    // 6 and six characters. An empty string is still four zero bytes, which keeps the fields after
    // it in place.
    auto text = [&datagram](const std::string& utf8) {
      const auto size = std::uint32_t(utf8.size());
      datagram += {char(size >> 24), char(size >> 16 & 0xff),
                   char(size >> 8 & 0xff), char(size & 0xff)};
      datagram += utf8;
    };
    auto time = [&datagram] {  // 2024-03-09 14:07 UTC
      // The explicit lengths are needed: a plain literal would end at its first zero byte.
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
    UdpSender sender;
    QVERIFY(sender.Open("127.0.0.1:" + std::to_string(port)));
    // Nothing confirms a UDP datagram, so the real proof of delivery is the row that appears in
    // the log below.
    QVERIFY(!sender.Send(datagram));
    QTRY_COMPARE_WITH_TIMEOUT(p().state().rows().size(), std::size_t(1), kWait);
    // The first 24 characters run through the space after the time. 3572804 Hz has become the band
    // 3500, and FT8 the mode DG.
    QCOMPARE(std::string(p().state().rows()[0].substr(0, 24)),
             std::string("3500 DG 2024-03-09 1407 "));
    // Logging from outside must leave the half-typed call alone, yet still use up a number: the
    // code sent goes from 007 to 008. The letters typed next must continue the same call.
    QCOMPARE(w().call_->text(), QStringLiteral("YO5"));
    QCOMPARE(w().code_sent_->text(), QStringLiteral("008"));
    p().Type(QStringLiteral("op"));
    QCOMPARE(w().call_->text(), QStringLiteral("YO5OP"));
    QVERIFY(p().errors.empty());
  }

  // F9 asks fldigi; a fldigi that says nothing holds up no key.
  void FldigiLogFieldsAndASilentFldigi() {
    FakeFldigi fldigi;
    fldigi.Answer("log.get_call", "<string>yo9xyz</string>");
    fldigi.Answer("log.get_rst_in", "<string>599</string>");
    fldigi.Answer("log.get_exchange", "<string>BV</string>");
    fldigi.Answer("log.get_serial_number", "<string>015</string>");
    // The answers are prepared before the silence, so a change of behaviour is all the second half
    // of the test needs.
    fldigi.Set(FakeFldigi::Behaviour::kSilent);
    p().WriteSettings(kStation +
                      "Modul=RY\r\n[Rig]\r\nRigctld=127.0.0.1:1\r\n"
                      "[Fldigi]\r\nAdresa=" +
                      fldigi.address() + "\r\n");
    p().Start();
    p().Key(Qt::Key_F9);
    // Waiting until the request has arrived makes sure the typing below happens while it is
    // pending, not before it was sent.
    QTRY_VERIFY_WITH_TIMEOUT(!fldigi.calls().empty(), kWait);
    // fldigi holds the call unanswered; the window goes on.
    p().Type(QStringLiteral("yo8"));
    QCOMPARE(w().call_->text(), QStringLiteral("YO8"));
    QTRY_COMPARE_WITH_TIMEOUT(w().message_text_->text(),
                              QStringLiteral("Fldigi: fara legatura"), kWait);

    // Only after the failure message is the first request over; the second F9 then starts a fresh
    // one.
    fldigi.Set(FakeFldigi::Behaviour::kAnswer);
    p().Key(Qt::Key_F9);
    // The fetched call replaces the typed YO8. Only the call is waited for, so the serial number
    // and the exchange must be filled in by the time it shows.
    QTRY_COMPARE_WITH_TIMEOUT(w().call_->text(), QStringLiteral("YO9XYZ"),
                              kWait);
    QCOMPARE(w().code_received_->text(), QStringLiteral("015"));
    QCOMPARE(w().county_received_->text(), QStringLiteral("BV"));
    QVERIFY(p().errors.empty());
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::OtherProgramsTest)
#include "other_programs_test.moc"
