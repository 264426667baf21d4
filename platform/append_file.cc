// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/append_file.h"

#include <utility>

#include "platform/file_error.h"

#ifdef _WIN32
#include "platform/win32_file.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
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

void AppendFile::Append(std::string_view bytes) {
  std::string mended;
  if (end_unchecked_) {
    if (const auto last = LastByte(); last && *last != '\n') {
      mended = *last == '\r' ? "\n" : "\r\n";
      mended += bytes;
      bytes = mended;
    }
  }
  WriteAtEnd(bytes);
  end_unchecked_ = false;
}

#ifdef _WIN32
bool AppendFile::is_open() const { return handle_ != nullptr; }

void AppendFile::Open(const std::string& path) {
  // Sharing reading alone is the lock: another program may read the file,
  // and its open for writing fails with a sharing violation. Reading is
  // asked only to look at the last byte.
  const HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
      throw FileLockedError(path, win32::Reason(error));
    }
    throw FileError(path, win32::Reason(error));
  }
  win32::RequireDiskFile(file, path);
  path_ = path;
  handle_ = file;
  end_unchecked_ = true;
}

std::optional<char> AppendFile::LastByte() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle_, &size)) {
    throw FileError(path_, win32::Reason(GetLastError()));
  }
  if (size.QuadPart == 0) return std::nullopt;
  LARGE_INTEGER last;
  last.QuadPart = size.QuadPart - 1;
  char byte = 0;
  DWORD read = 0;
  if (!SetFilePointerEx(handle_, last, nullptr, FILE_BEGIN) ||
      !ReadFile(handle_, &byte, 1, &read, nullptr) || read != 1) {
    throw FileError(path_, win32::Reason(GetLastError()));
  }
  return byte;
}

void AppendFile::WriteAtEnd(std::string_view bytes) {
  // No other writer can move the end while this handle is open.
  LARGE_INTEGER end;
  if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, &end, FILE_END)) {
    throw FileError(path_, win32::Reason(GetLastError()));
  }
  try {
    win32::WriteAll(handle_, path_, bytes);
    win32::Sync(handle_, path_);
  } catch (const FileError&) {
    // A full disk can take part of a line before it refuses the rest, and a
    // line whose sync failed may or may not be on the disk: all of it goes,
    // so that a failed append never leaves the line, whole or torn.
    if (!SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(handle_)) {
      end_unchecked_ = true;
    }
    throw;
  }
}

void AppendFile::Close() {
  win32::CloseFile(std::exchange(handle_, nullptr), path_);
}

// The open shares neither deletion nor renaming.
bool AppendFile::StillAtItsName() const { return true; }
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
  // Without waiting: opening a FIFO for writing would wait for a reader.
  // Reading is asked only to look at the last byte.
  int fd;
  do {
    fd = ::open(path.c_str(),
                O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(path, SystemReason(errno));
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw FileError(path, SystemReason(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileError(path, kNotRegularFileReason);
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
  end_unchecked_ = true;
}

std::optional<char> AppendFile::LastByte() {
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) throw FileError(path_, SystemReason(errno));
  if (end == 0) return std::nullopt;
  char byte;
  ssize_t n;
  do {
    n = ::pread(fd_, &byte, 1, end - 1);
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw FileError(path_, SystemReason(errno));
  if (n == 0) return std::nullopt;
  return byte;
}

void AppendFile::WriteAtEnd(std::string_view bytes) {
  // The program's single-copy lock keeps every other writer of ours away,
  // so the end cannot move meanwhile.
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) throw FileError(path_, SystemReason(errno));
  int error = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    bytes.remove_prefix(size_t(n));
  }
  if (error == 0 && ::fdatasync(fd_) != 0) error = errno;
  if (error == 0) return;
  // A full disk can take part of a line before it refuses the rest, and a
  // line whose sync failed may or may not be on the disk: all of it goes,
  // so that a failed append never leaves the line, whole or torn.
  if (::ftruncate(fd_, end) != 0) end_unchecked_ = true;
  throw FileError(path_, SystemReason(error));
}

bool AppendFile::StillAtItsName() const {
  struct stat open_file;
  if (::fstat(fd_, &open_file) != 0)
    throw FileError(path_, SystemReason(errno));
  if (open_file.st_nlink == 0) return false;
  struct stat named;
  if (::stat(path_.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;
    throw FileError(path_, SystemReason(errno));
  }
  return named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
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
