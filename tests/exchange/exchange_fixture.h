// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_EXCHANGE_EXCHANGE_FIXTURE_H_
#define TAVRO_TESTS_EXCHANGE_EXCHANGE_FIXTURE_H_

#include <string>
#include <vector>

#include "exchange/cabrillo.h"
#include "lifecycle/settings.h"
#include "tests/test_folder.h"

namespace tavro::testing {

using Rows = std::vector<std::string>;

// The station texts behind the golden Cabrillo files; the second soapbox
// line is empty on purpose.
inline StationData GoldenStation() {
  StationData station;
  station.callsign = "YO8ABC";
  station.name = "Ion Popescu";
  station.county = "B";
  station.club = "YO8KGA";
  station.category = "SO-CW";
  station.contest = "CUPA TEST";
  station.soapbox1 = "Multumesc pentru QSO";
  station.soapbox2 = "";
  return station;
}

inline CabrilloHeader GoldenHeader() {
  const StationData s = GoldenStation();
  return {s.callsign, s.contest,  s.name,    s.category,
          s.club,     s.soapbox1, s.soapbox2};
}

// The header behind the golden Cabrillo 3.0 file: the station's texts, a
// category in the robot's words that names no band or mode, so that the
// definition's fixed ones are written, and the empty second soapbox line
// left out.
inline Cabrillo3Header GoldenCabrillo3Header() {
  const StationData s = GoldenStation();
  Cabrillo3Header header;
  header.callsign = s.callsign;
  header.contest = "CUPA-MOLDOVEI";
  header.category = "Single-Op low";
  header.claimed_score = 1234;
  header.club = s.club;
  header.name = s.name;
  header.soapbox = {s.soapbox1, s.soapbox2};
  header.program_version = "1.2.3";
  header.fixed_lines = {{"CATEGORY-BAND", "80M"}, {"CATEGORY-MODE", "MIXED"}};
  return header;
}

// Two log lines, then the rows an operator's hand edits leave behind: a row
// past 74 characters, an empty row, rows of spaces and a short row.
inline Rows GoldenCabrilloRows() {
  return {
      "3500 CW 2024-03-09 1405 YO8ABC        599 001 B  YO0BBB        599 007 "
      "CJ ",
      "3500 PH 2024-03-09 1407 YO8ABC        59  002 B  YO0CCC        59  012 "
      "IS ",
      "3500 CW 2024-03-09 1405 YO8ABC        599 001 B  YO0BBB        599 007 "
      "CJ EXTRA!",
      "",
      "     nota de mana",
      "    YO2XYZ scris de mana",
      "   ",
      "      ",
      "3500 PH 2024-03-09 1407 YO8ABC        59  002 B  YO0CCC     ",
  };
}

// A CW row, a PH row with a portable call, a hand-typed 3510 after a 3500,
// a blank row, then an FM row after a CW row.
inline Rows GoldenAdifRows() {
  return {
      "1800 CW 2024-03-09 1405 YO8ABC        599 001 B  YO0BBB        599 007 "
      "CJ ",
      "3500 PH 2024-03-09 1407 YO8ABC        59  002 B  YO8DEF/P      59  012 "
      "IS ",
      "3510 PH 2024-03-09 1410 YO8ABC        59  003 B  YO9GHI        59  003 "
      "PH ",
      "",
      "7000 CW 2024-03-10 0941 YO8ABC        599 004 B  YO2JKL        579 104 "
      "TM ",
      "3500 FM 2024-03-10 0944 YO8ABC        59  005 B  YO3MNO        59  005 "
      "B  ",
  };
}

// The file's lines, split at CR LF; the last one has no line end.
inline Rows LinesOf(const std::string& bytes) {
  Rows lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

inline std::string Golden(const std::string& name) {
  return ReadBytes(std::string(TAVRO_EXCHANGE_GOLDEN_DIR) + name);
}

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_EXCHANGE_EXCHANGE_FIXTURE_H_
