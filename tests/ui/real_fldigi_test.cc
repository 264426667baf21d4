// SPDX-License-Identifier: GPL-3.0-or-later
// The window against the real fldigi, which tests/fldigi/run.sh starts on a
// virtual display: the lists follow its frequency and modem, F9 takes its
// log fields, and F1 transmits through it and back to receive. fldigi is
// set up and read through Python's XML-RPC client, not the program's.
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <optional>

#include "tests/ui/entry_fixture.h"
#include "ui/flat_controls.h"

namespace tavro::testing {
namespace {

// Generous, for a machine that may be busy: fldigi is polled five times a
// second, and sets its fields on its own window's thread. A wait that fails
// goes on twice as long again before Qt Test reports it.
constexpr int kWait = 10000;

class RealFldigiTest : public EntryTest {
  Q_OBJECT

  QString address_;
  QString remote_;

  // fldigi's answer to one call; nothing when it refused or did not answer.
  std::optional<QString> Fldigi(const QString& method,
                                const QStringList& arguments = {}) {
    QProcess call;
    call.start(QStringLiteral("python3"),
               QStringList{remote_, address_, method} + arguments);
    if (!call.waitForFinished(15000) ||
        call.exitStatus() != QProcess::NormalExit || call.exitCode() != 0) {
      qWarning("%s", call.readAllStandardError().constData());
      return std::nullopt;
    }
    return QString::fromLatin1(call.readAllStandardOutput());
  }

  void StartFollowingFldigi(const std::string& more = "") {
    p().WriteSettings(kStation + more +
                      "[Fldigi]\r\nAdresa=" + address_.toStdString() + "\r\n");
    p().Start();
  }

  // Puts fldigi on `modem` at `hertz`, once it says it is there.
  void Tune(const QString& modem, const QString& hertz) {
    QVERIFY(Fldigi(QStringLiteral("modem.set_by_name"), {modem}));
    QVERIFY(Fldigi(QStringLiteral("main.set_frequency"), {"d:" + hertz}));
    QTRY_COMPARE_WITH_TIMEOUT(Fldigi(QStringLiteral("modem.get_name")),
                              std::optional(modem), kWait);
  }

 private slots:
  void initTestCase() {
    address_ = qEnvironmentVariable("TAVRO_FLDIGI");
    remote_ = qEnvironmentVariable("TAVRO_FLDIGI_REMOTE");
    QVERIFY2(!address_.isEmpty() && !remote_.isEmpty(),
             "run by tests/fldigi/run.sh, which starts fldigi");
  }
  void init() { program_ = std::make_unique<UiProgram>(); }
  void cleanup() { program_.reset(); }

  // Without a rig daemon, QRG and Mod follow fldigi while the operator
  // types on.
  void ListsFollowFldigi() {
    Tune(QStringLiteral("BPSK31"), QStringLiteral("7040500"));
    StartFollowingFldigi("Modul=CW\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("rig_text"))->text(),
        QStringLiteral("Fldigi: 7040.5 kHz BPSK31"), kWait);
    QCOMPARE(w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
             QStringLiteral("DG"));
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("7000"));

    p().Type(QStringLiteral("yo9"));
    Tune(QStringLiteral("RTTY"), QStringLiteral("3580000"));
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<QLabel*>(QStringLiteral("rig_text"))->text(),
        QStringLiteral("Fldigi: 3580.0 kHz RTTY"), kWait);
    QCOMPARE(w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
             QStringLiteral("RY"));
    QCOMPARE(
        w().findChild<FlatList*>(QStringLiteral("frequency"))->currentText(),
        QStringLiteral("3500"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_sent"))->text(),
             QStringLiteral("599"));
    QCOMPARE(p().Focused(), w().findChild<FlatField*>(QStringLiteral("call")));
    p().Type(QStringLiteral("xyz"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));
    QVERIFY(p().errors.empty());
  }

  // What the operator sees decoded and fldigi's log fields hold comes into
  // the entry fields with F9.
  void F9TakesFldigisLogFields() {
    Tune(QStringLiteral("RTTY"), QStringLiteral("3580000"));
    // A new call may reset fldigi's other fields: it goes first.
    QVERIFY(Fldigi(QStringLiteral("log.set_call"), {QStringLiteral("yo9xyz")}));
    QTRY_COMPARE_WITH_TIMEOUT(Fldigi(QStringLiteral("log.get_call")),
                              std::optional(QStringLiteral("YO9XYZ")), kWait);
    const struct {
      const char* set;
      const char* get;
      QString value;
    } fields[] = {
        {"log.set_rst_in", "log.get_rst_in", QStringLiteral("579")},
        {"log.set_exchange", "log.get_exchange", QStringLiteral("BV")},
        {"log.set_serial_number", "log.get_serial_number",
         QStringLiteral("015")},
    };
    for (const auto& field : fields) {
      QVERIFY(Fldigi(QString::fromLatin1(field.set), {field.value}));
    }
    for (const auto& field : fields) {
      QTRY_COMPARE_WITH_TIMEOUT(Fldigi(QString::fromLatin1(field.get)),
                                std::optional(field.value), kWait);
    }

    StartFollowingFldigi();
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
        QStringLiteral("RY"), kWait);
    p().Key(Qt::Key_F9);
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<FlatField*>(QStringLiteral("call"))->text(),
        QStringLiteral("YO9XYZ"), kWait);
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("rst_received"))->text(),
             QStringLiteral("579"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("code_received"))->text(),
             QStringLiteral("015"));
    QCOMPARE(
        w().findChild<FlatField*>(QStringLiteral("county_received"))->text(),
        QStringLiteral("BV"));
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Fldigi: YO9XYZ 579 015 BV"));
    QVERIFY(p().errors.empty());
  }

  // F1 in a digital mode puts its message in fldigi's transmit pane and
  // keys it; fldigi echoes what it sends in its receive pane and goes back
  // to receive at the text's end.
  void F1TransmitsThroughFldigiAndBackToReceive() {
    Tune(QStringLiteral("BPSK250"), QStringLiteral("7040000"));
    QCOMPARE(Fldigi(QStringLiteral("main.get_trx_status")),
             std::optional(QStringLiteral("rx")));
    const std::optional<QString> before =
        Fldigi(QStringLiteral("text.get_rx_length"));
    QVERIFY(before);
    StartFollowingFldigi();
    QTRY_COMPARE_WITH_TIMEOUT(
        w().findChild<FlatList*>(QStringLiteral("mode"))->currentText(),
        QStringLiteral("DG"), kWait);
    p().Key(Qt::Key_F1);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Fldigi: CQ TEST YO8TST"));
    // The window goes on while fldigi transmits.
    p().Type(QStringLiteral("yo9xyz"));
    QCOMPARE(w().findChild<FlatField*>(QStringLiteral("call"))->text(),
             QStringLiteral("YO9XYZ"));

    auto sent = [&] {
      const auto length = Fldigi(QStringLiteral("text.get_rx_length"));
      if (!length) return QString();
      const int more = length->toInt() - before->toInt();
      return Fldigi(QStringLiteral("text.get_rx"),
                    {"i:" + *before, "i:" + QString::number(more)})
          .value_or(QString());
    };
    QTRY_VERIFY_WITH_TIMEOUT(sent().contains(QStringLiteral("CQ TEST YO8TST")),
                             kWait);
    QTRY_COMPARE_WITH_TIMEOUT(Fldigi(QStringLiteral("main.get_trx_status")),
                              std::optional(QStringLiteral("rx")), kWait);
    QCOMPARE(w().findChild<QLabel*>(QStringLiteral("message_text"))->text(),
             QStringLiteral("Fldigi: CQ TEST YO8TST"));
    QVERIFY(p().errors.empty());
  }
};

}  // namespace
}  // namespace tavro::testing

QTEST_MAIN(tavro::testing::RealFldigiTest)
#include "real_fldigi_test.moc"
