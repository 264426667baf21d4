// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of text_file.h through POSIX calls.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

class Descriptor {
 public:
  Descriptor(const std::string& path, int flags) : path_(path) {
    do {
      fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw FileError(path, SystemReason(errno));
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileError(path_, SystemReason(errno));
      }
      bytes.remove_prefix(size_t(n));
    }
  }

  std::string ReadAll() {
    std::string bytes;
    struct stat info;
    if (::fstat(fd_, &info) == 0 && info.st_size > 0) {
      bytes.reserve(size_t(info.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileError(path_, SystemReason(errno));
      }
      if (n == 0) return bytes;
      bytes.append(buffer, size_t(n));
    }
  }

  void Sync() {
    if (::fsync(fd_) != 0) throw FileError(path_, SystemReason(errno));
  }

  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
      throw FileError(path_, SystemReason(errno));
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(path), error);
}

std::string ReadFileBytes(const std::string& path) {
  Descriptor file(path, O_RDONLY);
  std::string bytes = file.ReadAll();
  file.Close();
  return bytes;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
  file.WriteAll(bytes);
  file.Close();
}

void ReplaceFileDurably(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  try {
    Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    file.WriteAll(bytes);
    file.Sync();
    file.Close();
  } catch (const FileError&) {
    ::unlink(temporary.c_str());
    throw;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(path, SystemReason(error));
  }
}

void RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw FileError(from, SystemReason(errno));
  }
}

std::optional<FileStamp> StampFile(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.size = std::uint64_t(info.st_size);
  stamp.modified_ns =
      std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.changed_ns =
      std::int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  stamp.file_id =
      std::uint64_t(info.st_ino) ^ (std::uint64_t(info.st_dev) << 32);
  return stamp;
}

}  // namespace tavro
