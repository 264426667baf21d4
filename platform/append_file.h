// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_APPEND_FILE_H_
#define TAVRO_PLATFORM_APPEND_FILE_H_

#include <string>
#include <string_view>

namespace tavro {

// A file held open for writing at its end, with an exclusive lock: other
// programs may read it while it is open, but no second writer can take it.
// Every append reaches the disk before Append returns; when writing fails,
// no part of the bytes stays in the file.
class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  // Opens the file, creating it empty when missing. Throws FileLockedError
  // when another writer holds it, FileError on any other failure.
  void Open(const std::string& path);
  void Append(std::string_view bytes);
  void Close();
  bool is_open() const;

 private:
  std::string path_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace tavro

#endif  // TAVRO_PLATFORM_APPEND_FILE_H_
