// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/contest_adif.h"

#include <string_view>

#include "exchange/adif.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/county_codes.h"
#include "logcore/log_line.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

// Columns of the exchange, which the plain file leaves out.
constexpr std::size_t kStationCall = 25;
constexpr std::size_t kRstSent = 39;
constexpr std::size_t kCodeSent = 43;
constexpr std::size_t kCountySent = 47;
constexpr std::size_t kRstReceived = 64;
constexpr std::size_t kCodeReceived = 68;
constexpr std::size_t kCountyReceived = 72;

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

std::string_view Column(std::string_view row, std::size_t first,
                        std::size_t count) {
  return Trimmed(TakeColumns(row, first, count));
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
  const std::string_view call = Column(row, log_column::kCall, 14);
  const std::string_view mode_column = Column(row, log_column::kMode, 2);
  PutField(bytes, "QSO_DATE", RemoveDashes(Column(row, log_column::kDate, 10)));
  PutField(bytes, "TIME_ON", Column(row, log_column::kHour, 4));
  PutField(bytes, "CALL", call);
  PutField(bytes, "BAND", BandOf(Column(row, log_column::kFrequency, 4)));
  ModeFields mode = ModeOf(mode_column);
  if (mode_column == "DG") {
    mode = {"PSK", "599"};
    PutField(bytes, "MODE", mode.mode);
    PutField(bytes, "SUBMODE", "PSK63");
  } else {
    PutField(bytes, "MODE", mode.mode);
  }
  const std::string_view rst_sent = Column(row, kRstSent, 4);
  PutField(bytes, "RST_SENT", rst_sent.empty() ? mode.rst_sent : rst_sent);
  PutField(bytes, "RST_RCVD", Column(row, kRstReceived, 4));
  PutField(bytes, "STX_STRING",
           Exchange(Column(row, kCodeSent, 4), Column(row, kCountySent, 3)));
  const std::string_view county = Column(row, kCountyReceived, 3);
  PutField(bytes, "SRX_STRING",
           Exchange(Column(row, kCodeReceived, 4), county));
  if (const std::string state = Capitals(county);
      IsRomanianCall(call) && IsCountyCode(state)) {
    PutField(bytes, "STATE", state);
  }
  PutField(bytes, "CONTEST_ID", contest_id);
  PutField(bytes, "STATION_CALLSIGN", Column(row, kStationCall, 14));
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
