// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/datagram_listener.h"

#include <chrono>
#include <utility>

namespace tavro {

DatagramListener::DatagramListener(std::uint16_t port)
    : listening_(receiver_.Listen(port)) {
  if (listening_) thread_ = std::thread([this] { Run(); });
}

DatagramListener::~DatagramListener() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

DatagramListener::Received DatagramListener::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(waiting_, {});
}

void DatagramListener::Run() {
  while (!stopping_) {
    // A short wait at a time, so that the thread sees it must stop.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    std::optional<std::string> datagram = receiver_.Receive(deadline);
    if (!datagram) {
      // A socket that fails at once would otherwise keep a core busy.
      std::this_thread::sleep_until(deadline);
      continue;
    }
    std::lock_guard lock(mutex_);
    if (waiting_.datagrams.size() < kMaxWaiting) {
      waiting_.datagrams.push_back(std::move(*datagram));
    } else {
      ++waiting_.dropped;
    }
  }
}

}  // namespace tavro
