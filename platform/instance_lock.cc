// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance_lock.h"

#include <cstdio>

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

#ifdef _WIN32
bool InstanceLock::held() const { return mutex_ != nullptr; }

InstanceLock::~InstanceLock() {
  if (held()) CloseHandle(mutex_);
}

void InstanceLock::Acquire(const std::string& folder) {
  if (held()) return;
  // The folder's volume and file number name it however its path is
  // spelt: a short name, another letter case, a mapped drive or its UNC.
  const HANDLE handle = CreateFileA(
      folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw FileError(folder, win32::Reason(GetLastError()));
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(handle, &info);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (!known) throw FileError(folder, win32::Reason(error));
  // Global: a copy started by another user of this PC is a copy too.
  char name[64];
  std::snprintf(name, sizeof name, "Global\\tavro-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  const HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  const DWORD created = GetLastError();
  if (mutex == nullptr) {
    // Another user's mutex exists but is not ours to open.
    if (created == ERROR_ACCESS_DENIED) {
      throw FileLockedError(folder, win32::Reason(created));
    }
    throw FileError(folder, win32::Reason(created));
  }
  if (created == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    throw FileLockedError(folder, win32::Reason(created));
  }
  mutex_ = mutex;
}
#else
namespace {

FolderLockCall folder_lock_call = ::flock;

}  // namespace

FolderLockCall ReplaceFolderLockCallForTesting(FolderLockCall call) {
  const FolderLockCall replaced = folder_lock_call;
  folder_lock_call = call;
  return replaced;
}

bool InstanceLock::held() const { return fd_ >= 0; }

InstanceLock::~InstanceLock() {
  // Closing the folder lets the lock go.
  if (held()) ::close(fd_);
}

void InstanceLock::Acquire(const std::string& folder) {
  if (held()) return;
  // The folder itself carries the lock: no file of ours is added to it, and
  // no other program locks a folder.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(folder, SystemReason(errno));
  int locked;
  do {
    locked = folder_lock_call(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      throw FileLockedError(folder, SystemReason(error));
    throw FileError(folder, SystemReason(error));
  }
  fd_ = fd;
}
#endif

}  // namespace tavro
