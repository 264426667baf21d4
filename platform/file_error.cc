// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_error.h"

#include <cstring>
#include <utility>

namespace tavro {

FileError::FileError(std::string file_name, std::string reason)
    : std::runtime_error(file_name + ": " + reason),
      file_name_(std::move(file_name)),
      reason_(std::move(reason)) {}

std::string SystemReason(int error_number) {
  return std::strerror(error_number);
}

}  // namespace tavro
