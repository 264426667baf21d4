// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_STATE_FIXTURE_H_
#define TAVRO_TESTS_STATE_FIXTURE_H_

#include <memory>
#include <string>

#include "lifecycle/main_window_state.h"
#include "logcore/duplicate_index.h"
#include "tests/background_work.h"
#include "tests/test_folder.h"

namespace tavro::testing {

inline Clock FixedClock(UtcTime time) {
  return [time] { return time; };
}

inline constexpr UtcTime kStartTime{2024, 3, 9, 14, 5, 0};

// The settings of a station on 3500 kHz, ready to log.
inline constexpr const char* kStationSettings =
    "[Setari]\r\nIndicativ=YO8ABC\r\nJud=NT\r\nFrecventa=3500\r\n";

// A contact whole enough to be logged at once: on 3500 kHz, with `call`
// and an exchange received.
inline void TypeWholeContact(MainWindowState& state, const std::string& call) {
  state.form().contact().fields.frequency = "3500";
  state.form().contact().fields.call = call;
  state.form().contact().fields.code_received = "001";
  state.form().contact().fields.county_received = "AB";
}

// The contact on screen logged as the operator logs what could be copied:
// Enter again after being told part of the exchange is missing.
inline void LogAsItIs(MainWindowState& state) {
  const std::size_t rows = state.book().log().rows().size();
  state.LogQso();
  if (state.book().log().rows().size() == rows &&
      state.form().prompt().message())
    state.LogQso();
}

// The duplicate keys of a log, in an index of the test's own that the log
// tells of every change as it tells the program's.
class LogDuplicates {
 public:
  explicit LogDuplicates(ContactLog& log) : log_(log) { log_.Register(index_); }
  ~LogDuplicates() { log_.Unregister(index_); }
  LogDuplicates(const LogDuplicates&) = delete;
  LogDuplicates& operator=(const LogDuplicates&) = delete;

  const DuplicateIndex& index() const { return index_; }

 private:
  ContactLog& log_;
  DuplicateIndex index_;
};

// "Salvare Cabrillo" with whatever the log check finds answered by saving
// anyway: the file the save dialog names is written.
inline void SaveCabrillo(MainWindowState& state,
                         const FileNameQuestion& save_dialog) {
  state.log_commands().SaveCheckedCabrillo(
      [](const std::string&) { return FindingsAnswer::kSaveAnyway; },
      save_dialog);
}

// A program "installed" as <folder>/tavro, started on a fixed clock, with
// what its workers make (the callbook's read, a large log's call index)
// not yet taken.
inline std::unique_ptr<MainWindowState> StartProgramLeavingWorkers(
    const TestFolder& folder, UtcTime time = kStartTime) {
  auto state =
      std::make_unique<MainWindowState>(folder / "tavro", FixedClock(time));
  const auto failures = state->StartUp();
  for (const auto& failure : failures) ADD_FAILURE() << failure;
  state->form().prompt().RequestFocus(Focus::kCall);
  return state;
}

// The same, with the workers' results taken as the window's poll takes
// them.
inline std::unique_ptr<MainWindowState> StartProgram(
    const TestFolder& folder, UtcTime time = kStartTime) {
  auto state = StartProgramLeavingWorkers(folder, time);
  TakeBackgroundWork(*state);
  return state;
}

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_STATE_FIXTURE_H_
