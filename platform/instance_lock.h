// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_PLATFORM_INSTANCE_LOCK_H_
#define TAVRO_PLATFORM_INSTANCE_LOCK_H_

#include <string>

namespace tavro {

// The mark of the one copy of the program that runs on a folder. Only this
// program takes it, so another program that opens the folder's files is
// never taken for a copy; it is held until the object goes, whatever
// happens to the files meanwhile. On Windows it is a named mutex keyed on
// the folder's identity; elsewhere a lock on the folder itself.
class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // Takes the lock of `folder`; once held, taking it again does nothing.
  // Throws FileLockedError when another copy holds it, and FileError naming
  // the folder when the system cannot lock there (a network folder without
  // locks); then nothing is held.
  void Acquire(const std::string& folder);
  bool held() const;

 private:
#ifdef _WIN32
  void* mutex_ = nullptr;
#else
  int fd_ = -1;
#endif
};

#ifndef _WIN32
// The call that locks the folder (flock's signature). A test puts in one
// that fails as on a folder without locks; returns the one it replaced.
using FolderLockCall = int (*)(int fd, int operation);
FolderLockCall ReplaceFolderLockCallForTesting(FolderLockCall call);
#endif

}  // namespace tavro

#endif  // TAVRO_PLATFORM_INSTANCE_LOCK_H_
