// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_LOG_FILES_H_
#define TAVRO_LIFECYCLE_LOG_FILES_H_

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "lifecycle/backup_journal.h"
#include "lifecycle/settings.h"
#include "lifecycle/settings_file.h"
#include "lifecycle/working_log_writer.h"
#include "logcore/contact_log.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"

namespace tavro {

// A second copy of the program started on the same folder.
class AlreadyRunningError : public std::runtime_error {
 public:
  AlreadyRunningError();
};

// The files the program keeps beside itself: the working log, the journal,
// the settings file and the folder's lock. The log's changes reach the disk
// through the working log, which follows the contact log through here.
class LogFiles : public ContactLogView {
 public:
  LogFiles(std::string executable_path, Clock clock);

  const std::string& program_directory() const { return program_directory_; }
  std::string WorkingLogPath() const;
  std::string JournalPath() const;
  std::string CallbookPath() const;

  // Start-up, in this order; each failure to read or open is added to
  // `failures`. The folder is locked before any file is touched: throws
  // AlreadyRunningError when another copy runs on it.
  void LockFolder();
  void RemoveLeftoverTemporaries();
  Settings ReadSettings(std::vector<std::string>& failures);
  // The working log's rows, as WorkingLogWriter::Read.
  LogRows ReadWorkingLog(std::vector<std::string>& failures);
  // Once the rows read are the log.
  void WorkingLogRead(std::size_t row_count);
  void OpenJournal(std::vector<std::string>& failures);

  // The save of the whole log, as WorkingLogWriter::Save. Throws FileError.
  void SaveWorkingLog(const LogRows& rows);
  // The settings into the file's own lines. Throws FileError.
  void SaveSettings(const Settings& settings);
  void CloseJournal();

  WorkingLogWriter& working_log() { return working_log_; }
  BackupJournal& journal() { return journal_; }

  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

  // Things the operator must be told that are not failures.
  std::vector<std::string> TakeNotices();

 private:
  std::string program_directory_;
  // Filled by the files below, which keep a reference to it.
  std::vector<std::string> notices_;
  // Held from start-up until this object goes.
  InstanceLock instance_lock_;
  BackupJournal journal_;
  SettingsFile settings_file_;
  WorkingLogWriter working_log_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_LOG_FILES_H_
