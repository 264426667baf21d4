// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_WORKING_LOG_WRITER_H_
#define TAVRO_LIFECYCLE_WORKING_LOG_WRITER_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/working_log_rewrite.h"
#include "logcore/contact_log.h"
#include "platform/clock.h"
#include "platform/text_file.h"

namespace tavro {

// The working log file as the program wrote it. It follows the contact log
// to know how many of the log's first rows the file holds as written, so
// that a contact's save appends its row alone and only other changes write
// the file whole.
//
// A file that existed but could not be read is never written over: it is
// kept aside under a new name first, and the operator told through
// `notices`, which must outlive this object.
class WorkingLogWriter : public ContactLogView {
 public:
  // `journal_path` completes a last row cut short by a crash.
  WorkingLogWriter(std::string path, std::string journal_path, Clock clock,
                   std::vector<std::string>& notices);

  // The file's rows; a last row cut short by a crash in the middle of its
  // append is completed from the journal. A failure to read is added to
  // `failures`.
  LogRows Read(std::vector<std::string>& failures);
  // Once the rows read are the log: whether the file holds them as the
  // program writes them, so that the next contact can be appended.
  void ReadRowsAreTheLog(std::size_t row_count);

  // The save of contacts just logged, which never waits for the file to be
  // written whole: when the file is the one written but not the log (after
  // a hand edit), the contacts are appended to it and the whole log is
  // written on a worker, contacts logged meanwhile reaching both files.
  // A failure of that rewrite is thrown at a later contact's save, once
  // that contact is on the disk. Throws FileError.
  void SaveContacts(const LogRows& rows);
  // Contacts logged since the file matched the log are appended, when the
  // file is still the one written; any other change writes the file whole,
  // as does a file another program changed, which the operator is told.
  // Throws FileError.
  void Save(const LogRows& rows);
  // Whether the whole log is being written on a worker; waiting for that
  // throws what it failed with.
  bool rewriting() const { return rewrite_ != nullptr; }
  void WaitForRewrite() { FinishRewrite(true); }

  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

 private:
  void CompleteTornRow(LogRows& rows);
  // Whether the file has the size and identity it was written with.
  bool StillAsWritten() const;
  // Takes a rewrite that has finished, or waits for it with `wait`; throws
  // what it failed with.
  void FinishRewrite(bool wait);

  std::string path_;
  std::string journal_path_;
  Clock clock_;
  std::vector<std::string>& notices_;
  bool unreadable_ = false;
  bool as_written_ = false;
  // The file holds this many first rows of the log, each with CR LF;
  // nothing when it must be written whole.
  std::optional<std::size_t> rows_in_file_;
  // The size and identity of the file as last written or read: another
  // program that shortened, emptied or replaced it since makes the next
  // save write it whole.
  std::optional<FileStamp> written_;
  // The whole log being written on a worker, and the rows the file will
  // then hold; whether the rows changed other than by contacts since its
  // copy was taken, so that it must be written again.
  std::unique_ptr<WorkingLogRewrite> rewrite_;
  std::size_t rewrite_rows_ = 0;
  bool rewrite_again_ = false;
  // The last rows of the log, contacts appended since the last save.
  std::size_t contacts_since_save_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_WORKING_LOG_WRITER_H_
