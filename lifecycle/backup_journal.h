// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_BACKUP_JOURNAL_H_
#define TAVRO_LIFECYCLE_BACKUP_JOURNAL_H_

#include <string>
#include <string_view>

#include "platform/append_file.h"

namespace tavro {

inline constexpr const char* kJournalName = "_Back_up.txt";

// The append-only journal of every logged line, held open from start-up to
// shutdown. Each line is on the disk when Append returns.
class BackupJournal {
 public:
  explicit BackupJournal(std::string path) : path_(std::move(path)) {}

  // Throws FileError; FileLockedError on Windows while another program holds
  // it open without sharing writing.
  void Open() { file_.Open(path_); }
  // Opens the journal again first when an earlier open failed or a failed
  // shutdown already closed it.
  void Append(std::string_view line);
  // Closing a journal that is not open does nothing.
  void Close();
  bool is_open() const { return file_.is_open(); }

 private:
  std::string path_;
  AppendFile file_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_BACKUP_JOURNAL_H_
