// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the Cabrillo 3.0 file of a working log file, for the check of our
// files with a real Cabrillo reader. The header is the one
// reader_check/cabrillo_expected.json expects, or with a listener's
// identifier the one of reader_check/cabrillo_listener_expected.json.

#include <cstdio>
#include <exception>

#include "exchange/cabrillo.h"
#include "lifecycle/working_log.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: write_cabrillo WORKING_LOG CABRILLO_FILE "
                 "[LISTENER]\n");
    return 2;
  }
  tavro::Cabrillo3Header header;
  header.callsign = "YO8ABC";
  header.contest = "CUPA-MOLDOVEI";
  header.category = "single-op low";
  // Past what 32 bits hold.
  header.claimed_score = 12345678901;
  header.club = "YO8KGA";
  header.name = "Ion Popescu";
  header.soapbox = {"Multumesc pentru QSO", "", "73 de YO8ABC"};
  header.program_version = "1.2.3";
  header.fixed_lines = {{"CATEGORY-BAND", "80M"}, {"CATEGORY-MODE", "MIXED"}};
  if (argc == 4) {
    header.callsign = argv[3];
    header.category = "single-op swl";
    header.claimed_score = 16;
    header.soapbox = {"Receptii"};
  }
  try {
    tavro::WriteCabrillo3(argv[2], header, tavro::LoadWorkingLog(argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_cabrillo: %s\n", error.what());
    return 1;
  }
  return 0;
}
