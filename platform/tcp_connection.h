// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_PLATFORM_TCP_CONNECTION_H_
#define TAVRO_PLATFORM_TCP_CONNECTION_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro {

using Deadline = std::chrono::steady_clock::time_point;

// A TCP connection that never waits past the deadline each call is given,
// so a thread talking to a silent peer can still be stopped. Every failure
// (a host not found, a refused connection, a peer silent or gone) ends in
// false or nothing; the caller closes and connects again.
class TcpConnection {
 public:
  TcpConnection() = default;
  TcpConnection(TcpConnection&& other) noexcept;
  TcpConnection& operator=(TcpConnection&& other) noexcept;
  ~TcpConnection();

  // Connects to "HOST:PORT" (a name or a numeric address, an IPv6 one in
  // brackets), trying the host's addresses in turn. False when the text is
  // no such address, or the name is not looked up, or no connection is
  // made, by the deadline.
  bool Connect(std::string_view address, Deadline deadline);
  bool is_open() const { return socket_ != kNoSocket; }
  void Close();

  // A connection that fails, or that the peer closed, is closed here too.
  // Sends all of `bytes` by the deadline.
  bool Send(std::string_view bytes, Deadline deadline);
  // The next line, without its line end, when it arrives whole by the
  // deadline and is at most kMaxLineBytes long.
  std::optional<std::string> ReadLine(Deadline deadline);
  static constexpr std::size_t kMaxLineBytes = 256;
  // The next `count` bytes, when they all arrive by the deadline.
  std::optional<std::string> Read(std::size_t count, Deadline deadline);

 private:
  friend class TcpListener;
  // The system's socket (a descriptor, or a Windows SOCKET whose invalid
  // value is all ones, as -1 here).
  static constexpr std::intptr_t kNoSocket = -1;
  explicit TcpConnection(std::intptr_t socket) : socket_(socket) {}
  // Adds what the peer sent to `received_`, waiting for it at most until
  // the deadline; false when nothing came or the connection ended.
  bool ReceiveMore(Deadline deadline);

  std::intptr_t socket_ = kNoSocket;
  std::string received_;  // bytes after the last line read
};

// A listening socket on the loopback address, for a peer on the same
// machine (the tests' stand-in for a daemon).
class TcpListener {
 public:
  TcpListener() = default;
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;
  ~TcpListener() { Close(); }

  // Listens on 127.0.0.1 at `port`, or at a port the system picks.
  bool Listen(std::uint16_t port = 0);
  std::uint16_t port() const { return port_; }
  // The next connection made by the deadline, or nothing.
  std::optional<TcpConnection> Accept(Deadline deadline);
  // Stops listening; a connection to the port is then refused.
  void Close();

 private:
  std::intptr_t socket_ = TcpConnection::kNoSocket;
  std::uint16_t port_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_PLATFORM_TCP_CONNECTION_H_
