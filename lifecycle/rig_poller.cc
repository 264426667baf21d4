// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/rig_poller.h"

#include <deque>
#include <utility>

#include "platform/tcp_connection.h"

namespace tavro {
namespace {

// One reading over the connection, made first if need be; nothing on any
// failure.
std::optional<RigReading> ReadRig(TcpConnection& link,
                                  const std::string& address,
                                  Deadline deadline) {
  if (!link.is_open() && !link.Connect(address, deadline)) return std::nullopt;
  if (!link.Send("f\n", deadline)) return std::nullopt;
  const std::optional<std::string> frequency = link.ReadLine(deadline);
  const std::optional<std::int64_t> hertz =
      frequency ? ParseFrequencyAnswer(*frequency) : std::nullopt;
  if (!hertz || !link.Send("m\n", deadline)) return std::nullopt;
  const std::optional<std::string> mode_line = link.ReadLine(deadline);
  // An error answer is one line; the passband would never come.
  if (!mode_line || mode_line->starts_with("RPRT")) return std::nullopt;
  const std::optional<std::string> passband = link.ReadLine(deadline);
  if (!passband) return std::nullopt;
  std::optional<std::string> mode = ParseModeAnswer(*mode_line, *passband);
  if (!mode) return std::nullopt;
  return RigReading{*hertz, std::move(*mode)};
}

}  // namespace

RigPoller::RigPoller(std::string address, RigPollTiming timing)
    : address_(std::move(address)),
      timing_(timing),
      worker_(
          timing,
          [this](const std::string& command) {
            return SendKeyerCommand(command);
          },
          [this] { return Read(); }) {}

void RigPoller::Key(std::string command) {
  worker_.Queue([&](std::deque<std::string>& commands) {
    if (command == kStopKeying) {
      PutStopFirst(commands);
    } else {
      commands.push_back(std::move(command));
    }
  });
}

bool RigPoller::SendKeyerCommand(const std::string& command) {
  const Deadline deadline = std::chrono::steady_clock::now() + timing_.timeout;
  std::optional<std::string> answer;
  if ((link_.is_open() || link_.Connect(address_, deadline)) &&
      link_.Send(command + "\n", deadline)) {
    answer = link_.ReadLine(deadline);
  }
  worker_.Publish([&](Report& latest) {
    latest.keyer_answer = answer;
    ++latest.keyer_revision;
  });
  // A late answer is never taken for the next command's.
  if (!answer) link_.Close();
  return answer.has_value();
}

bool RigPoller::Read() {
  const std::optional<RigReading> reading = ReadRig(
      link_, address_, std::chrono::steady_clock::now() + timing_.timeout);
  // After a failure the next reading starts on a fresh connection, so a
  // late answer is never taken for the next one's.
  if (!reading) link_.Close();
  worker_.Publish([&](Report& latest) {
    if (latest.revision != 0 && latest.reading == reading) return;
    latest.reading = reading;
    ++latest.revision;
  });
  return reading.has_value();
}

}  // namespace tavro
