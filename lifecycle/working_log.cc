// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/working_log.h"

#include "platform/text_file.h"

namespace tavro {

std::vector<std::string> LoadWorkingLog(const std::string& path) {
  return SplitRows(ReadFileBytes(path));
}

void WriteWorkingLog(const std::string& path,
                     const std::vector<std::string>& rows) {
  std::string bytes;
  size_t size = 0;
  for (const auto& row : rows) size += row.size() + 2;
  bytes.reserve(size);
  for (const auto& row : rows) {
    bytes += row;
    bytes += "\r\n";
  }
  ReplaceFileDurably(path, bytes);
}

}  // namespace tavro
