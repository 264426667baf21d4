// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/append_file.h"

#include <utility>

#include "platform/file_error.h"

#ifdef _WIN32
#include "platform/win32_file.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tavro {

AppendFile::~AppendFile() {
  if (!is_open()) return;
  try {
    Close();
  } catch (const FileError&) {
    // A destructor cannot report; every line was already synced by Append.
  }
}

#ifdef _WIN32
bool AppendFile::is_open() const { return handle_ != nullptr; }

void AppendFile::Open(const std::string& path) {
  // Sharing reading alone is the lock: another program may read the file,
  // and its open for writing fails with a sharing violation.
  const HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
      throw FileLockedError(path, win32::Reason(error));
    }
    throw FileError(path, win32::Reason(error));
  }
  // No other writer can move the end while this handle is open, so one move
  // to it serves every append.
  if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_END)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    throw FileError(path, win32::Reason(error));
  }
  path_ = path;
  handle_ = file;
}

void AppendFile::Append(std::string_view bytes) {
  LARGE_INTEGER end;
  if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, &end, FILE_CURRENT)) {
    throw FileError(path_, win32::Reason(GetLastError()));
  }
  try {
    win32::WriteAll(handle_, path_, bytes);
  } catch (const FileError&) {
    // A full disk can take part of a line before it refuses the rest; that
    // part goes, so the next line does not run on from it.
    if (SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN)) {
      SetEndOfFile(handle_);
    }
    throw;
  }
  win32::Sync(handle_, path_);
}

void AppendFile::Close() {
  win32::CloseFile(std::exchange(handle_, nullptr), path_);
}
#else
bool AppendFile::is_open() const { return fd_ >= 0; }

namespace {

// A file made now keeps its name through a power cut only once the folder
// that holds the name is synced.
void SyncFolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(folder, SystemReason(errno));
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0) throw FileError(folder, SystemReason(error));
}

}  // namespace

void AppendFile::Open(const std::string& path) {
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(path, SystemReason(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) throw FileLockedError(path, SystemReason(error));
    throw FileError(path, SystemReason(error));
  }
  if (!existed) {
    try {
      SyncFolderOf(path);
    } catch (const FileError&) {
      ::close(fd);
      throw;
    }
  }
  path_ = path;
  fd_ = fd;
}

void AppendFile::Append(std::string_view bytes) {
  // Only this writer holds the lock, so the end cannot move meanwhile.
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) throw FileError(path_, SystemReason(errno));
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      // A full disk can take part of a line before it refuses the rest;
      // that part goes, so the next line does not run on from it.
      [[maybe_unused]] const int cut = ::ftruncate(fd_, end);
      throw FileError(path_, SystemReason(error));
    }
    bytes.remove_prefix(size_t(n));
  }
  if (::fdatasync(fd_) != 0) throw FileError(path_, SystemReason(errno));
}

void AppendFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    throw FileError(path_, SystemReason(errno));
  }
}
#endif

}  // namespace tavro
