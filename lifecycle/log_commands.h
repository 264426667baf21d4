// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_LOG_COMMANDS_H_
#define TAVRO_LIFECYCLE_LOG_COMMANDS_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/contest_choice.h"
#include "lifecycle/entry_form.h"
#include "lifecycle/log_files.h"
#include "lifecycle/station.h"
#include "logcore/contact_log.h"
#include "logcore/contest_statistics.h"
#include "logcore/log_check.h"
#include "platform/clock.h"

namespace tavro {

// The answer of a save or open dialog: a file name, or nothing on cancel.
using FileNameQuestion = std::function<std::optional<std::string>()>;

// What the operator answers when the log check found something before a
// save: the findings' summary is the question.
enum class FindingsAnswer { kOpenList, kSaveAnyway, kCancel };
using FindingsQuestion =
    std::function<FindingsAnswer(const std::string& summary)>;

// The commands of the "Program" menu that act on the log as a whole: the
// exports, the check and the statistics, a new log, a load, the hand edits
// saved. Each ends with the focus in the Call field, and a save reports in
// the status bar what it wrote. Those that touch files throw FileError at
// their first failure, with what was done before left done.
class LogCommands {
 public:
  // What the commands read and change.
  struct Parts {
    ContactLog& log;
    LogFiles& files;
    const ContestChoice& contest;
    const Station& station;
    EntryForm& form;
    Clock clock;
  };
  explicit LogCommands(Parts parts) : parts_(parts) {}

  // "Salvare Cabrillo", with the log checked first: with findings the
  // operator chooses the list (true comes back), saving anyway or nothing.
  bool SaveCheckedCabrillo(const FindingsQuestion& findings_question,
                           const FileNameQuestion& save_dialog);
  // What a committee would question in the log as it stands, under the
  // rules, control type and station data in force ("Verificare log").
  std::vector<LogFinding> CheckLog() const;
  // The contest at a glance ("Statistica").
  ContestStatistics Statistics() const;
  void SaveAdif();
  void ApplyHandEdits();
  // New-log warning: "Salvez" returns whether the warning closes.
  bool NewLogSaveClick(const FileNameQuestion& save_dialog);
  void NewLogDontSaveClick();
  // Load warning: both buttons close it unless they fail.
  void LoadLogSaveClick(const FileNameQuestion& save_dialog,
                        const FileNameQuestion& open_dialog);
  void LoadLogDontSaveClick(const FileNameQuestion& open_dialog);

 private:
  // The rows of the file the open dialog names; none when it is cancelled.
  static std::vector<std::string> LoadedRows(
      const FileNameQuestion& open_dialog);
  // The log replaced by the rows loaded; emptied when none can be.
  void LoadInPlace(const FileNameQuestion& open_dialog);
  // "Salvat <file>: <n> QSO" for a file just written.
  void ReportSaved(const std::string& path);
  // The Cabrillo file of the log: the definition's version, 2.0 without
  // one, with the given column guide.
  void WriteCabrilloFile(const std::string& path, ColumnGuide guide) const;
  // The Call field focused, then the log written through the save dialog.
  void SaveCabrillo(const FileNameQuestion& save_dialog);

  Parts parts_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_LOG_COMMANDS_H_
