#include "platform/append_file.h"

#include "platform/file_error.h"

#ifndef _WIN32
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

#ifndef _WIN32
bool AppendFile::is_open() const { return fd_ >= 0; }

void AppendFile::Open(const std::string& path) {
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
  path_ = path;
  fd_ = fd;
}

void AppendFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(path_, SystemReason(errno));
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
