// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_PLATFORM_SOCKET_SYSTEM_H_
#define TAVRO_PLATFORM_SOCKET_SYSTEM_H_

// The system's sockets as the platform's connections share them: one side
// per system, for the TCP and UDP files of this folder only.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tavro::socket_system {

using Deadline = std::chrono::steady_clock::time_point;

#ifdef _WIN32
using RawSocket = SOCKET;

inline RawSocket Raw(std::intptr_t socket) {
  return static_cast<RawSocket>(socket);
}

inline bool StartSockets() {
  // Once for the program; the system frees the sockets at exit.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

inline void CloseSocket(RawSocket socket) { closesocket(socket); }

inline bool MakeNonBlocking(RawSocket socket) {
  u_long on = 1;
  return ioctlsocket(socket, FIONBIO, &on) == 0;
}

// The last call would have had to wait (a connect then goes on by itself).
inline bool WouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }
inline bool Interrupted() { return false; }
constexpr int kSendFlags = 0;
#else
using RawSocket = int;

inline RawSocket Raw(std::intptr_t socket) {
  return static_cast<RawSocket>(socket);
}
inline bool StartSockets() { return true; }
inline void CloseSocket(RawSocket socket) { close(socket); }

inline bool MakeNonBlocking(RawSocket socket) {
  const int flags = fcntl(socket, F_GETFL);
  return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

inline bool WouldBlock() {
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINPROGRESS;
}
inline bool Interrupted() { return errno == EINTR; }
// A peer that has gone answers a send with an error, not with SIGPIPE.
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif
#endif

enum class Direction { kRead, kWrite };

// Whether the socket is ready by the deadline; a connect that failed counts
// as ready, its error is read afterwards.
inline bool WaitReady(RawSocket socket, Direction direction,
                      Deadline deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const int milliseconds = static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 60'000));
#ifdef _WIN32
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    timeval timeout{milliseconds / 1000, (milliseconds % 1000) * 1000};
    const int count = select(
        0, direction == Direction::kRead ? &ready : nullptr,
        direction == Direction::kWrite ? &ready : nullptr, &failed, &timeout);
#else
    pollfd wait{
        socket,
        static_cast<short>(direction == Direction::kRead ? POLLIN : POLLOUT),
        0};
    const int count = poll(&wait, 1, milliseconds);
#endif
    if (count > 0) return true;
    if (count == 0 || !Interrupted()) return false;
  }
}

struct HostAndPort {
  std::string host;
  std::string port;
};

// "HOST:PORT" split at its last colon, with the brackets of an IPv6 host
// taken off; nothing when either part is missing or the port is no number
// from 1 to 65535.
inline std::optional<HostAndPort> SplitAddress(std::string_view address) {
  const size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = address.substr(0, colon);
  const std::string_view port = address.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  if (host.empty() || port.empty() || port.size() > 5) return std::nullopt;
  long number = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 65535) return std::nullopt;
  return HostAndPort{std::string(host), std::string(port)};
}

struct LoopbackSocket {
  RawSocket socket;
  std::uint16_t port;  // the one taken
};

// A non-blocking socket of `type` (SOCK_STREAM or SOCK_DGRAM) bound on
// 127.0.0.1 at `port`, or at a port the system picks; nothing, and no
// socket left open, when any step fails.
inline std::optional<LoopbackSocket> OpenLoopback(int type,
                                                  std::uint16_t port) {
  if (!StartSockets()) return std::nullopt;
  const RawSocket socket =
      ::socket(AF_INET, type, type == SOCK_STREAM ? IPPROTO_TCP : IPPROTO_UDP);
  if (Raw(-1) == socket) return std::nullopt;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t size = sizeof(address);
  if (bind(socket, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
      !MakeNonBlocking(socket) ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    CloseSocket(socket);
    return std::nullopt;
  }
  return LoopbackSocket{socket, ntohs(address.sin_port)};
}

// The addresses of a host, freed with the last owner.
using Addresses = std::shared_ptr<addrinfo>;

// The system's look-up of `parts` for sockets of `type` (SOCK_STREAM or
// SOCK_DGRAM), with AI_NUMERICSERV and `flags`; nothing when it fails.
inline Addresses LookUp(const HostAndPort& parts, int type, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = type;
  hints.ai_protocol = type == SOCK_STREAM ? IPPROTO_TCP : IPPROTO_UDP;
  hints.ai_flags = AI_NUMERICSERV | flags;
  addrinfo* found = nullptr;
  if (getaddrinfo(parts.host.c_str(), parts.port.c_str(), &hints, &found) !=
      0) {
    return nullptr;
  }
  return Addresses(found, freeaddrinfo);
}

}  // namespace tavro::socket_system

#endif  // TAVRO_PLATFORM_SOCKET_SYSTEM_H_
