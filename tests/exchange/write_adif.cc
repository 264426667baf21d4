// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the ADIF file of a working log file, for the check of our files
// with a real ADIF reader; given a contest name, the file of a log kept
// under a definition of that Cabrillo CONTEST: name, made by version 1.2.3
// on 2024-09-09 at 18:00:00.

#include <cstdio>
#include <exception>

#include "exchange/adif.h"
#include "exchange/contest_adif.h"
#include "lifecycle/working_log.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: write_adif WORKING_LOG ADIF_FILE [CONTEST]\n");
    return 2;
  }
  try {
    const tavro::LogRows rows = tavro::LoadWorkingLog(argv[1]);
    if (argc == 4) {
      tavro::WriteContestAdif(argv[2], rows,
                              {argv[3], "1.2.3", "20240909 180000"});
    } else {
      tavro::WriteAdif(argv[2], rows);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_adif: %s\n", error.what());
    return 1;
  }
  return 0;
}
