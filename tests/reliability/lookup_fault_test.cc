// SPDX-License-Identifier: GPL-3.0-or-later
// A rig daemon's host name whose look-up hangs, as a resolver does that
// waits for a network that is not there. Made by standing in for the C
// library's look-up, which here never contacts anything for that name, in
// a binary of its own.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "lifecycle/rig_poller.h"

namespace {

constexpr std::string_view kHangingName = "rig.hangs.invalid";
std::mutex mutex;
std::condition_variable released_changed;
bool released = false;
std::atomic<int> hanging = 0;

void Release() {
  std::lock_guard lock(mutex);
  released = true;
  released_changed.notify_all();
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service,
                           const addrinfo* hints, addrinfo** result) {
  if (node && node == kHangingName) {
    // Not a numeric address: said at once, as the system does.
    if (hints && (hints->ai_flags & AI_NUMERICHOST)) return EAI_NONAME;
    ++hanging;
    std::unique_lock lock(mutex);
    released_changed.wait(lock, [] { return released; });
    return EAI_AGAIN;
  }
  using LookUp = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static const auto real =
      reinterpret_cast<LookUp>(::dlsym(RTLD_NEXT, "getaddrinfo"));
  return real(node, service, hints, result);
}

namespace tavro {
namespace {

using namespace std::chrono_literals;

// The hanging look-up reads as no link within the poller's deadline, so the
// status bar says so, and the poller stops without waiting for it: the
// program can end while the look-up still hangs.
TEST(HangingLookupTest, ReadsAsNoLinkAndHoldsNothingUp) {
  {
    RigPoller poller(std::string(kHangingName) + ":4532",
                     RigPollTiming{200ms, 300ms, 200ms});
    while (poller.Latest().revision == 0) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(poller.Latest().reading);
    EXPECT_GE(hanging.load(), 1);
  }
  {
    std::lock_guard lock(mutex);
    EXPECT_FALSE(released);  // the poller ended with the look-up hanging
  }
  Release();
}

}  // namespace
}  // namespace tavro
