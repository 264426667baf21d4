// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of text_file.h through POSIX calls.

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {
namespace {

// How many fresh names a temporary file tries before the save gives up: only
// someone filling the folder with guesses makes the first one taken.
constexpr int kTemporaryNameTries = 100;

// The reason a file of this type cannot be used as a plain file.
std::string NotAFileReason(mode_t mode) {
  return S_ISDIR(mode) ? SystemReason(EISDIR) : kNotRegularFileReason;
}

// Opens without waiting, so that a FIFO never holds the program; -1 and
// errno on failure.
int OpenWithoutWaiting(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The folder's entries synced, so that a rename in it is on the disk: the
// next sync of any file would otherwise wait for it. The file has its name
// already; a folder the system will not sync is left to it.
void SyncFolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class Descriptor {
 public:
  // Takes what OpenWithoutWaiting gave, and nothing but a plain file.
  Descriptor(const std::string& path, int fd) : path_(path), fd_(fd) {
    if (fd_ < 0) throw FileError(path, SystemReason(errno));
    struct stat info;
    std::optional<std::string> refusal;
    if (::fstat(fd_, &info) != 0) {
      refusal = SystemReason(errno);
    } else if (!S_ISREG(info.st_mode)) {
      refusal = NotAFileReason(info.st_mode);
    }
    if (refusal) {
      ::close(fd_);
      throw FileError(path_, *refusal);
    }
    size_ = std::uint64_t(info.st_size);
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

  std::string ReadAll(std::uint64_t max_bytes) {
    if (size_ > max_bytes) {
      throw FileError(path_, FileTooLargeReason(max_bytes));
    }
    return ReadWithinMemory(path_, [&] {
      std::string bytes;
      bytes.reserve(size_t(size_));
      char buffer[1 << 16];
      for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0) {
          if (errno == EINTR) continue;
          throw FileError(path_, SystemReason(errno));
        }
        if (n == 0) return bytes;
        // The file may grow while it is read.
        if (bytes.size() + size_t(n) > max_bytes) {
          throw FileError(path_, FileTooLargeReason(max_bytes));
        }
        bytes.append(buffer, size_t(n));
      }
    });
  }

  void SetPermissions(mode_t mode) {
    if (::fchmod(fd_, mode) != 0) throw FileError(path_, SystemReason(errno));
  }

  void Sync() {
    if (::fsync(fd_) != 0) throw FileError(path_, SystemReason(errno));
  }

  std::uint64_t size() const { return size_; }
  // Best effort: a failure here leaves what the write left.
  void CutAt(std::uint64_t size) {
    if (::ftruncate(fd_, off_t(size)) == 0) ::fdatasync(fd_);
  }

  // The bytes alone: an append that keeps the file's name needs no more.
  void SyncData() {
    if (::fdatasync(fd_) != 0) throw FileError(path_, SystemReason(errno));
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
  std::uint64_t size_ = 0;
};

// The permissions of the plain file a save replaces, or nothing when no file
// is there. Throws what writing into anything else would give.
std::optional<mode_t> ReplacedFilePermissions(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw FileError(path, SystemReason(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    throw FileError(path, NotAFileReason(info.st_mode));
  }
  // The file's own bits, not whether this process may write: the system
  // lets root write anything, and an operator who took every write
  // permission away meant the file to stay as it is.
  if ((info.st_mode & 0222) == 0) throw FileError(path, SystemReason(EACCES));
  return info.st_mode & 07777;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) return true;
  if (errno == ENOENT) return false;
  throw FileError(path, SystemReason(errno));
}

std::string ReadFileBytes(const std::string& path, std::uint64_t max_bytes) {
  Descriptor file(path, OpenWithoutWaiting(path, O_RDONLY));
  std::string bytes = file.ReadAll(max_bytes);
  file.Close();
  return bytes;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  Descriptor file(path, OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_TRUNC));
  file.WriteAll(bytes);
  file.Close();
}

void ReplaceFileDurably(const std::string& path, std::string_view bytes) {
  ReplaceFileDurably(path, bytes, nullptr, {});
}

void ReplaceFileDurably(const std::string& path, std::string_view bytes,
                        std::mutex* lock,
                        const std::function<std::string()>& tail) {
  const std::optional<mode_t> permissions = ReplacedFilePermissions(path);
  std::string temporary;
  int fd;
  for (int tries = 1;; ++tries) {
    temporary = TemporaryPathFor(path);
    // Made new, never opened through a link someone put there.
    fd =
        OpenWithoutWaiting(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd >= 0 || errno != EEXIST || tries == kTemporaryNameTries) break;
  }
  if (fd < 0) throw FileError(path, SystemReason(errno));
  // From here the temporary file exists: every failure removes it, and is
  // told under the name the operator knows.
  std::unique_lock<std::mutex> held;
  try {
    Descriptor file(temporary, fd);
    if (permissions) file.SetPermissions(*permissions);
    file.WriteAll(bytes);
    file.Sync();
    if (tail) {
      held = std::unique_lock(*lock);
      const std::string more = tail();
      if (!more.empty()) {
        file.WriteAll(more);
        file.Sync();
      }
    }
    file.Close();
  } catch (const FileError& error) {
    ::unlink(temporary.c_str());
    throw FileError(path, error.reason());
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(path, SystemReason(error));
  }
  // Appends by name reach the new file from here.
  if (held) held.unlock();
  SyncFolderOf(path);
}

void AppendToFileDurably(const std::string& path, std::string_view bytes) {
  // Refused as a replacing save would refuse it: a protected file stays.
  ReplacedFilePermissions(path);
  Descriptor file(path, OpenWithoutWaiting(path, O_WRONLY | O_APPEND));
  try {
    file.WriteAll(bytes);
    file.SyncData();
  } catch (const FileError&) {
    // A full disk can take part of the bytes: all of them go, so the file
    // ends where it did.
    file.CutAt(file.size());
    throw;
  }
  file.Close();
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing)) {
    struct stat info;
    // A link counts by itself, never by what it points to.
    if (::lstat((folder + entry->d_name).c_str(), &info) == 0 &&
        !S_ISDIR(info.st_mode)) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  return names;
}

void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::vector<std::string>& own_names) {
  for (const std::string& name : FileNamesIn(folder)) {
    // Unlinking removes a link itself, never what it points to.
    if (IsLeftoverTemporaryName(name, own_names)) {
      ::unlink((folder + name).c_str());
    }
  }
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                  RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) {
    throw FileError(from, SystemReason(errno));
  }
  // A file system that cannot refuse a replacing rename: the name is looked
  // at first, and only one copy of the program works in the folder.
  if (FileExists(to)) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw FileError(from, SystemReason(errno));
  }
  return true;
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
