// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_KEYER_H_
#define TAVRO_LIFECYCLE_KEYER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/settings.h"
#include "lifecycle/status_message.h"
#include "logcore/cw_message.h"
#include "logcore/rig_answers.h"
#include "platform/clock.h"

namespace tavro {

// CW through the rig daemon's keyer. Nothing here waits for the daemon: the
// commands are taken by the window for the rig poller's connection, and its
// answers come back. Each key returns what the status bar says of it.
class Keyer {
 public:
  explicit Keyer(Clock clock) : clock_(std::move(clock)) {}
  // The operator's messages and speed; `linked` when a rig daemon is set.
  void Configure(const CwSettings& settings, bool linked);

  // F1 to F8: the message of that key with the values the contact will be
  // logged with.
  std::optional<StatusMessage> SendMessage(int number, const CwValues& values);
  // Esc: stops a message still sending; nothing when none is, and Esc is
  // then the key's own.
  std::optional<StatusMessage> Stop();
  StatusMessage ChangeSpeed(int steps);
  std::vector<std::string> TakeCommands();
  std::optional<StatusMessage> Answered(
      const std::optional<std::string>& answer);

 private:
  Clock clock_;
  CwSettings settings_;
  bool linked_ = false;
  int speed_ = 25;
  std::vector<std::string> commands_;
  // When the message sent last ends, by the speed, in seconds of the clock.
  std::optional<std::int64_t> sending_until_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_KEYER_H_
