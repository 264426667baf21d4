// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_DATAGRAM_LISTENER_H_
#define TAVRO_LIFECYCLE_DATAGRAM_LISTENER_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/udp_socket.h"

namespace tavro {

// Takes the datagrams another program on this machine sends to a port of
// the loopback address, on a thread of its own, so that the window never
// waits for one: it takes what came when it has time.
class DatagramListener {
 public:
  // Listens at once; listening() says whether the port was to be had.
  explicit DatagramListener(std::uint16_t port);
  DatagramListener(const DatagramListener&) = delete;
  DatagramListener& operator=(const DatagramListener&) = delete;
  // Stops the thread, within a tenth of a second or so.
  ~DatagramListener();

  bool listening() const { return listening_; }
  struct Received {
    std::vector<std::string> datagrams;
    // Datagrams that came while kMaxWaiting were already waiting, and were
    // dropped.
    std::size_t dropped = 0;
  };
  Received Take();
  static constexpr std::size_t kMaxWaiting = 256;

 private:
  void Run();

  UdpReceiver receiver_;
  bool listening_ = false;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  Received waiting_;
  std::thread thread_;  // last, so it starts with the rest made
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_DATAGRAM_LISTENER_H_
