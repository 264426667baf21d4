// SPDX-License-Identifier: GPL-3.0-or-later
// The log check and the statistics, answered from the log and the settings
// in force, and the check before a Cabrillo save.
#include <string>
#include <vector>

#include "lifecycle/log_commands.h"

namespace tavro {

std::vector<LogFinding> LogCommands::CheckLog() const {
  LogCheckInput input;
  if (const ContestScore* score = parts_.contest.score()) {
    input.rules = &score->rules();
  }
  const Station& station = parts_.station;
  input.listener = station.listener();
  // A listener's codes sent are its correspondents': no rule of its own.
  switch (station.listener() ? kControlFix
                             : parts_.form.contact().fields.control_type) {
    case kControlSerial:
      input.code_sent = CodeSentRule::kSerial;
      break;
    case kControlStafeta:
      input.code_sent = CodeSentRule::kRelay;
      break;
    default:
      input.code_sent = CodeSentRule::kFixed;
  }
  const StationData& data = station.data();
  input.header = {data.callsign, data.name, data.category, data.contest};
  if (const Callbook* callbook = parts_.form.call_check().callbook().book()) {
    input.callbook_county = [callbook](std::string_view call) {
      return callbook->CountyOf(call);
    };
  }
  return tavro::CheckLog(parts_.log.rows(), input);
}

bool LogCommands::SaveCheckedCabrillo(const FindingsQuestion& findings_question,
                                      const FileNameQuestion& save_dialog) {
  const std::vector<LogFinding> findings = CheckLog();
  if (!findings.empty()) {
    switch (findings_question(FindingsSummary(findings))) {
      case FindingsAnswer::kOpenList:
        return true;
      case FindingsAnswer::kCancel:
        parts_.form.prompt().RequestFocus(Focus::kCall);
        return false;
      case FindingsAnswer::kSaveAnyway:
        break;
    }
  }
  SaveCabrillo(save_dialog);
  return false;
}

ContestStatistics LogCommands::Statistics() const {
  return ComputeStatistics(parts_.log.rows(), parts_.contest.score());
}

}  // namespace tavro
