// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/rig_poller.h"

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
      thread_([this] { Run(); }) {}

RigPoller::~RigPoller() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

RigPoller::Report RigPoller::Latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void RigPoller::Key(std::string command) {
  {
    std::lock_guard lock(mutex_);
    if (command == kStopKeying) {
      PutStopFirst(keyer_commands_);
    } else {
      keyer_commands_.push_back(std::move(command));
    }
  }
  wake_.notify_all();
}

bool RigPoller::SendKeyerCommands(TcpConnection& link) {
  for (;;) {
    std::string command;
    {
      std::lock_guard lock(mutex_);
      if (keyer_commands_.empty()) return true;
      command = std::move(keyer_commands_.front());
      keyer_commands_.pop_front();
    }
    const Deadline deadline =
        std::chrono::steady_clock::now() + timing_.timeout;
    std::optional<std::string> answer;
    if ((link.is_open() || link.Connect(address_, deadline)) &&
        link.Send(command + "\n", deadline)) {
      answer = link.ReadLine(deadline);
    }
    {
      std::lock_guard lock(mutex_);
      latest_.keyer_answer = answer;
      ++latest_.keyer_revision;
    }
    if (!answer) return false;
  }
}

void RigPoller::Run() {
  TcpConnection link;
  for (;;) {
    // A late answer is never taken for the next command's.
    if (!SendKeyerCommands(link)) link.Close();
    const std::optional<RigReading> reading = ReadRig(
        link, address_, std::chrono::steady_clock::now() + timing_.timeout);
    // After a failure the next reading starts on a fresh connection, so a
    // late answer is never taken for the next one's.
    if (!reading) link.Close();
    Publish(reading);
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(
            lock, reading ? timing_.interval : timing_.retry,
            [this] { return stopping_ || !keyer_commands_.empty(); }) &&
        stopping_) {
      return;
    }
  }
}

void RigPoller::Publish(const std::optional<RigReading>& reading) {
  std::lock_guard lock(mutex_);
  if (latest_.revision != 0 && latest_.reading == reading) return;
  latest_.reading = reading;
  ++latest_.revision;
}

}  // namespace tavro
