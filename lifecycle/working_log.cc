// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/working_log.h"

#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {

// Reads the working log into rows and writes rows back, either appended or as a whole new file.
// Both writers build their bytes with AppendWorkingLogRow, so line ends agree, while reading also
// records whether the file already has that form.
LogRows LoadWorkingLog(const std::string& path) {
  return ReadWorkingLogFile(path).rows;
}

WorkingLogFile ReadWorkingLogFile(const std::string& path) {
  return ReadWithinMemory(path, [&] {
    const std::string bytes = ReadFileBytes(path);
    WorkingLogFile file;
    ForEachRow(bytes, [&](std::string_view row) {
      if (row.size() > kMaxWorkingLogRowBytes) {
        throw FileError(path, "Un rand are peste 1 MiB");
      }
      file.rows.push_back(row);
    });
    // The empty test comes first because back() on an empty string is undefined; an empty file is
    // not torn.
    file.last_row_torn =
        !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    // As written: only CR LF, and at the end.
    file.as_written = bytes.empty() || bytes.ends_with("\r\n");
    // Stops at the first wrong line end. The extra step after a CR skips its LF, which would
    // otherwise count as a lone one: "A\r\nB\r\n" passes, "A\nB\r\n" fails.
    for (std::size_t at = 0; file.as_written && at < bytes.size(); ++at) {
      if (bytes[at] == '\r') {
        file.as_written = at + 1 < bytes.size() && bytes[at + 1] == '\n';
        ++at;
      } else if (bytes[at] == '\n') {
        file.as_written = false;
      }
    }
    return file;
  });
}

void AppendWorkingLogRows(const std::string& path,
                          const LogRows& rows,
                          std::size_t first) {
  std::string bytes;
  for (std::size_t row = first; row < rows.size(); ++row) {
    AppendWorkingLogRow(bytes, rows[row]);
  }
  AppendToFileDurably(path, bytes);
}

void WriteWorkingLog(const std::string& path,
                     const LogRows& rows) {
  std::string bytes;
  size_t size = 0;
  // Two more bytes for each row's CR LF.
  for (const auto& row : rows) size += row.size() + 2;
  bytes.reserve(size);
  for (const auto& row : rows) AppendWorkingLogRow(bytes, row);
  ReplaceFileDurably(path, bytes);
}

void AppendWorkingLogRow(std::string& bytes, std::string_view row) {
  bytes += row;
  bytes += "\r\n";
}

}  // namespace tavro
