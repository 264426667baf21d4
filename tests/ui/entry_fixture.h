// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_TESTS_UI_ENTRY_FIXTURE_H_
#define TAVRO_TESTS_UI_ENTRY_FIXTURE_H_

#include <QPlainTextEdit>
#include <algorithm>
#include <string>

#include "tests/ui/window_fixture.h"

namespace tavro::testing {

// A station with only its callsign, county and frequency set.
inline const std::string kStation =
    "Indicativ=YO8TST\r\nJud=BC\r\nFrecventa=3500\r\n";

// A row as this program writes it: 3500 PH on 9 March 2024 from YO8TST.
inline std::string Row(const std::string& hour_minute, const std::string& call,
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

// The base of the suites that work the main window's contact fields.
class EntryTest : public WindowTest {
 protected:
  QString PaneText() {
    return w().findChild<LogPane*>(QStringLiteral("log_pane"))->toPlainText();
  }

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
};

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_UI_ENTRY_FIXTURE_H_
