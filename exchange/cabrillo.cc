// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/cabrillo.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "logcore/cabrillo_category.h"
#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

// Both guides are written as SOAPBOX lines, so a reader of the log takes them for remarks and not
// for contacts.
constexpr std::string_view kGuide79[] = {
    "SOAPBOX:   mo yyyy mm dd hhmm call          rst exc co call          "
    "rst exc co",
    "SOAPBOX:** ** ********** **** ************* *** *** ** ************* "
    "*** *** **",
};
// One more space after the first co column: the second call starts at character 57 here and at 56
// in the 79-character guide.
constexpr std::string_view kGuide80[] = {
    "SOAPBOX:   mo yyyy mm dd hhmm call          rst exc co  call          "
    "rst exc co",
    "SOAPBOX:** ** ********** **** ************* *** *** **  ************* "
    "*** *** **",
};

// "QSO:" and the two characters after it come before a row; at most 85
// characters of a line are read back as a row.
constexpr std::size_t kQsoPrefixWidth = 6;
constexpr std::size_t kReadRowWidth = 85;

// Rows whose first five characters are spaces are left out of the log.
bool Qualifies(std::string_view row) { return row.substr(0, 5) != "     "; }

// The keyword brings its own colon and padding, and the value goes in as given, untrimmed.
void AppendLine(std::string& bytes, std::string_view keyword,
                std::string_view value) {
  bytes += keyword;
  bytes += value;
  bytes += "\r\n";
}

// Past the nominal line a row holds only what a hand edit added.
void AppendQsoLine(std::string& bytes, std::string_view row) {
  // The prefix must stay kQsoPrefixWidth characters long, since ReadCabrillo cuts that many off to
  // get the row back. A row shorter than the width is written whole.
  AppendLine(bytes, "QSO:  ", row.substr(0, ReadLogLine(row).width));
}

// "TAG: value", or "TAG:" alone for an empty value.
void AppendTagLine(std::string& bytes, std::string_view tag,
                   std::string_view value) {
  bytes += tag;
  bytes += ':';
  if (!value.empty()) {
    bytes += ' ';
    bytes += value;
  }
  bytes += "\r\n";
}

}  // namespace

std::string FormatCabrillo(const CabrilloHeader& header, const LogRows& rows,
                           ColumnGuide guide) {
  std::string bytes;
  // The 8 is the six-character prefix and the line end; 1024 is room for the header. Longer text
  // only makes the string grow.
  bytes.reserve(1024 + rows.size() * (log_column::kLineWidth + 8));
  AppendLine(bytes, "START-OF-LOG: 2.0", "");
  AppendLine(bytes, "CREATED-BY:      TAVRO", "");
  AppendLine(bytes, "CALLSIGN:        ", header.callsign);
  AppendLine(bytes, "CONTEST:         ", header.contest);
  AppendLine(bytes, "NAME:            ", header.name);
  AppendLine(bytes, "CATEGORY:        ", header.category);
  AppendLine(bytes, "CLUB:            ", header.club);
  AppendLine(bytes, "CLAIMED-SCORE:   0", "");
  AppendLine(bytes, "SOAPBOX:         ", header.soapbox1);
  AppendLine(bytes, "SOAPBOX:         ", header.soapbox2);
  // The choice changes these two lines alone; the rows are written alike under either guide.
  const auto& lines = guide == ColumnGuide::k79Characters ? kGuide79 : kGuide80;
  AppendLine(bytes, lines[0], "");
  AppendLine(bytes, lines[1], "");
  for (const auto& row : rows) {
    if (Qualifies(row)) AppendQsoLine(bytes, row);
  }
  // This format's last line has no line end, unlike the 3.0 log's.
  bytes += "END-OF-LOG:";
  return bytes;
}

// Station lines come first and are noted by tag, so that the contest's fixed lines, written after
// them, fill in only what the station left blank.
std::string FormatCabrillo3(const Cabrillo3Header& header,
                            const LogRows& rows) {
  const CabrilloCategory category = ReadCabrilloCategory(header.category);
  // Refused before any text is made, so WriteCabrillo3 throws before it touches the file on disk.
  if (!category.accepted()) {
    throw std::invalid_argument("Fisierul Cabrillo nu s-a scris. " +
                                CabrilloCategoryRefusal(header.category));
  }
  // Holds views, not copies: the tags are literals or belong to category, which lives until the
  // return.
  std::vector<std::string_view> station_tags;
  auto station_line = [&](std::string& bytes, std::string_view tag,
                          std::string_view text) {
    const std::string_view value = Trimmed(text);
    // A blank value is neither written nor noted, which leaves its tag open to a fixed line.
    if (value.empty()) return;
    AppendTagLine(bytes, tag, value);
    station_tags.push_back(tag);
  };

  std::string bytes;
  bytes.reserve(1024 + rows.size() * (log_column::kLineWidth + 8));
  AppendTagLine(bytes, "START-OF-LOG", "3.0");
  AppendTagLine(bytes, "CONTEST", Trimmed(header.contest));
  AppendTagLine(bytes, "CALLSIGN", Trimmed(header.callsign));
  for (const auto& [tag, value] : category.lines) {
    station_line(bytes, tag, value);
  }
  AppendTagLine(bytes, "CLAIMED-SCORE", std::to_string(header.claimed_score));
  station_line(bytes, "CLUB", header.club);
  station_line(bytes, "NAME", header.name);
  const std::string_view operators = Trimmed(header.operators);
  // With operators and callsign both blank no line is written here.
  station_line(bytes, "OPERATORS",
               operators.empty() ? Trimmed(header.callsign) : operators);
  for (const auto& text : header.soapbox) {
    const std::string_view value = Trimmed(text);
    if (!value.empty()) AppendTagLine(bytes, "SOAPBOX", value);
  }
  const std::string_view version = Trimmed(header.program_version);
  AppendTagLine(bytes, "CREATED-BY",
                version.empty() ? "tavro" : "tavro " + std::string(version));
  for (const auto& [tag, value] : header.fixed_lines) {
    // With a club given, a fixed CLUB line is dropped; with a blank one it is written. Tags must
    // match exactly, case included.
    if (std::find(station_tags.begin(), station_tags.end(), tag) ==
        station_tags.end()) {
      AppendTagLine(bytes, tag, value);
    }
  }
  for (const auto& row : rows) {
    // An empty row, or one of three spaces, differs from five spaces and so passes Qualifies; the
    // trim stops it here.
    if (Qualifies(row) && !Trimmed(row).empty()) AppendQsoLine(bytes, row);
  }
  AppendTagLine(bytes, "END-OF-LOG", "");
  return bytes;
}

void WriteCabrillo(const std::string& path, const CabrilloHeader& header,
                   const LogRows& rows, ColumnGuide guide) {
  ReplaceFileDurably(path, FormatCabrillo(header, rows, guide));
}

void WriteCabrillo3(const std::string& path, const Cabrillo3Header& header,
                    const LogRows& rows) {
  ReplaceFileDurably(path, FormatCabrillo3(header, rows));
}

// Adds to the rows already there, in file order, and skips every line that does not begin with
// "QSO:".
void ReadCabrillo(const std::string& path, std::vector<std::string>& rows) {
  const std::size_t rows_before = rows.size();
  try {
    ReadWithinMemory(path, [&] {
      for (auto& line : SplitLines(ReadFileBytes(path))) {
        if (line.compare(0, 4, "QSO:") != 0) continue;
        // The limit is 6 + 85 = 91 characters: a line of 95 loses its last four, and one of 91
        // goes the other way whole.
        if (line.size() > kQsoPrefixWidth + kReadRowWidth) {
          // Columns count from 1, so the row starts at column 7.
          rows.emplace_back(
              TakeColumns(line, kQsoPrefixWidth + 1, kReadRowWidth));
        } else {
          // A line of normal length gives its own storage to the row.
          line.erase(0, std::min(line.size(), kQsoPrefixWidth));
          rows.push_back(std::move(line));
        }
      }
    });
  } catch (const FileError&) {
    // Memory can run out part-way; the rows stay as they were.
    rows.resize(rows_before);
    throw;
  }
}

}  // namespace tavro
