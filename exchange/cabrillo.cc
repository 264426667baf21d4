// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/cabrillo.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

constexpr std::string_view kGuide79[] = {
    "SOAPBOX:   mo yyyy mm dd hhmm call          rst exc co call          "
    "rst exc co",
    "SOAPBOX:** ** ********** **** ************* *** *** ** ************* "
    "*** *** **",
};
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

void AppendLine(std::string& bytes, std::string_view keyword,
                std::string_view value) {
  bytes += keyword;
  bytes += value;
  bytes += "\r\n";
}

}  // namespace

std::string FormatCabrillo(const CabrilloHeader& header,
                           const std::vector<std::string>& rows,
                           ColumnGuide guide) {
  std::string bytes;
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
  const auto& lines = guide == ColumnGuide::k79Characters ? kGuide79 : kGuide80;
  AppendLine(bytes, lines[0], "");
  AppendLine(bytes, lines[1], "");
  for (const auto& row : rows) {
    if (!Qualifies(row)) continue;
    AppendLine(bytes, "QSO:  ",
               std::string_view(row).substr(0, log_column::kLineWidth));
  }
  bytes += "END-OF-LOG:";
  return bytes;
}

void WriteCabrillo(const std::string& path, const CabrilloHeader& header,
                   const std::vector<std::string>& rows, ColumnGuide guide) {
  ReplaceFileDurably(path, FormatCabrillo(header, rows, guide));
}

void ReadCabrillo(const std::string& path, std::vector<std::string>& rows) {
  const std::size_t rows_before = rows.size();
  try {
    ReadWithinMemory(path, [&] {
      for (auto& line : SplitLines(ReadFileBytes(path))) {
        if (line.compare(0, 4, "QSO:") != 0) continue;
        if (line.size() > kQsoPrefixWidth + kReadRowWidth) {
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
