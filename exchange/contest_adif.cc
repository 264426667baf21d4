// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/contest_adif.h"

#include <string_view>

#include "exchange/adif.h"
#include "logcore/band_table.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/county_codes.h"
#include "logcore/log_line.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

// The version whose enumerations the modes and subdivisions are taken from.
constexpr std::string_view kAdifVersion = "3.1.4";

void PutField(std::string& bytes, std::string_view tag, std::string_view data) {
  if (data.empty()) return;
  bytes += '<';
  bytes += tag;
  bytes += ':';
  bytes += std::to_string(data.size());
  bytes += '>';
  bytes += data;
  bytes += ' ';
}

// Code and county as they went over the air, one blank between.
std::string Exchange(std::string_view code, std::string_view county) {
  std::string exchange(code);
  if (!exchange.empty() && !county.empty()) exchange += ' ';
  exchange += county;
  return exchange;
}

void PutRecord(std::string& bytes, std::string_view row,
               std::string_view contest_id) {
  const LogLine line = ReadLogLine(row);
  const std::string_view call = line.call;
  PutField(bytes, "QSO_DATE", RemoveDashes(line.date));
  PutField(bytes, "TIME_ON", line.time);
  PutField(bytes, "CALL", call);
  PutField(bytes, "BAND", BandOf(line.frequency));
  // A contest names what its digital mode is, so the mode table's ADIF
  // mode and submode say it; the plain file leaves DG as logged.
  const Mode* known = FindMode(line.mode);
  ModeFields mode = ModeOf(line.mode);
  if (known && known->token == line.mode) {
    mode = {known->adif, known->rst};
  }
  PutField(bytes, "MODE", mode.mode);
  if (known) PutField(bytes, "SUBMODE", known->adif_submode);
  PutField(bytes, "RST_SENT",
           line.rst_sent.empty() ? mode.rst_sent : line.rst_sent);
  PutField(bytes, "RST_RCVD", line.rst_received);
  PutField(bytes, "STX_STRING", Exchange(line.code_sent, line.county_sent));
  const std::string_view county = line.county_received;
  PutField(bytes, "SRX_STRING", Exchange(line.code_received, county));
  if (const std::string state = Capitals(county);
      IsRomanianCall(call) && IsCountyCode(state)) {
    PutField(bytes, "STATE", state);
  }
  PutField(bytes, "CONTEST_ID", contest_id);
  PutField(bytes, "STATION_CALLSIGN", line.station_callsign);
  bytes += "<EOR>\r\n";
}

}  // namespace

std::string FormatContestAdif(const LogRows& rows, const AdifContest& contest) {
  // The header's text begins with no "<", so a reader knows it has one.
  std::string bytes = "Log de concurs scris de tavro\r\n";
  PutField(bytes, "ADIF_VER", kAdifVersion);
  PutField(bytes, "PROGRAMID", "tavro");
  PutField(bytes, "PROGRAMVERSION", Trimmed(contest.program_version));
  PutField(bytes, "CREATED_TIMESTAMP", contest.created_timestamp);
  bytes += "<EOH>\r\n";
  const std::string_view contest_id = Trimmed(contest.contest_id);
  for (const auto& row : rows) {
    if (!Trimmed(row).empty()) PutRecord(bytes, row, contest_id);
  }
  return bytes;
}

void WriteContestAdif(const std::string& path, const LogRows& rows,
                      const AdifContest& contest) {
  ReplaceFileDurably(path, FormatContestAdif(rows, contest));
}

}  // namespace tavro
