// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_PLATFORM_UDP_SOCKET_H_
#define TAVRO_PLATFORM_UDP_SOCKET_H_

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// Datagrams to one address, never waiting: a datagram that cannot go at
// once is dropped, as the network may drop any.
class UdpSender {
 public:
  UdpSender() = default;
  UdpSender(const UdpSender&) = delete;
  UdpSender& operator=(const UdpSender&) = delete;
  ~UdpSender();

  // "HOST:PORT" with a numeric host (an IPv6 one in brackets), so that no
  // name is ever looked up. False when the text is no such address or no
  // socket is to be had.
  bool Open(std::string_view address);
  bool is_open() const { return socket_ != kNoSocket; }
  // The system's reason when the datagram could not go, nothing when sent.
  std::optional<std::string> Send(std::string_view datagram);

 private:
  static constexpr std::intptr_t kNoSocket = -1;
  std::intptr_t socket_ = kNoSocket;
};

// Datagrams received on the loopback address: from a program on the same
// machine, or the tests' own.
class UdpReceiver {
 public:
  UdpReceiver() = default;
  UdpReceiver(const UdpReceiver&) = delete;
  UdpReceiver& operator=(const UdpReceiver&) = delete;
  ~UdpReceiver();

  // On 127.0.0.1 at `port`, or at a port the system picks. False when the
  // port is taken or no socket is to be had.
  bool Listen(std::uint16_t port = 0);
  std::uint16_t port() const { return port_; }
  // The next datagram that arrives by the deadline.
  std::optional<std::string> Receive(
      std::chrono::steady_clock::time_point deadline);

 private:
  std::intptr_t socket_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_PLATFORM_UDP_SOCKET_H_
