// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_error.h"

#include <cstring>
#include <utility>

namespace tavro {

// Composes file errors and the texts they carry: what() gives "name: reason", while both parts
// stay readable on their own.
FileError::FileError(std::string file_name, std::string reason)
    : std::runtime_error(file_name + ": " + reason),
      file_name_(std::move(file_name)),
      reason_(std::move(reason)) {}

std::string SystemReason(int error_number) {
  return std::strerror(error_number);
}

std::string FileTooLargeReason(std::uint64_t limit_bytes) {
  constexpr std::uint64_t kMiB = 1 << 20;
  // A whole number of mebibytes is shown as MiB, so 2097152 gives "2 MiB"; 1500000 leaves a
  // remainder and is shown in octets.
  const std::string limit = limit_bytes % kMiB == 0
                                ? std::to_string(limit_bytes / kMiB) + " MiB"
                                : std::to_string(limit_bytes) + " octeti";
  return "Fisier prea mare (peste " + limit + ")";
}

}  // namespace tavro
