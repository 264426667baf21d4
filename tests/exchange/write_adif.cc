// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the ADIF file of a working log file, for the check of our files
// with a real ADIF reader.

#include <cstdio>
#include <exception>

#include "exchange/adif.h"
#include "lifecycle/working_log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_adif WORKING_LOG ADIF_FILE\n");
    return 2;
  }
  try {
    tavro::WriteAdif(argv[2], tavro::LoadWorkingLog(argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_adif: %s\n", error.what());
    return 1;
  }
  return 0;
}
