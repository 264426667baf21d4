// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_START_UP_FAILURE_H_
#define TAVRO_LIFECYCLE_START_UP_FAILURE_H_

#include <exception>
#include <string>

namespace tavro {

// A start-up step that failed other than on a file, in the operator's words
// and with the system's reason: short of memory or of threads included.
std::string StartUpFailure(const std::string& step,
                           const std::exception& error);

// The reason of a failure other than on a file, in the operator's words:
// "memorie insuficienta" for memory, the system's text for a system error.
std::string FailureReason(const std::exception& error);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_START_UP_FAILURE_H_
