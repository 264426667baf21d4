// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program through its state, and the model kept beside
// it: the session that session_fuzz.cc drives and checks, and whose steps
// (the operator's commands, restarts, crashes, planted folders) are in
// session_steps.cc.
#ifndef TAVRO_FUZZ_SESSION_H_
#define TAVRO_FUZZ_SESSION_H_

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/cabrillo.h"
#include "lifecycle/backup_journal.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/working_log.h"

namespace tavro::fuzz {

using Rows = std::vector<std::string>;

inline constexpr const char* kOutsideBytes = "not the program's\r\n";

std::string Joined(const Rows& rows);
// Texts typed into the program: a field holds no line end.
std::string Typed(FuzzedDataProvider& input, size_t longest);
std::optional<std::string> ReadIfFile(const std::string& path);

struct Attempt {
  std::string line;
  bool confirmed;  // LogQso returned
};

class Session {
 public:
  explicit Session(FuzzedDataProvider& input);
  void Run();

 private:
  std::string WorkingLogPath() const {
    return folder_ + tavro::kWorkingLogName;
  }
  std::string JournalPath() const { return folder_ + tavro::kJournalName; }
  // A file of the operator's outside the program's folder.
  std::string OutsidePath() const { return outside_folder_ + "outside.txt"; }

  // Files an earlier run left: a journal (perhaps ending inside a line), a
  // working log, a settings file and a callbook, each of any bytes.
  void LeaveEarlierFiles();
  // A last row without its line end that the journal's last line goes on
  // from is a cut append: the start completes it from there.
  void CompleteTornRow();
  void Start();
  void Check();

  // What the steps share.
  // A save dialog's answer: cancelled, one of two exports, or a name in a
  // folder that does not exist.
  std::optional<std::string> SaveName();
  // An open dialog's answer: cancelled, an export, a file of any bytes, a
  // missing file, or the program's own files.
  std::optional<std::string> OpenName();
  tavro::CabrilloHeader Header() const;
  void CheckExport(const std::string& path, const std::string& expected);
  void Saved();

  // The steps.
  void EditFields();
  void LogQso();
  void SaveCabrillo();
  void SaveAdif();
  // The new-log warning: up to two clicks, then it closes however it may.
  void NewLog();
  void LoadLog();
  // Rows taken out, changed or typed in the log pane, then perhaps saved
  // with "Actualizare Log".
  void HandEdit();
  void StationDialog();
  // A normal close and start, or a crash and start.
  void Restart(bool crash);
  void SecondCopy();
  // A folder where the program expects a file, so that its reads or
  // writes fail; a link planted where a temporary file will be, pointing
  // out of the folder; or all of them taken away again.
  void Plant();
  void WriteCallbook();

  FuzzedDataProvider& input_;
  const std::string folder_;
  const std::string executable_;
  const std::string outside_folder_;
  std::unique_ptr<tavro::MainWindowState> state_;
  Rows pane_;   // what the log pane must show
  Rows saved_;  // the rows of the last save that returned
  std::optional<std::string> saved_bytes_;  // the working log file's bytes
  std::string journal_start_;               // the journal before this run
  std::vector<Attempt> attempts_;
};

}  // namespace tavro::fuzz

#endif  // TAVRO_FUZZ_SESSION_H_
