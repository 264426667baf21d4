// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/backup_journal.h"

#include "platform/file_error.h"

namespace tavro {

void BackupJournal::Append(std::string_view line) {
  if (file_.is_open() && !file_.StillAtItsName()) {
    try {
      file_.Close();
    } catch (const FileError&) {
      // Every line in it was synced already; its name is another's now.
    }
    reopened_by_name_ = true;
  }
  if (!file_.is_open()) file_.Open(path_);
  std::string bytes;
  bytes.reserve(line.size() + 2);
  bytes.append(line);
  bytes.append("\r\n");
  file_.Append(bytes);
}

void BackupJournal::Close() {
  if (file_.is_open()) file_.Close();
}

}  // namespace tavro
