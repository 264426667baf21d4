// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/log_files.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "lifecycle/program_directory.h"
#include "lifecycle/start_clock.h"
#include "lifecycle/start_up_failure.h"
#include "lifecycle/working_log.h"
#include "logcore/log_line.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {

AlreadyRunningError::AlreadyRunningError()
    : std::runtime_error(
          "Programul ruleaza deja din acest director. Inchideti cealalta "
          "copie inainte de a porni una noua.") {}

namespace {

// The file's own name, without its folder.
std::string NameInFolder(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

LogFiles::LogFiles(std::string executable_path, Clock clock)
    : executable_path_(std::move(executable_path)),
      clock_(std::move(clock)),
      program_directory_(ProgramDirectory(executable_path_)) {}

std::string LogFiles::WorkingLogPath() const {
  return program_directory_ + kWorkingLogName;
}
std::string LogFiles::JournalPath() const {
  return program_directory_ + kJournalName;
}
std::string LogFiles::CallbookPath() const {
  return program_directory_ + "_Index.txt";
}
std::string LogFiles::SettingsFilePath() const {
  return SettingsPath(executable_path_);
}

void LogFiles::LockFolder() {
  // Held while this object lives, even after a failed shutdown, so that no
  // second copy ever runs beside it.
  try {
    instance_lock_.Acquire(program_directory_);
  } catch (const FileLockedError&) {
    throw AlreadyRunningError();
  } catch (const FileError& error) {
    notices_.push_back(
        "Directorul programului \"" + error.file_name() +
        "\" nu permite blocarea fisierelor (" + error.reason() +
        "). O a doua copie a programului pornita din acest director nu va "
        "fi oprita: porniti una singura.");
  }
}

void LogFiles::RemoveLeftoverTemporaries() {
  // What a save cut short by a crash left; only the program's own names.
  tavro::RemoveLeftoverTemporaries(
      program_directory_, {kWorkingLogName, NameInFolder(SettingsFilePath())});
}

Settings LogFiles::ReadSettings(std::vector<std::string>& failures) {
  try {
    return tavro::ReadSettings(SettingsFilePath());
  } catch (const FileError& error) {
    settings_unreadable_ = true;
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    settings_unreadable_ = true;
    failures.push_back(StartUpFailure(
        "setarile din \"" + SettingsFilePath() + "\" nu au putut fi citite",
        error));
  }
  return Settings();
}

LogRows LogFiles::ReadWorkingLog(std::vector<std::string>& failures) {
  working_log_as_written_ = true;
  LogRows rows;
  try {
    if (FileExists(WorkingLogPath())) {
      WorkingLogFile file = ReadWorkingLogFile(WorkingLogPath());
      rows = std::move(file.rows);
      working_log_as_written_ = file.as_written;
      if (file.last_row_torn) CompleteTornRow(rows);
    }
  } catch (const FileError& error) {
    working_log_unreadable_ = true;
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    rows.clear();
    working_log_unreadable_ = true;
    failures.push_back(StartUpFailure(
        "logul \"" + WorkingLogPath() + "\" nu a putut fi citit", error));
  }
  return rows;
}

void LogFiles::WorkingLogRead(std::size_t row_count) {
  if (working_log_as_written_ && !working_log_unreadable_) {
    // No file yet: the first save makes it whole.
    written_ = StampFile(WorkingLogPath());
    if (written_) rows_in_file_ = row_count;
  }
}

void LogFiles::OpenJournal(std::vector<std::string>& failures) {
  journal_.emplace(JournalPath());
  try {
    journal_->Open();
  } catch (const FileLockedError& error) {
    // Held open without sharing writing: a backup tool, or the program
    // started on the same shared folder from another computer, whose lock
    // this one cannot see.
    failures.push_back(
        error.file_name() +
        ": deschis de alt program, poate de tavro pornit din acelasi director "
        "de pe alt calculator. Contactele nu pot fi scrise in jurnal cat timp "
        "celalalt il tine deschis.");
  } catch (const FileError& error) {
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "jurnalul \"" + JournalPath() + "\" nu a putut fi deschis", error));
  }
}

bool LogFiles::AppendToJournal(const std::string& line) {
  if (!journal_) journal_.emplace(JournalPath());
  journal_->Append(line);
  return journal_->TakeReopenedByName();
}

void LogFiles::CloseJournal() {
  if (journal_) journal_->Close();
}

void LogFiles::Reset(const LogRows&) {
  rows_in_file_.reset();
  contacts_since_save_ = 0;
  rewrite_again_ = true;
}

void LogFiles::Changed(const LogRows& rows, const RowChange& change) {
  // Rows past those the file holds change nothing of the file.
  if (rows_in_file_ && change.first < *rows_in_file_) rows_in_file_.reset();
  if (change.is_append(rows.size())) {
    ++contacts_since_save_;
    return;
  }
  // Contacts are the rows after every other change.
  contacts_since_save_ = std::min(
      contacts_since_save_, rows.size() - (change.first + change.inserted));
  rewrite_again_ = true;
}

void LogFiles::SaveContacts(const LogRows& rows) {
  const std::string path = WorkingLogPath();
  std::optional<FileError> rewrite_failure;
  try {
    FinishRewrite(false);
  } catch (const FileError& error) {
    rewrite_failure = error;
  }
  const std::size_t first = rows.size() - contacts_since_save_;
  if (rewrite_) {
    std::string bytes;
    for (std::size_t row = first; row < rows.size(); ++row) {
      AppendWorkingLogRow(bytes, rows[row]);
    }
    rewrite_->Append(bytes);
    rewrite_rows_ = rows.size();
  } else if (!rows_in_file_ && !working_log_unreadable_ &&
             StillAsWritten(path)) {
    // The file written before the hand edit takes the contacts now, so that
    // they are on the disk whatever becomes of the rewrite.
    AppendWorkingLogRows(path, rows, first);
    rewrite_ = std::make_unique<WorkingLogRewrite>(path, rows);
    rewrite_rows_ = rows.size();
    rewrite_again_ = false;
  } else {
    SaveWorkingLog(rows);
  }
  contacts_since_save_ = 0;
  if (rewrite_failure) throw *rewrite_failure;
}

void LogFiles::FinishRewrite(bool wait) {
  if (!rewrite_ || (!wait && !rewrite_->finished())) return;
  const std::unique_ptr<WorkingLogRewrite> rewrite = std::move(rewrite_);
  // Appended to by name meanwhile, and renamed over or not: the file is
  // looked at again whichever way the rewrite ended.
  try {
    rewrite->Finish();
  } catch (...) {
    written_ = StampFile(WorkingLogPath());
    throw;
  }
  written_ = StampFile(WorkingLogPath());
  if (!rewrite_again_) rows_in_file_ = rewrite_rows_;
}

void LogFiles::SaveWorkingLog(const LogRows& rows) {
  const std::string path = WorkingLogPath();
  // A rewrite that failed is tried again here, and its failure told then.
  try {
    FinishRewrite(true);
  } catch (const FileError&) {
  }
  if (working_log_unreadable_) {
    if (FileExists(path)) {
      const std::string kept = KeepAside(path);
      notices_.push_back("Fisierul de log \"" + path +
                         "\" nu a putut fi citit la pornire. A fost pastrat "
                         "ca \"" +
                         kept + "\".");
    }
    working_log_unreadable_ = false;
  }
  if (rows_in_file_ && !StillAsWritten(path)) {
    rows_in_file_.reset();
    notices_.push_back("Fisierul de log \"" + path +
                       "\" fusese schimbat de alt program de la ultima "
                       "salvare. A fost scris din nou intreg, cu tot logul.");
  }
  // A close, or a save with nothing new, writes nothing.
  if (rows_in_file_ && *rows_in_file_ == rows.size()) {
    contacts_since_save_ = 0;
    return;
  }
  // A failed append leaves the file's end unknown, so the file is written
  // whole then.
  if (rows_in_file_ && *rows_in_file_ < rows.size()) {
    try {
      AppendWorkingLogRows(path, rows, *rows_in_file_);
      rows_in_file_ = rows.size();
      written_ = StampFile(path);
      contacts_since_save_ = 0;
      return;
    } catch (const FileError&) {
      rows_in_file_.reset();
    }
  }
  WriteWorkingLog(path, rows);
  rows_in_file_ = rows.size();
  written_ = StampFile(path);
  contacts_since_save_ = 0;
}

bool LogFiles::StillAsWritten(const std::string& path) const {
  const std::optional<FileStamp> now = StampFile(path);
  return written_ && now && now->size == written_->size &&
         now->file_id == written_->file_id;
}

void LogFiles::SaveSettings(const Settings& settings) {
  const std::string path = SettingsFilePath();
  IniFile ini;
  if (!settings_unreadable_) {
    try {
      ini = LoadSettingsFile(path);
    } catch (const FileError&) {
      settings_unreadable_ = true;
    }
  }
  // What the file held is not known, so nothing may replace it: it is kept
  // under a new name and a fresh file is written.
  if (settings_unreadable_) {
    if (FileExists(path)) {
      const std::string kept = KeepAside(path);
      notices_.push_back("Fisierul de setari \"" + path +
                         "\" nu a putut fi citit. A fost pastrat ca \"" + kept +
                         "\".");
    }
    settings_unreadable_ = false;
  }
  PutSettings(settings, ini);
  ini.Save(path);
}

std::string LogFiles::KeepAside(const std::string& path) {
  const UtcTime now = clock_();
  const std::string name =
      path + ".necitit-" + ContestDateText(now.year, now.month, now.day) + "-" +
      StartClockText(now) + PadZeroLeft(std::to_string(now.second), 2);
  // A file kept aside before, in the same second or under a clock that
  // repeats, is never replaced: the next free name is taken.
  constexpr int kMostCopies = 1000;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string kept =
        copy == 1 ? name : name + "-" + std::to_string(copy);
    if (RenameWithoutReplacing(path, kept)) return kept;
  }
  throw FileError(path, SystemReason(EEXIST));
}

void LogFiles::CompleteTornRow(LogRows& rows) {
  std::string journal;
  try {
    if (FileExists(JournalPath())) journal = ReadFileBytes(JournalPath());
  } catch (const FileError&) {
    return;  // the row stays as it is; the journal's failure is told later
  }
  const std::vector<std::string> lines = SplitRows(journal);
  // Only the start of the journal's last line can be a cut append; any
  // other row without its line end is the operator's, and stays.
  if (lines.empty() || rows.empty() || rows.back().empty() ||
      lines.back().size() <= rows.back().size() ||
      !lines.back().starts_with(rows.back())) {
    return;
  }
  rows.Replace(rows.size() - 1, 1, {lines.back()});
  notices_.push_back("Ultimul rand din \"" + WorkingLogPath() +
                     "\" fusese scris doar in parte la o oprire neasteptata. "
                     "A fost completat din jurnal: " +
                     lines.back());
}

std::vector<std::string> LogFiles::TakeNotices() {
  return std::exchange(notices_, {});
}

}  // namespace tavro
