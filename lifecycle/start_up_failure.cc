// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/start_up_failure.h"

#include <new>
#include <system_error>

namespace tavro {

std::string StartUpFailure(const std::string& step,
                           const std::exception& error) {
  std::string reason = error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    reason = "memorie insuficienta";
  } else if (const auto* system =
                 dynamic_cast<const std::system_error*>(&error)) {
    reason = system->code().message();
  }
  return "La pornire, " + step + " (" + reason + ").";
}

}  // namespace tavro
