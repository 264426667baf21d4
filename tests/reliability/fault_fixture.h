// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_TESTS_RELIABILITY_FAULT_FIXTURE_H_
#define TAVRO_TESTS_RELIABILITY_FAULT_FIXTURE_H_

// What the tests of the file system's faults share: a station, a small
// disk to fill, contacts typed whole, and an unprivileged operator.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "platform/file_error.h"
#include "tests/state_fixture.h"

namespace tavro::testing {

using Rows = LogRows;
namespace fs = std::filesystem;

// A tmpfs of a few pages mounted on a fresh folder, so that a test can fill
// it; unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tavro-test", folder_.path().c_str(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      mount_error_ = errno;
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mount_error_ == 0) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }

  // 0 once mounted, else the system's error number.
  int mount_error() const { return mount_error_; }
  const TestFolder& folder() const { return folder_; }

  // Takes every free page with a filler file.
  void Fill() {
    const int fd = ::open((folder_ / "filler").c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0) << SystemReason(errno);
    const std::string chunk(4096, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  }
  void Free() { fs::remove(folder_ / "filler"); }

 private:
  TestFolder folder_;
  int mount_error_ = 0;
};

inline void TypeContact(MainWindowState& state, const std::string& call) {
  state.form().contact().fields.frequency = "3500";
  state.form().contact().fields.call = call;
  state.form().call_check().CallEdited();
  state.form().call_check().CallKeyReleased();
  state.form().contact().fields.code_received = "12";
  state.form().contact().fields.county_received = "NT";
}

inline FileNameQuestion Answer(std::string path) {
  return [path] { return std::optional<std::string>(path); };
}

// While alive, the process acts as the unprivileged user "nobody", who owns
// the folder, as an operator owns the program's folder: the system then
// checks permissions as it does for an operator. Root acts as itself when
// `as_root`, and a test not run by root always does.
class Operator {
 public:
  static constexpr uid_t kNobody = 65534;

  Operator(const TestFolder& folder, bool as_root) {
    if (as_root || ::geteuid() != 0) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
    ::chown(folder.path().c_str(), kNobody, kNobody);
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
      ADD_FAILURE() << "cannot act as nobody: " << SystemReason(errno);
      return;
    }
    unprivileged_ = true;
  }
  Operator(const Operator&) = delete;
  Operator& operator=(const Operator&) = delete;
  ~Operator() {
    if (unprivileged_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
  }

  const char* name() const { return unprivileged_ ? "nobody" : "this user"; }

 private:
  bool unprivileged_ = false;
};

// The name a file is kept under when the fixed start-up clock reads.
inline std::string KeptName(const std::string& path) {
  return path + ".necitit-2024-03-09-140500";
}

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_RELIABILITY_FAULT_FIXTURE_H_
