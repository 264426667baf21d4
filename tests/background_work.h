// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_BACKGROUND_WORK_H_
#define TAVRO_TESTS_BACKGROUND_WORK_H_

#include <thread>

#include "lifecycle/main_window_state.h"

namespace tavro::testing {

// What the window's poll does until no read of the callbook and no index
// of the log's calls is under way; throws as CallbookReadDone.
inline void TakeBackgroundWork(MainWindowState& state) {
  while (state.form().call_check().callbook().reading() ||
         state.form().call_check().log_calls().building()) {
    if (state.form().call_check().callbook().read_finished()) {
      state.form().call_check().CallbookReadDone();
    } else if (state.form().call_check().log_calls().build_finished()) {
      state.form().call_check().LogCallsIndexDone();
    } else {
      std::this_thread::yield();
    }
  }
}

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_BACKGROUND_WORK_H_
