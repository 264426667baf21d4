// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_STATUS_MESSAGE_H_
#define TAVRO_LIFECYCLE_STATUS_MESSAGE_H_

#include <string>

namespace tavro {

// A line of the status bar that a key or a command caused, shown until the
// next key: a refusal in red, a report of what was done in black.
struct StatusMessage {
  enum class Kind { kReport, kRefusal };
  std::string text;
  Kind kind = Kind::kReport;

  static StatusMessage Report(std::string text) {
    return {std::move(text), Kind::kReport};
  }
  static StatusMessage Refusal(std::string text) {
    return {std::move(text), Kind::kRefusal};
  }
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_STATUS_MESSAGE_H_
