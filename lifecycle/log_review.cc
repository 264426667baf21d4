// SPDX-License-Identifier: GPL-3.0-or-later
// The log check and the statistics, as the main window's state answers
// them from the log and the settings in force.
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"

namespace tavro {

std::vector<LogFinding> MainWindowState::CheckLog() const {
  LogCheckInput input;
  if (const ContestScore* score = contest_.score()) {
    input.rules = &score->rules();
  }
  input.listener = station_.listener();
  // A listener's codes sent are its correspondents': no rule of its own.
  switch (station_.listener() ? kControlFix
                              : form_.contact().fields.control_type) {
    case kControlSerial:
      input.code_sent = CodeSentRule::kSerial;
      break;
    case kControlStafeta:
      input.code_sent = CodeSentRule::kRelay;
      break;
    default:
      input.code_sent = CodeSentRule::kFixed;
  }
  const StationData& station = station_.data();
  input.header = {station.callsign, station.name, station.category,
                  station.contest};
  if (const Callbook* callbook = form_.call_check().callbook().book()) {
    input.callbook_county = [callbook](std::string_view call) {
      return callbook->CountyOf(call);
    };
  }
  return tavro::CheckLog(log_.rows(), input);
}

bool MainWindowState::SaveCheckedCabrillo(
    const FindingsQuestion& findings_question,
    const FileNameQuestion& save_dialog) {
  const std::vector<LogFinding> findings = CheckLog();
  if (!findings.empty()) {
    switch (findings_question(FindingsSummary(findings))) {
      case FindingsAnswer::kOpenList:
        return true;
      case FindingsAnswer::kCancel:
        form_.RequestFocus(Focus::kCall);
        return false;
      case FindingsAnswer::kSaveAnyway:
        break;
    }
  }
  SaveCabrillo(save_dialog);
  return false;
}

ContestStatistics MainWindowState::Statistics() const {
  return ComputeStatistics(log_.rows(), contest_.score());
}

}  // namespace tavro
