// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cp1250.h"

#include <QStringDecoder>
#include <QTest>

namespace tavro {
namespace {

// Checks the conversion between code page 1250 bytes and QString in both directions. One test
// sends the 256 byte values there and back, another compares the decoding with Qt's own converter,
// and a table of rows fixes the bytes for Romanian letters and for characters outside the page.
class Cp1250Test : public QObject {
  Q_OBJECT

 private slots:
  void EveryByteComesBack() {
    std::string all;
    // The page leaves some bytes unassigned, such as 0x81, yet they must survive too, so no two
    // bytes may decode to the same character. Byte 0 is included and must not cut the text short.
    for (int b = 0; b < 256; ++b) all.push_back(char(b));
    const QString text = FromCodePage(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(ToCodePage(text), all);
  }

  // Where this Qt has a converter of its own for the page, the table must
  // agree with it on every byte.
  void AgreesWithQtsConverter() {
    QStringDecoder system("windows-1250");
    if (!system.isValid()) QSKIP("this Qt has no windows-1250 converter");
    for (int b = 0; b < 256; ++b) {
      const char byte = char(b);
      QCOMPARE(FromCodePage(std::string(1, byte)),
               system.decode(QByteArray(1, byte)));
    }
  }

  void RomanianLetters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a breve, a circumflex, i circumflex")
        << QStringLiteral("\u0103\u00E2\u00EE\u0102\u00C2\u00CE")
        << QByteArray("\xE3\xE2\xEE\xC3\xC2\xCE");
    QTest::newRow("s and t with cedilla")
        << QStringLiteral("\u015F\u0163\u015E\u0162")
        << QByteArray("\xBA\xFE\xAA\xDE");
    // The page has just the cedilla forms, so this direction loses the difference: U+0219 becomes
    // 0xBA, which decodes to U+015F.
    QTest::newRow("s and t with comma below take the cedilla bytes")
        << QStringLiteral("\u0219\u021B\u0218\u021A")
        << QByteArray("\xBA\xFE\xAA\xDE");
    // Each missing character becomes one question mark, so four characters still give four bytes.
    QTest::newRow("characters the page lacks")
        << QStringLiteral("A\u4E2D\u00F8Z") << QByteArray("A??Z");
  }

  void RomanianLetters() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(ToCodePage(text)), bytes);
  }
};

}  // namespace
}  // namespace tavro

QTEST_GUILESS_MAIN(tavro::Cp1250Test)
#include "cp1250_test.moc"
