// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/start_up_failure.h"

#include <new>
#include <system_error>

namespace tavro {

// Turns an exception into text for the operator, choosing the reason by its dynamic type; a
// start-up failure puts that reason in parentheses after the step.
std::string FailureReason(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    return "memorie insuficienta";
  }
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
    // Leaves out the context that what() may carry.
    return system->code().message();
  }
  return error.what();
}

std::string StartUpFailure(const std::string& step,
                           const std::exception& error) {
  return "La pornire, " + step + " (" + FailureReason(error) + ").";
}

}  // namespace tavro
