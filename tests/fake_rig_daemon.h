// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_TESTS_FAKE_RIG_DAEMON_H_
#define TAVRO_TESTS_FAKE_RIG_DAEMON_H_

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_connection.h"

namespace tavro::testing {

// A stand-in for the rig daemon on the loopback address, for what the real
// one will not do: answer wrongly, fall silent, drop the connection. It
// serves one connection at a time on a thread of its own.
class FakeRigDaemon {
 public:
  // On a port the system picks, or on `port`; listening() says whether
  // the port was free.
  explicit FakeRigDaemon(std::uint16_t port = 0);
  FakeRigDaemon(const FakeRigDaemon&) = delete;
  FakeRigDaemon& operator=(const FakeRigDaemon&) = delete;
  ~FakeRigDaemon();

  bool listening() const { return listening_; }
  std::string address() const;  // "127.0.0.1:PORT"

  // What follows from the next command on. The answers are sent as they
  // are, line ends included.
  struct Behaviour {
    std::string frequency_answer = "3532000\n";
    std::string mode_answer = "CW\n500\n";
    // To the keyer's commands: send_morse ("b ..."), a level ("L ...")
    // and the long commands ("\\stop_morse").
    std::string keyer_answer = "RPRT 0\n";
    bool silent = false;  // reads the commands, answers nothing
    bool drop = false;    // closes the connection at the next command
  };
  void Set(const Behaviour& behaviour);
  // The rig's state, answered correctly.
  void Tune(const std::string& hertz, const std::string& mode);

  int connections() const { return connections_; }
  int commands() const { return commands_; }
  // Every command other than the two readings, in the order received.
  std::vector<std::string> keyer_commands() const;

 private:
  void Serve();

  TcpListener listener_;
  bool listening_ = false;
  mutable std::mutex mutex_;
  Behaviour behaviour_;
  std::vector<std::string> keyer_commands_;
  std::atomic<int> connections_ = 0;
  std::atomic<int> commands_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_FAKE_RIG_DAEMON_H_
