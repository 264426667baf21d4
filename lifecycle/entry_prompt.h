// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_ENTRY_PROMPT_H_
#define TAVRO_LIFECYCLE_ENTRY_PROMPT_H_

#include <optional>
#include <string>
#include <utility>

#include "lifecycle/entry_fields.h"
#include "lifecycle/status_message.h"

namespace tavro {

// What the handlers ask the window to show beside the fields: the status
// bar's message, until the next key, and where the cursor goes.
class EntryPrompt {
 public:
  const std::optional<StatusMessage>& message() const { return message_; }
  void Show(StatusMessage message) { message_ = std::move(message); }
  void Report(std::string text) {
    Show(StatusMessage::Report(std::move(text)));
  }
  void Refuse(std::string text) {
    Show(StatusMessage::Refusal(std::move(text)));
  }
  // A key was typed: the message it follows is gone.
  void KeyTyped() { message_.reset(); }

  void RequestFocus(Focus focus) { focus_request_ = focus; }
  std::optional<Focus> TakeFocusRequest() {
    return std::exchange(focus_request_, std::nullopt);
  }

 private:
  std::optional<StatusMessage> message_;
  std::optional<Focus> focus_request_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_ENTRY_PROMPT_H_
