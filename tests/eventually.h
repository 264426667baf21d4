// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_TESTS_EVENTUALLY_H_
#define TAVRO_TESTS_EVENTUALLY_H_

#include <chrono>
#include <functional>
#include <thread>

namespace tavro::testing {

// Waits for what a thread of the program or of a fake peer makes, for at
// most 20 seconds: the tests look at state, never at how long it took.
inline bool Eventually(const std::function<bool()>& condition) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_EVENTUALLY_H_
