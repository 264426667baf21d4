// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fake_rig_daemon.h"

#include <chrono>

namespace tavro::testing {
namespace {

// How long the daemon's thread waits at a time before it looks whether it
// must stop.
Deadline Soon() {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
}

}  // namespace

FakeRigDaemon::FakeRigDaemon(std::uint16_t port)
    : listening_(listener_.Listen(port)) {
  // With the port taken there is nothing to serve, and no thread is started.
  if (listening_) thread_ = std::thread([this] { Serve(); });
}

FakeRigDaemon::~FakeRigDaemon() {
  stopping_ = true;
  // Joining a thread that was not started would throw, hence the check.
  if (thread_.joinable()) thread_.join();
}

std::string FakeRigDaemon::address() const {
  return "127.0.0.1:" + std::to_string(listener_.port());
}

void FakeRigDaemon::Set(const Behaviour& behaviour) {
  std::lock_guard lock(mutex_);
  behaviour_ = behaviour;
}

void FakeRigDaemon::Tune(const std::string& hertz, const std::string& mode) {
  // Starts from the defaults, so tuning also ends a silence or a drop set before. Tune("7010000",
  // "CW") answers "7010000\n" and "CW\n500\n".
  Behaviour tuned;
  tuned.frequency_answer = hertz + "\n";
  tuned.mode_answer = mode + "\n500\n";
  Set(tuned);
}

std::vector<std::string> FakeRigDaemon::keyer_commands() const {
  std::lock_guard lock(mutex_);
  return keyer_commands_;
}

void FakeRigDaemon::Serve() {
  while (!stopping_) {
    std::optional<TcpConnection> client = listener_.Accept(Soon());
    if (!client) continue;
    ++connections_;
    while (!stopping_ && client->is_open()) {
      const std::optional<std::string> command = client->ReadLine(Soon());
      // Nothing within the wait may mean a quiet client or a closed connection; the loop's
      // condition tells them apart.
      if (!command) continue;
      ++commands_;
      const bool reading = *command == "f" || *command == "m";
      Behaviour behaviour;
      {
        std::lock_guard lock(mutex_);
        behaviour = behaviour_;
        if (!reading) keyer_commands_.push_back(*command);
      }
      // The command is already counted and noted by now, so a test can see what arrived before the
      // connection was dropped.
      if (behaviour.drop) break;
      if (behaviour.silent) continue;
      const bool keyer = command->starts_with("b ") ||
                         command->starts_with("L ") ||
                         command->starts_with("\\");
      // The last choice is a plain literal, so the whole expression makes a new string, which the
      // reference keeps alive until the answer is sent.
      const std::string& answer = *command == "f"   ? behaviour.frequency_answer
                                  : *command == "m" ? behaviour.mode_answer
                                  : keyer           ? behaviour.keyer_answer
                                                    : "RPRT -1\n";
      client->Send(answer, Soon());
    }
  }
}

}  // namespace tavro::testing
