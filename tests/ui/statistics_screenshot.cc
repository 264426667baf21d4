// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the "Statistica" window of a sample Cupa Moldovei log, offscreen, in
// DejaVu Sans, into the PNG file named by the one argument: the picture in
// the README.
//
// usage: QT_QPA_PLATFORM=offscreen statistics_screenshot docs/statistics-window.png

#include <QApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "logcore/contact_log.h"
#include "logcore/contest_score.h"
#include "logcore/log_line.h"
#include "platform/text_file.h"
#include "ui/statistics_window.h"

// Builds a made-up two-hour contest log in memory, scores it by the rules file and saves the
// statistics window's picture. The application object comes first because fonts and widgets need
// it. The exit status is 2 for a wrong argument count and 1 for a missing font or an unwritable
// picture.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: statistics_screenshot FILE.png\n");
    return 2;
  }
  // A negative id means the file did not load; going on would let Qt substitute another family,
  // and the picture would vary by machine.
  const int font = QFontDatabase::addApplicationFont(
      QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  if (font < 0) {
    std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
    return 1;
  }
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

  using namespace tavro;
  ContestScore score(ParseContestRules(
      "cupa_moldovei.ini",
      ReadFileBytes(std::string(TAVRO_SOURCE_DIR) +
                    "/regulamente/cupa_moldovei.ini")));
  ContactLog log;
  log.Register(score);
  const char* counties[] = {"BC", "IS", "VS", "NT", "SV", "GL", "BU", "CJ",
                            "TM", "BV", "PH", "AG", "DB", "OT", "MM"};
  // A pace that rises and falls over the two stages, CW and PH mixed.
  int serial = 1;
  for (int minute = 0; minute < 120; ++minute) {
    const int stage_minute = minute % 60;
    // Minute 49 has a base of 0 but is a multiple of 7, so it gets one contact; minute 63 is stage
    // minute 3 and gets 2 + 1 = 3.
    const int per_minute = stage_minute < 20 ? 2 : (stage_minute < 45 ? 1 : 0);
    for (int k = 0; k < per_minute + (minute % 7 == 0 ? 1 : 0); ++k) {
      const int n = serial;
      // The suffix counts in base 26 with the lowest letter first: serial 1 gives YO3BAA, serial
      // 26 gives YO4ABA. The calls therefore stay distinct for the whole run.
      const std::string call = "YO" + std::to_string(2 + n % 8) +
                               std::string(1, char('A' + n % 26)) +
                               std::string(1, char('A' + n / 26 % 26)) +
                               std::string(1, char('A' + n / 676 % 26));
      const bool cw = (n % 3) != 0;
      log.Append(ComposeLogLine(
          {"3500", cw ? "CW" : "PH", "2026-02-16",
           PadZeroLeft(std::to_string(15 + minute / 60), 2),
           PadZeroLeft(std::to_string(stage_minute), 2), "YO8TST",
           cw ? "599" : "59", PadZeroLeft(std::to_string(n), 3), "NT", call,
           cw ? "599" : "59", std::to_string(n % 200 + 1),
           counties[n % std::size(counties)]}));
      ++serial;
    }
  }
  StatisticsWindow window(nullptr, [] {});
  window.ShowStatistics(ComputeStatistics(log.rows(), &score));
  window.resize(620, 440);
  window.show();
  // The queued show and layout events run here, so that the grab finds the window laid out at its
  // new size.
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
