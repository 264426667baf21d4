// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/keep_aside.h"

#include <cerrno>

#include "lifecycle/start_clock.h"
#include "logcore/log_line.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {

std::string KeepAside(const std::string& path, const UtcTime& now) {
  const std::string name =
      path + ".necitit-" + ContestDateText(now.year, now.month, now.day) + "-" +
      StartClockText(now) + PadZeroLeft(std::to_string(now.second), 2);
  // A file kept aside before, in the same second or under a clock that
  // repeats, is never replaced: the next free name is taken.
  constexpr int kMostCopies = 1000;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string kept =
        copy == 1 ? name : name + "-" + std::to_string(copy);
    if (RenameWithoutReplacing(path, kept)) return kept;
  }
  throw FileError(path, SystemReason(EEXIST));
}

}  // namespace tavro
