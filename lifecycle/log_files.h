// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_LOG_FILES_H_
#define TAVRO_LIFECYCLE_LOG_FILES_H_

#include <stdexcept>
#include <string>
#include <vector>

#include "lifecycle/backup_journal.h"
#include "lifecycle/settings_file.h"
#include "lifecycle/working_log_writer.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"

namespace tavro {

// A second copy of the program started on the same folder.
class AlreadyRunningError : public std::runtime_error {
 public:
  AlreadyRunningError();
};

// The files the program keeps beside itself: the working log, the journal,
// the settings file and the folder's lock. Each file is reached through its
// own part; the log's changes reach the disk through the working log, which
// is registered on the contact log as its view.
class LogFiles {
 public:
  LogFiles(std::string executable_path, Clock clock);

  const std::string& program_directory() const { return program_directory_; }
  std::string WorkingLogPath() const;
  std::string JournalPath() const;
  std::string CallbookPath() const;

  // Start-up, before the parts read their files: the folder is locked
  // before any file is touched (throws AlreadyRunningError when another
  // copy runs on it), then what a crash left is cleared away.
  void LockFolder();
  void RemoveLeftoverTemporaries();
  // A failure to open the journal is added to `failures`.
  void OpenJournal(std::vector<std::string>& failures);

  WorkingLogWriter& working_log() { return working_log_; }
  BackupJournal& journal() { return journal_; }
  SettingsFile& settings_file() { return settings_file_; }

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
