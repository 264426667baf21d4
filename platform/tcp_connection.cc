// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tcp_connection.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/socket_system.h"

namespace tavro {
namespace {

using namespace socket_system;

// Reads the result of a connect that went on in the background: SO_ERROR is 0 when it succeeded.
// Not being able to read it counts as failed too.
bool ConnectFailed(RawSocket socket) {
  int error = 0;
  socklen_t size = sizeof(error);
  return getsockopt(socket, SOL_SOCKET, SO_ERROR,
                    reinterpret_cast<char*>(&error), &size) != 0 ||
         error != 0;
}

}  // namespace

// The other object is left with kNoSocket, so its destructor does not close the socket that now
// belongs here.
TcpConnection::TcpConnection(TcpConnection&& other) noexcept
    : socket_(std::exchange(other.socket_, kNoSocket)),
      received_(std::move(other.received_)) {}

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
  // Moving onto itself must skip Close, which would end the very connection being kept.
  if (this != &other) {
    Close();
    socket_ = std::exchange(other.socket_, kNoSocket);
    received_ = std::move(other.received_);
  }
  return *this;
}

TcpConnection::~TcpConnection() { Close(); }

// Can be called again on a closed connection. Unread bytes go with the socket, so a later Connect
// never hands out what an earlier peer sent.
void TcpConnection::Close() {
  if (is_open()) CloseSocket(Raw(socket_));
  socket_ = kNoSocket;
  received_.clear();
}

namespace {

// A numeric address at once; a name through the system's look-up, which may
// hang for many seconds, on a thread of its own that is left to finish by
// itself when the deadline passes first.
Addresses LookUpBy(const HostAndPort& parts, Deadline deadline) {
  // AI_NUMERICHOST keeps the system from asking a name server, so this try is made on the calling
  // thread.
  if (Addresses numeric = LookUp(parts, SOCK_STREAM, AI_NUMERICHOST))
    return numeric;
  struct Answer {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    Addresses addresses;
  };
  // Shared by this call and the thread: a look-up that ends after the deadline still has a mutex
  // and a place to write to, and the last owner frees it.
  auto answer = std::make_shared<Answer>();
  try {
    std::thread([answer, parts] {
      Addresses found = LookUp(parts, SOCK_STREAM, 0);
      std::lock_guard lock(answer->mutex);
      answer->addresses = std::move(found);
      answer->finished = true;
      answer->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return nullptr;  // no thread: no name looked up this time
  }
  std::unique_lock lock(answer->mutex);
  // The condition also covers an answer that came before the wait began, and wake-ups without one.
  // After a timeout the addresses are still null, which Connect takes as a failure.
  answer->done.wait_until(lock, deadline, [&] { return answer->finished; });
  return answer->addresses;
}

}  // namespace

bool TcpConnection::Connect(std::string_view address, Deadline deadline) {
  Close();
  const std::optional<HostAndPort> parts = SplitAddress(address);
  if (!parts || !StartSockets()) return false;
  const Addresses addresses = LookUpBy(*parts, deadline);
  if (!addresses) return false;
  addrinfo* found = addresses.get();
  // Setting `socket_` ends the loop at the first address that connects. All addresses share one
  // deadline.
  for (const addrinfo* at = found; at && !is_open(); at = at->ai_next) {
    const RawSocket socket =
        ::socket(at->ai_family, at->ai_socktype, at->ai_protocol);
    if (Raw(kNoSocket) == socket) continue;
    // Non-blocking comes first, or connect itself could wait past the deadline. A connect still
    // under way shows its end by the socket becoming writable, whether it succeeded or not, so
    // ConnectFailed has to tell the two apart.
    const bool connected =
        MakeNonBlocking(socket) &&
        (connect(socket, at->ai_addr, static_cast<int>(at->ai_addrlen)) == 0 ||
         (WouldBlock() && WaitReady(socket, Direction::kWrite, deadline) &&
          !ConnectFailed(socket)));
    if (connected) {
      socket_ = static_cast<std::intptr_t>(socket);
    } else {
      CloseSocket(socket);
    }
  }
  return is_open();
}

// The system may take only part of the bytes at a time; the loop goes on with the rest. With
// nothing to send, the result just says whether the connection is open.
bool TcpConnection::Send(std::string_view bytes, Deadline deadline) {
  while (is_open() && !bytes.empty()) {
    const auto sent = send(Raw(socket_), bytes.data(),
                           static_cast<int>(bytes.size()), kSendFlags);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent < 0 && (WouldBlock() || Interrupted())) {
      // The connection stays open at a timeout, though part of the bytes may already have gone
      // out; sending them all again on it would repeat that part.
      if (!WaitReady(Raw(socket_), Direction::kWrite, deadline)) return false;
    } else {
      Close();
      return false;
    }
  }
  return is_open();
}

std::optional<std::string> TcpConnection::ReadLine(Deadline deadline) {
  while (is_open()) {
    // Bytes after the line end stay for the next call: "OK\r\nNE" gives "OK" and keeps "NE".
    if (const size_t end = received_.find('\n'); end != std::string::npos) {
      std::string line = received_.substr(0, end);
      received_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > kMaxLineBytes) return std::nullopt;
      return line;
    }
    // Keeps a peer that never ends its line from filling memory: bytes are added only while at
    // most 256 are held.
    if (received_.size() > kMaxLineBytes) return std::nullopt;
    if (!ReceiveMore(deadline)) return std::nullopt;
  }
  return std::nullopt;
}

// Draws on the same buffer as ReadLine, so bytes that arrived behind a line come first. When the
// deadline passes, what has arrived so far stays for the next call.
std::optional<std::string> TcpConnection::Read(std::size_t count,
                                               Deadline deadline) {
  while (is_open()) {
    if (received_.size() >= count) {
      std::string bytes = received_.substr(0, count);
      received_.erase(0, count);
      return bytes;
    }
    if (!ReceiveMore(deadline)) return std::nullopt;
  }
  return std::nullopt;
}

bool TcpConnection::ReceiveMore(Deadline deadline) {
  char buffer[512];
  const auto count = recv(Raw(socket_), buffer, sizeof(buffer), 0);
  if (count > 0) {
    received_.append(buffer, static_cast<size_t>(count));
    return true;
  }
  if (count < 0 && (WouldBlock() || Interrupted())) {
    // True here means only that it is worth trying again, with nothing added yet; the callers loop
    // and come back to recv.
    return WaitReady(Raw(socket_), Direction::kRead, deadline);
  }
  Close();  // closed by the peer, or failed
  return false;
}

bool TcpListener::Listen(std::uint16_t port) {
  Close();
  const std::optional<LoopbackSocket> opened = OpenLoopback(SOCK_STREAM, port);
  if (!opened) return false;
  // Stored before listen is tried, so that Close can free it on failure.
  socket_ = static_cast<std::intptr_t>(opened->socket);
  if (listen(opened->socket, 8) != 0) {
    Close();
    return false;
  }
  port_ = opened->port;
  return true;
}

std::optional<TcpConnection> TcpListener::Accept(Deadline deadline) {
  if (socket_ == TcpConnection::kNoSocket ||
      !WaitReady(Raw(socket_), Direction::kRead, deadline)) {
    return std::nullopt;
  }
  const RawSocket accepted = accept(Raw(socket_), nullptr, nullptr);
  if (Raw(TcpConnection::kNoSocket) == accepted) return std::nullopt;
  // TcpConnection counts on a non-blocking socket for its deadlines, and an accepted one does not
  // take this over from the listener on every system.
  if (!MakeNonBlocking(accepted)) {
    CloseSocket(accepted);
    return std::nullopt;
  }
  return TcpConnection(static_cast<std::intptr_t>(accepted));
}

void TcpListener::Close() {
  if (socket_ != TcpConnection::kNoSocket) CloseSocket(Raw(socket_));
  socket_ = TcpConnection::kNoSocket;
  port_ = 0;
}

}  // namespace tavro
