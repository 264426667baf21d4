// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo and ADIF writers over any working-log rows; the first seven
// rows double as the header texts and the first as the station callsign.
// The Cabrillo file ends every line but "END-OF-LOG:" with CR LF, carries
// the header texts and every row (its first 74 characters, 75 after a
// frequency of five digits) that does not begin with five spaces, and reads
// back as those rows. The ADIF file holds one record line per row, each field's
// length counting its data, the data taken from the row's columns; its name
// always lands in the folder.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_file.h"

namespace {

using tavro::fuzz::HasLineEnd;
using tavro::fuzz::SplitAtCrLf;
using Rows = std::vector<std::string>;

// Columns first..first+count-1, 1-based, with the characters of code 32 and
// below dropped at both ends.
std::string Field(std::string_view row, size_t first, size_t count) {
  std::string_view text =
      first > row.size() ? std::string_view() : row.substr(first - 1, count);
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) {
    text.remove_prefix(1);
  }
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

void CheckCabrillo(const std::string& bytes,
                   const tavro::CabrilloHeader& header, const Rows& rows,
                   tavro::ColumnGuide guide) {
  const auto lines = SplitAtCrLf(bytes);
  // No line holds a line end of its own, so every line but the last ends in
  // CR LF and the last is "END-OF-LOG:" alone.
  for (const auto line : lines) FUZZ_REQUIRE(!HasLineEnd(line));
  FUZZ_REQUIRE(lines.back() == "END-OF-LOG:");

  Rows qualifying;
  for (const auto& row : rows) {
    if (row.substr(0, 5) != "     ") qualifying.push_back(row);
  }
  FUZZ_REQUIRE(lines.size() == 12 + qualifying.size() + 1);
  FUZZ_REQUIRE(lines[0] == "START-OF-LOG: 2.0");
  FUZZ_REQUIRE(lines[1] == "CREATED-BY:      TAVRO");
  const std::string values[] = {header.callsign, header.contest, header.name,
                                header.category, header.club};
  for (size_t i = 0; i < 5; ++i) {
    FUZZ_REQUIRE(lines[2 + i].size() == 17 + values[i].size());
    FUZZ_REQUIRE(lines[2 + i].substr(17) == values[i]);
  }
  FUZZ_REQUIRE(lines[7] == "CLAIMED-SCORE:   0");
  FUZZ_REQUIRE(lines[8] == "SOAPBOX:         " + header.soapbox1);
  FUZZ_REQUIRE(lines[9] == "SOAPBOX:         " + header.soapbox2);
  const size_t guide_width =
      guide == tavro::ColumnGuide::k79Characters ? 79 : 80;
  FUZZ_REQUIRE(lines[10].size() == guide_width);
  FUZZ_REQUIRE(lines[11].size() == guide_width);
  for (size_t i = 0; i < qualifying.size(); ++i) {
    const size_t width = 74 + tavro::fuzz::FrequencyShift(qualifying[i]);
    FUZZ_REQUIRE(lines[12 + i] == "QSO:  " + qualifying[i].substr(0, width));
  }
}

// Reads one "<NAME:length>data " field at `at` and moves past it.
std::string TakeAdifField(std::string_view record, size_t& at,
                          std::string_view name) {
  const std::string opening = "<" + std::string(name) + ":";
  FUZZ_REQUIRE(record.substr(at, opening.size()) == opening);
  at += opening.size();
  size_t length = 0;
  size_t digits = 0;
  while (at < record.size() && record[at] >= '0' && record[at] <= '9') {
    length = length * 10 + size_t(record[at] - '0');
    ++at;
    ++digits;
  }
  FUZZ_REQUIRE(digits > 0 && digits <= 3);
  FUZZ_REQUIRE(at < record.size() && record[at] == '>');
  ++at;
  FUZZ_REQUIRE(at + length < record.size() && record[at + length] == ' ');
  std::string data(record.substr(at, length));
  at += length + 1;
  return data;
}

void CheckAdif(const std::string& bytes, const Rows& rows) {
  const auto lines = SplitAtCrLf(bytes);
  FUZZ_REQUIRE(lines.back().empty());
  FUZZ_REQUIRE(lines.size() == rows.size() + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string_view record = lines[i];
    const std::string& row = rows[i];
    FUZZ_REQUIRE(!HasLineEnd(record));
    size_t at = 0;
    const size_t s = tavro::fuzz::FrequencyShift(row);
    std::string date = Field(row, 9 + s, 10);
    std::erase(date, '-');
    FUZZ_REQUIRE(TakeAdifField(record, at, "QSO_DATE") == date);
    FUZZ_REQUIRE(TakeAdifField(record, at, "TIME_ON") == Field(row, 20 + s, 4));
    FUZZ_REQUIRE(TakeAdifField(record, at, "CALL") == Field(row, 50 + s, 14));
    const std::string frequency = Field(row, 1, 4 + s);
    const std::string band = frequency == "1800"    ? "160M"
                             : frequency == "3500"  ? "80M"
                             : frequency == "7000"  ? "40M"
                             : frequency == "14000" ? "20M"
                             : frequency == "21000" ? "15M"
                             : frequency == "28000" ? "10M"
                                                    : "";
    FUZZ_REQUIRE(TakeAdifField(record, at, "BAND") == band);
    const std::string mode = Field(row, 6 + s, 2);
    FUZZ_REQUIRE(TakeAdifField(record, at, "MODE") == (mode == "PH"   ? "SSB"
                                                       : mode == "RY" ? "RTTY"
                                                                      : mode));
    FUZZ_REQUIRE(TakeAdifField(record, at, "RST_SENT") ==
                 (mode == "PH"                   ? "59"
                  : mode == "CW" || mode == "RY" ? "599"
                                                 : ""));
    FUZZ_REQUIRE(record.substr(at) == "<EOR>");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Rows never hold a line end: the log pane, the working log file and the
  // Cabrillo reader all split there.
  Rows rows;
  std::string row;
  for (char c : tavro::fuzz::Bytes(data, size)) {
    if (c == '\n') {
      rows.push_back(std::move(row));
      row.clear();
    } else if (c != '\r') {
      row.push_back(c);
    }
  }
  if (!row.empty()) rows.push_back(std::move(row));

  auto text = [&rows](size_t i) { return i < rows.size() ? rows[i] : ""; };
  const tavro::CabrilloHeader header{text(0), text(1), text(2), text(3),
                                     text(4), text(5), text(6)};
  const std::string& folder = tavro::fuzz::Folder();
  for (const auto guide :
       {tavro::ColumnGuide::k79Characters, tavro::ColumnGuide::k80Characters}) {
    const std::string path = folder + "export.log";
    tavro::WriteCabrillo(path, header, rows, guide);
    const std::string bytes = tavro::ReadFileBytes(path);
    FUZZ_REQUIRE(bytes == tavro::FormatCabrillo(header, rows, guide));
    CheckCabrillo(bytes, header, rows, guide);
    Rows read;
    tavro::ReadCabrillo(path, read);
    Rows expected;
    for (const auto& line : rows) {
      if (line.substr(0, 5) != "     ") {
        expected.push_back(
            line.substr(0, 74 + tavro::fuzz::FrequencyShift(line)));
      }
    }
    FUZZ_REQUIRE(read == expected);
  }

  const std::string name = tavro::AdifFileName(header.callsign);
  FUZZ_REQUIRE(name.ends_with("_.adi"));
  FUZZ_REQUIRE(name.find_first_of("/\\:*?\"<>|") == std::string::npos);
  for (char c : name) FUZZ_REQUIRE(static_cast<unsigned char>(c) >= 32);
  // Any name the system can hold is a file in the program folder.
  if (name.size() <= 200) {
    const std::string path = folder + name;
    tavro::WriteAdif(path, rows);
    const std::string bytes = tavro::ReadFileBytes(path);
    FUZZ_REQUIRE(bytes == tavro::FormatAdif(rows));
    CheckAdif(bytes, rows);
    std::remove(path.c_str());
  } else {
    CheckAdif(tavro::FormatAdif(rows), rows);
  }
  return 0;
}
