// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/udp_socket.h"

#include <cstring>

#include "platform/socket_system.h"

namespace tavro {

using namespace socket_system;

UdpSender::~UdpSender() {
  if (is_open()) CloseSocket(Raw(socket_));
}

bool UdpSender::Open(std::string_view address) {
  const std::optional<HostAndPort> parts = SplitAddress(address);
  if (!parts || !StartSockets()) return false;
  // Only a numeric host is accepted: a name fails here instead of waiting on a look-up, which is
  // why Open needs no deadline.
  const Addresses addresses = LookUp(*parts, SOCK_DGRAM, AI_NUMERICHOST);
  if (!addresses) return false;
  const addrinfo* found = addresses.get();
  const RawSocket socket =
      ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  // Connected, so every datagram goes to this address and no other.
  const bool opened =
      Raw(kNoSocket) != socket && MakeNonBlocking(socket) &&
      connect(socket, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0;
  if (!opened) {
    if (Raw(kNoSocket) != socket) CloseSocket(socket);
    return false;
  }
  socket_ = static_cast<std::intptr_t>(socket);
  return true;
}

// Returns nothing on success and the reason as text on failure. It never waits: a datagram the
// system cannot take at once is reported as an error, not tried again.
std::optional<std::string> UdpSender::Send(std::string_view datagram) {
  if (!is_open()) return "no socket";
  const auto sent = send(Raw(socket_), datagram.data(),
                         static_cast<int>(datagram.size()), kSendFlags);
  // An empty datagram is a success as well, with 0 bytes sent of 0.
  if (sent >= 0 && std::size_t(sent) == datagram.size()) return std::nullopt;
#ifdef _WIN32
  return "WSA error " + std::to_string(WSAGetLastError());
#else
  return std::string(std::strerror(errno));
#endif
}

UdpReceiver::~UdpReceiver() {
  if (socket_ != -1) CloseSocket(Raw(socket_));
}

bool UdpReceiver::Listen(std::uint16_t port) {
  const std::optional<LoopbackSocket> opened = OpenLoopback(SOCK_DGRAM, port);
  if (!opened) return false;
  socket_ = static_cast<std::intptr_t>(opened->socket);
  // The port really bound, which differs from `port` when that was 0.
  port_ = opened->port;
  return true;
}

std::optional<std::string> UdpReceiver::Receive(
    std::chrono::steady_clock::time_point deadline) {
  if (socket_ == -1) return std::nullopt;
  for (;;) {
    // Larger than any UDP payload, whose length field has 16 bits, so no datagram is cut short.
    char buffer[65536];
    const auto count = recv(Raw(socket_), buffer, sizeof(buffer), 0);
    // Each call gives one whole datagram; an empty one gives an empty string, not nothing.
    if (count >= 0) return std::string(buffer, static_cast<size_t>(count));
    if (!WouldBlock() && !Interrupted()) return std::nullopt;
    // recv is tried before any wait, so a datagram already here is returned even when the deadline
    // has passed.
    if (!WaitReady(Raw(socket_), Direction::kRead, deadline)) {
      return std::nullopt;
    }
  }
}

}  // namespace tavro
