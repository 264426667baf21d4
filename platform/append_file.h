// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_APPEND_FILE_H_
#define TAVRO_PLATFORM_APPEND_FILE_H_

#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// A file of lines held open for writing at its end. Other programs may read
// and copy it while it is open; on Windows none may write, rename or delete
// it. Every append reaches the disk before Append returns; when writing or
// syncing fails, none of the bytes stays in the file.
class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  // Opens the file, creating it empty when missing. Throws FileError, a FIFO
  // or a device in its place included; on Windows FileLockedError when
  // another program holds it open and does not share writing.
  void Open(const std::string& path);
  // Appends bytes that end a line. A last line the file holds without its
  // line end (torn by a power cut or by a take-back that failed) gets one
  // first, so the new line never runs on from it.
  void Append(std::string_view bytes);
  void Close();
  bool is_open() const;
  // Whether the open file is still the one at its name: not deleted, and
  // not renamed with another put in its place, by another program. Throws
  // FileError when the open file cannot be looked at.
  bool StillAtItsName() const;

 private:
  // The file's last byte, or nothing when it is empty.
  std::optional<char> LastByte();
  // Writes and syncs at the end; on failure takes every byte back and
  // throws, leaving end_unchecked_ set when the take-back failed too.
  void WriteAtEnd(std::string_view bytes);

  std::string path_;
  // The end may hold a line without its line end: just opened, or a
  // take-back failed.
  bool end_unchecked_ = true;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace tavro

#endif  // TAVRO_PLATFORM_APPEND_FILE_H_
