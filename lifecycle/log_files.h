// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_LOG_FILES_H_
#define TAVRO_LIFECYCLE_LOG_FILES_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lifecycle/backup_journal.h"
#include "lifecycle/settings.h"
#include "lifecycle/working_log_rewrite.h"
#include "logcore/contact_log.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/text_file.h"

namespace tavro {

// A second copy of the program started on the same folder.
class AlreadyRunningError : public std::runtime_error {
 public:
  AlreadyRunningError();
};

// The files the program keeps beside itself: the working log, the journal,
// the settings file and the folder's lock. The log's changes reach the disk
// through here. It follows the contact log to know how many of the log's
// first rows the working log file holds as written, so that a contact's
// save appends its row alone and only other changes write the file whole.
//
// A file that existed but could not be read is never written over: it is
// kept aside under a new name first, and the operator told.
class LogFiles : public ContactLogView {
 public:
  LogFiles(std::string executable_path, Clock clock);

  const std::string& program_directory() const { return program_directory_; }
  std::string WorkingLogPath() const;
  std::string JournalPath() const;
  std::string CallbookPath() const;
  std::string SettingsFilePath() const;

  // Start-up, in this order; each failure to read or open is added to
  // `failures`. The folder is locked before any file is touched: throws
  // AlreadyRunningError when another copy runs on it.
  void LockFolder();
  void RemoveLeftoverTemporaries();
  Settings ReadSettings(std::vector<std::string>& failures);
  // The working log's rows; a last row cut short by a crash in the middle
  // of its append is completed from the journal.
  LogRows ReadWorkingLog(std::vector<std::string>& failures);
  // Once the rows read are the log: whether the file holds them as the
  // program writes them, so that the next contact can be appended.
  void WorkingLogRead(std::size_t row_count);
  void OpenJournal(std::vector<std::string>& failures);

  // Whether the append had to open the journal again by its name, because
  // another program deleted or renamed it. Throws FileError.
  bool AppendToJournal(const std::string& line);
  // The save of contacts just logged, which never waits for the file to be
  // written whole: when the file is the one written but not the log (after
  // a hand edit), the contacts are appended to it and the whole log is
  // written on a worker, contacts logged meanwhile reaching both files.
  // A failure of that rewrite is thrown at a later contact's save, once
  // that contact is on the disk. Throws FileError.
  void SaveContacts(const LogRows& rows);
  // Whether the whole log is being written on a worker; waiting for that
  // throws what it failed with.
  bool rewriting() const { return rewrite_ != nullptr; }
  void WaitForRewrite() { FinishRewrite(true); }
  // Contacts logged since the file matched the log are appended, when the
  // file is still the one written; any other change writes the file whole,
  // as does a file another program changed, which the operator is told.
  // Throws FileError.
  void SaveWorkingLog(const LogRows& rows);
  // The settings into the file's own lines. Throws FileError.
  void SaveSettings(const Settings& settings);
  void CloseJournal();
  bool journal_open() const { return journal_ && journal_->is_open(); }

  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

  // Things the operator must be told that are not failures.
  std::vector<std::string> TakeNotices();

 private:
  // Renames the file to its name with ".necitit-" and the date and time;
  // returns the new name.
  std::string KeepAside(const std::string& path);
  void CompleteTornRow(LogRows& rows);
  // Whether the working log has the size and identity it was written with.
  bool StillAsWritten(const std::string& path) const;
  // Takes a rewrite that has finished, or waits for it with `wait`; throws
  // what it failed with.
  void FinishRewrite(bool wait);

  std::string executable_path_;
  Clock clock_;
  std::string program_directory_;
  // Held from start-up until this object goes.
  InstanceLock instance_lock_;
  std::optional<BackupJournal> journal_;
  bool working_log_unreadable_ = false;
  bool working_log_as_written_ = false;
  bool settings_unreadable_ = false;
  // The working log file holds this many first rows of the log, each with
  // CR LF; nothing when it must be written whole.
  std::optional<std::size_t> rows_in_file_;
  // The size and identity of the working log as last written or read:
  // another program that shortened, emptied or replaced it since makes
  // the next save write it whole.
  std::optional<FileStamp> written_;
  // The whole log being written on a worker, and the rows the file will
  // then hold; whether the rows changed other than by contacts since its
  // copy was taken, so that it must be written again.
  std::unique_ptr<WorkingLogRewrite> rewrite_;
  std::size_t rewrite_rows_ = 0;
  bool rewrite_again_ = false;
  // The last rows of the log, contacts appended since the last save.
  std::size_t contacts_since_save_ = 0;
  std::vector<std::string> notices_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_LOG_FILES_H_
