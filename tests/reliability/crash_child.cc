// SPDX-License-Identifier: GPL-3.0-or-later
// The program's state on a folder, logging contacts until it is killed,
// some of them after a hand edit. It
// writes "started" once start-up is done and "logged <row>" each time the
// logging of a contact has returned, so the crash test knows what must
// survive a kill.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "lifecycle/main_window_state.h"
#include "tests/reliability/crash_plan.h"

namespace {

void Report(const std::string& message) {
  std::string bytes = message + "\n";
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    // The crash test has gone away: nobody is left to check the files.
    if (n < 0) std::exit(1);
    rest.remove_prefix(size_t(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  using tavro::testing::PlanContact;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER/ RUN\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const int run = std::atoi(argv[2]);
  try {
    tavro::MainWindowState state(folder + "tavro",
                                 [] { return tavro::testing::kCrashClock; });
    for (const auto& failure : state.StartUp()) {
      std::fprintf(stderr, "start-up failed: %s\n", failure.c_str());
      return 1;
    }
    state.form().prompt().RequestFocus(tavro::Focus::kCall);
    Report("started");
    for (int contact = 1;; ++contact) {
      const auto plan = PlanContact(run, contact);
      // Every third contact follows a hand edit that leaves the first row
      // as it was: its save appends to the file as written and has the
      // whole log written on a worker, which a kill may interrupt.
      if (contact % 3 == 0 && !state.book().log().rows().empty()) {
        state.book().log().ReplaceRange(
            0, 1, {std::string(state.book().log().rows()[0])});
      }
      auto& fields = state.form().contact().fields;
      fields.hour = plan.hour;
      fields.call = plan.call;
      // The window's poll takes a finished read of the callbook.
      if (state.form().call_check().callbook().read_finished())
        state.form().call_check().CallbookReadDone();
      state.form().call_check().CallEdited();
      state.form().call_check().CallKeyReleased();
      fields.code_received = plan.token;
      fields.county_received = "NT";
      // Enter in County received logs it.
      state.LoggingKey(tavro::EntryField::kCountyReceived, '\r');
      Report("logged " + std::string(state.book().log().rows().back()));
    }
  } catch (const tavro::AlreadyRunningError&) {
    return tavro::testing::kExitAlreadyRunning;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "run %d stopped: %s\n", run, error.what());
    return 1;
  }
}
