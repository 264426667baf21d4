// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_BACKUP_JOURNAL_H_
#define TAVRO_LIFECYCLE_BACKUP_JOURNAL_H_

#include <string>
#include <string_view>
#include <utility>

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
  // shutdown already closed it, and by its name when another program
  // deleted or renamed the open one: the lines already written stay where
  // they are.
  void Append(std::string_view line);
  // Whether an append had to open the journal again by its name since the
  // last call; the operator is told once.
  bool TakeReopenedByName() { return std::exchange(reopened_by_name_, false); }
  // Closing a journal that is not open does nothing.
  void Close();
  bool is_open() const { return file_.is_open(); }

 private:
  std::string path_;
  AppendFile file_;
  bool reopened_by_name_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_BACKUP_JOURNAL_H_
