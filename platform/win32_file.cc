// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32_file.h"

#include <algorithm>

#include "platform/file_error.h"

namespace tavro::win32 {

std::string Reason(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason(text ? text : "", length);
  LocalFree(text);
  // The system ends its texts with a period and a line end; the reason
  // stands after the file's name on one line.
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  if (reason.empty()) reason = "Windows error " + std::to_string(error);
  return reason;
}

HANDLE OpenFile(const std::string& path, DWORD access, DWORD share,
                DWORD disposition) {
  const HANDLE file = CreateFileA(path.c_str(), access, share, nullptr,
                                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw FileError(path, Reason(GetLastError()));
  RequireDiskFile(file, path);
  return file;
}

void RequireDiskFile(HANDLE file, const std::string& path) {
  if (GetFileType(file) == FILE_TYPE_DISK) return;
  CloseHandle(file);
  throw FileError(path, kNotRegularFileReason);
}

void WriteAll(HANDLE file, const std::string& path, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile counts in 32 bits.
    const DWORD chunk = DWORD(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
      throw FileError(path, Reason(GetLastError()));
    }
    // A file that takes nothing would hold this loop for ever.
    if (written == 0) throw FileError(path, Reason(ERROR_WRITE_FAULT));
    bytes.remove_prefix(written);
  }
}

void Sync(HANDLE file, const std::string& path) {
  if (!FlushFileBuffers(file)) throw FileError(path, Reason(GetLastError()));
}

void CloseFile(HANDLE file, const std::string& path) {
  if (!CloseHandle(file)) throw FileError(path, Reason(GetLastError()));
}

}  // namespace tavro::win32
