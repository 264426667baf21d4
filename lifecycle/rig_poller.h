// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_RIG_POLLER_H_
#define TAVRO_LIFECYCLE_RIG_POLLER_H_

#include <cstdint>
#include <optional>
#include <string>

#include "lifecycle/polling_thread.h"
#include "logcore/rig_answers.h"
#include "platform/tcp_connection.h"

namespace tavro {

// Asks a rig daemon for the frequency (`f`) and the mode (`m`) on a thread
// of its own, so that a daemon that is slow, silent or gone never holds up
// the window: the window picks up Latest() when it has time. The one
// address it is given is the only one it ever contacts. A failure of any
// kind (no connection, a wrong answer, silence, a dropped connection) reads
// as no link; the connection is then closed and made again later.
class RigPoller {
 public:
  struct Report {
    // Moves on each time the reading changes; 0 until the first reading
    // ended either way.
    std::uint64_t revision = 0;
    std::optional<RigReading> reading;  // nothing: no link
    // Moves on with each keyer command answered or given up on.
    std::uint64_t keyer_revision = 0;
    // The daemon's answer to the last of them ("RPRT 0" when done), or
    // nothing when there was no link or no answer by the deadline.
    std::optional<std::string> keyer_answer;
  };

  // Starts asking at once, and stops with the poller within about
  // `timing.timeout`. `address` is "HOST:PORT".
  explicit RigPoller(std::string address, RigPollTiming timing = {});

  Report Latest() const { return worker_.Latest(); }
  // A command for the rig's keyer, one line of the daemon's protocol
  // without its line end ("b CQ TEST", "\stop_morse", "L KEYSPD 25"):
  // sent on the poller's connection as soon as it is free, ahead of the
  // next reading, so that no key of the operator's ever waits for it. The
  // stop drops the messages still queued and goes first.
  void Key(std::string command);

 private:
  // Sends one keyer command on the link; false when the link failed.
  bool SendKeyerCommand(const std::string& command);
  // One reading, published; false when there was no link.
  bool Read();

  const std::string address_;
  const RigPollTiming timing_;
  TcpConnection link_;                         // the thread's own
  PollingThread<Report, std::string> worker_;  // last, so it starts last
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_RIG_POLLER_H_
