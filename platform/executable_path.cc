// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/executable_path.h"

#include "platform/file_error.h"

#ifdef _WIN32
#include "platform/win32_file.h"
#else
#include <unistd.h>

#include <cerrno>
#endif

#include <vector>

namespace tavro {

// Asks the system for the running program's own path, doubling the buffer until the answer surely
// fits.
std::string ExecutablePath() {
#ifdef _WIN32
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), DWORD(buffer.size()));
    if (length == 0) {
      throw FileError("executable", win32::Reason(GetLastError()));
    }
    // A path that was cut short returns the whole buffer size, so only a smaller length proves it
    // complete.
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
#else
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length =
        readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) throw FileError("/proc/self/exe", SystemReason(errno));
    // readlink cuts without an error and adds no NUL, so a full buffer means another try.
    if (size_t(length) < buffer.size()) {
      return std::string(buffer.data(), size_t(length));
    }
    buffer.resize(buffer.size() * 2);
  }
#endif
}

}  // namespace tavro
