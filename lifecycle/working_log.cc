// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/working_log.h"

#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {

std::vector<std::string> LoadWorkingLog(const std::string& path) {
  return ReadWithinMemory(path, [&] {
    std::vector<std::string> rows = SplitRows(ReadFileBytes(path));
    for (const auto& row : rows) {
      if (row.size() > kMaxWorkingLogRowBytes) {
        throw FileError(path, "Un rand are peste 1 MiB");
      }
    }
    return rows;
  });
}

void WriteWorkingLog(const std::string& path,
                     const std::vector<std::string>& rows) {
  std::string bytes;
  size_t size = 0;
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
