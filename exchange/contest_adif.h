// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_EXCHANGE_CONTEST_ADIF_H_
#define TAVRO_EXCHANGE_CONTEST_ADIF_H_

#include <string>

#include "logcore/log_rows.h"

namespace tavro {

// What a log kept under a contest definition adds to its ADIF file.
struct AdifContest {
  std::string contest_id;       // the definition's Cabrillo CONTEST: name
  std::string program_version;  // empty writes no PROGRAMVERSION
  // When the file was made, UTC, as "yyyymmdd hhmmss".
  std::string created_timestamp;
};

// The ADIF file of a contest log: a header (ADIF_VER, PROGRAMID,
// PROGRAMVERSION, CREATED_TIMESTAMP, EOH), then a record for every row that
// is not blank, holding what the plain file holds and what was exchanged:
// the reports both ways from the RST columns (the sent one from the mode
// when its column is empty), STX_STRING and SRX_STRING (code and county),
// STATE for a county of a Romanian call (ADIF's subdivisions of Romania
// are the county codes, Bucharest BU), CONTEST_ID and STATION_CALLSIGN.
// A field with no data is left out. A DG contact, digital but not RTTY,
// is PSK63: the one such mode a domestic contest names.
std::string FormatContestAdif(const LogRows& rows, const AdifContest& contest);

// Creates or replaces the file as WriteAdif does; throws FileError.
void WriteContestAdif(const std::string& path, const LogRows& rows,
                      const AdifContest& contest);

}  // namespace tavro

#endif  // TAVRO_EXCHANGE_CONTEST_ADIF_H_
