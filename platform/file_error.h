// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_FILE_ERROR_H_
#define TAVRO_PLATFORM_FILE_ERROR_H_

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace tavro {

// The one error every file operation throws: the file's name and the
// system's reason, so the operator sees which file failed and why.
class FileError : public std::runtime_error {
 public:
  FileError(std::string file_name, std::string reason);

  const std::string& file_name() const { return file_name_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_name_;
  std::string reason_;
};

// Thrown when another process holds the lock of a file this one needs to
// own, such as a second copy of the program on the same folder.
class FileLockedError : public FileError {
 public:
  using FileError::FileError;
};

// The system's text for an errno value.
std::string SystemReason(int error_number);

// The reason given for a FIFO, a device or a socket where a file belongs:
// reading one can wait for ever or never end.
inline constexpr const char* kNotRegularFileReason =
    "Nu este un fisier obisnuit";

// The reason given for a file larger than a file of its kind can be.
std::string FileTooLargeReason(std::uint64_t limit_bytes);
inline constexpr const char* kFileTooLargeForMemoryReason =
    "Fisier prea mare pentru memoria disponibila";

// Runs a reading of the file at `path`, turning a want of memory into the
// FileError of a file too large to hold, so that it is reported as any
// other unreadable file is.
template <typename Read>
auto ReadWithinMemory(const std::string& path, Read&& read)
    -> decltype(read()) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    throw FileError(path, kFileTooLargeForMemoryReason);
  }
}

}  // namespace tavro

#endif  // TAVRO_PLATFORM_FILE_ERROR_H_
