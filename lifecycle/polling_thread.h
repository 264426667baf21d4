// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_POLLING_THREAD_H_
#define TAVRO_LIFECYCLE_POLLING_THREAD_H_

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace tavro {

struct RigPollTiming {
  std::chrono::milliseconds interval{500};  // between readings
  std::chrono::milliseconds retry{3000};    // after a failure
  // For one whole reading, connecting included; also about the longest
  // the poller's destructor waits.
  std::chrono::milliseconds timeout{1000};
};

// The thread that talks to another program for the window: it serves the
// requests queued, takes a reading, and rests until the next one is due or
// a request comes. What it finds is published in a Report the window takes
// when it has time, so a program that is slow or gone never holds it up.
template <typename Report, typename Request>
class PollingThread {
 public:
  // Serves one request; false when the link failed, so that the rest wait
  // until after the next reading.
  using Serve = std::function<bool(const Request&)>;
  // Takes a reading and publishes it; false when there was no link, so
  // that the next one waits `retry` rather than `interval`.
  using Read = std::function<bool()>;

  // Starts at once; `serve` and `read` run on the thread only.
  PollingThread(RigPollTiming timing, Serve serve, Read read)
      : timing_(timing),
        serve_(std::move(serve)),
        read_(std::move(read)),
        thread_([this] { Run(); }) {}
  PollingThread(const PollingThread&) = delete;
  PollingThread& operator=(const PollingThread&) = delete;
  // Wakes the thread and waits for it, within about `timing.timeout`.
  ~PollingThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  Report Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
  }
  // `change` edits the queue of requests under the lock; the thread then
  // wakes to serve them.
  template <typename Change>
  void Queue(Change change) {
    {
      std::lock_guard lock(mutex_);
      change(requests_);
    }
    wake_.notify_all();
  }
  // `change` edits the report under the lock.
  template <typename Change>
  void Publish(Change change) {
    std::lock_guard lock(mutex_);
    change(latest_);
  }

 private:
  void Run() {
    for (;;) {
      for (;;) {
        std::optional<Request> request;
        {
          std::lock_guard lock(mutex_);
          // Requests left when the window closes are dropped, so that it
          // never waits a deadline for each.
          if (stopping_) return;
          if (requests_.empty()) break;
          request = std::move(requests_.front());
          requests_.pop_front();
        }
        if (!serve_(*request)) break;
      }
      const bool linked = read_();
      std::unique_lock lock(mutex_);
      if (wake_.wait_for(lock, linked ? timing_.interval : timing_.retry,
                         [this] { return stopping_ || !requests_.empty(); }) &&
          stopping_) {
        return;
      }
    }
  }

  const RigPollTiming timing_;
  const Serve serve_;
  const Read read_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<Request> requests_;
  Report latest_;
  std::thread thread_;  // last, so it starts with the rest made
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_POLLING_THREAD_H_
