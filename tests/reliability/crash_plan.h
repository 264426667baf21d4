// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_RELIABILITY_CRASH_PLAN_H_
#define TAVRO_TESTS_RELIABILITY_CRASH_PLAN_H_

#include <string>

#include "platform/clock.h"

namespace tavro::testing {

// What the crash child types for one contact. The crash test computes the
// same plan, so it knows which contact a kill interrupted.
struct PlannedContact {
  std::string call;
  std::string hour;
  // Typed into the Code received field: "<run/contact>", so the contact's
  // line can be told from every other line.
  std::string token;
};

inline PlannedContact PlanContact(int run, int contact) {
  // Few calls and two hours, so calls come back under the same key and the
  // duplicate index must hold each key once.
  static constexpr const char* kCalls[] = {"YO2ABC", "YO3DEF", "YO4GHI",
                                           "YO5JKL", "YO6MNO", "YO7PQR",
                                           "YO8STU", "YO9VWX", "LZ1YZA"};
  constexpr int kCallCount = sizeof kCalls / sizeof kCalls[0];
  return {kCalls[(run * 5 + contact) % kCallCount],
          (run + contact / kCallCount) % 2 == 0 ? "14" : "15",
          "<" + std::to_string(run) + "/" + std::to_string(contact) + ">"};
}

// The clock of every copy, so a restart computes the same lines.
inline constexpr UtcTime kCrashClock{2024, 3, 9, 14, 5, 0};

// The exit status of a copy refused because another holds the folder.
inline constexpr int kExitAlreadyRunning = 3;

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_RELIABILITY_CRASH_PLAN_H_
