// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/working_log_writer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "lifecycle/keep_aside.h"
#include "lifecycle/start_up_failure.h"
#include "lifecycle/working_log.h"
#include "platform/file_error.h"

namespace tavro {

WorkingLogWriter::WorkingLogWriter(std::string path, std::string journal_path,
                                   Clock clock,
                                   std::vector<std::string>& notices)
    : path_(std::move(path)),
      journal_path_(std::move(journal_path)),
      clock_(std::move(clock)),
      notices_(notices) {}

LogRows WorkingLogWriter::Read(std::vector<std::string>& failures) {
  as_written_ = true;
  LogRows rows;
  try {
    if (FileExists(path_)) {
      WorkingLogFile file = ReadWorkingLogFile(path_);
      rows = std::move(file.rows);
      as_written_ = file.as_written;
      if (file.last_row_torn) CompleteTornRow(rows);
    }
  } catch (const FileError& error) {
    unreadable_ = true;
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    rows.clear();
    unreadable_ = true;
    failures.push_back(
        StartUpFailure("logul \"" + path_ + "\" nu a putut fi citit", error));
  }
  return rows;
}

void WorkingLogWriter::ReadRowsAreTheLog(std::size_t row_count) {
  if (as_written_ && !unreadable_) {
    // No file yet: the first save makes it whole.
    written_ = StampFile(path_);
    if (written_) rows_in_file_ = row_count;
  }
}

void WorkingLogWriter::Reset(const LogRows&) {
  rows_in_file_.reset();
  contacts_since_save_ = 0;
  rewrite_again_ = true;
}

void WorkingLogWriter::Changed(const LogRows& rows, const RowChange& change) {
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

void WorkingLogWriter::SaveContacts(const LogRows& rows) {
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
  } else if (!rows_in_file_ && !unreadable_ && StillAsWritten()) {
    // The file written before the hand edit takes the contacts now, so that
    // they are on the disk whatever becomes of the rewrite.
    AppendWorkingLogRows(path_, rows, first);
    rewrite_ = std::make_unique<WorkingLogRewrite>(path_, rows);
    rewrite_rows_ = rows.size();
    rewrite_again_ = false;
  } else {
    Save(rows);
  }
  contacts_since_save_ = 0;
  if (rewrite_failure) throw *rewrite_failure;
}

void WorkingLogWriter::FinishRewrite(bool wait) {
  if (!rewrite_ || (!wait && !rewrite_->finished())) return;
  const std::unique_ptr<WorkingLogRewrite> rewrite = std::move(rewrite_);
  // Appended to by name meanwhile, and renamed over or not: the file is
  // looked at again whichever way the rewrite ended.
  try {
    rewrite->Finish();
  } catch (...) {
    written_ = StampFile(path_);
    throw;
  }
  written_ = StampFile(path_);
  if (!rewrite_again_) rows_in_file_ = rewrite_rows_;
}

void WorkingLogWriter::Save(const LogRows& rows) {
  // A rewrite that failed is tried again here, and its failure told then.
  try {
    FinishRewrite(true);
  } catch (const FileError&) {
  }
  if (unreadable_) {
    if (FileExists(path_)) {
      const std::string kept = KeepAside(path_, clock_());
      notices_.push_back("Fisierul de log \"" + path_ +
                         "\" nu a putut fi citit la pornire. A fost pastrat "
                         "ca \"" +
                         kept + "\".");
    }
    unreadable_ = false;
  }
  if (rows_in_file_ && !StillAsWritten()) {
    rows_in_file_.reset();
    notices_.push_back("Fisierul de log \"" + path_ +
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
      AppendWorkingLogRows(path_, rows, *rows_in_file_);
      rows_in_file_ = rows.size();
      written_ = StampFile(path_);
      contacts_since_save_ = 0;
      return;
    } catch (const FileError&) {
      rows_in_file_.reset();
    }
  }
  WriteWorkingLog(path_, rows);
  rows_in_file_ = rows.size();
  written_ = StampFile(path_);
  contacts_since_save_ = 0;
}

bool WorkingLogWriter::StillAsWritten() const {
  const std::optional<FileStamp> now = StampFile(path_);
  return written_ && now && now->size == written_->size &&
         now->file_id == written_->file_id;
}

void WorkingLogWriter::CompleteTornRow(LogRows& rows) {
  std::string journal;
  try {
    if (FileExists(journal_path_)) journal = ReadFileBytes(journal_path_);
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
  notices_.push_back("Ultimul rand din \"" + path_ +
                     "\" fusese scris doar in parte la o oprire neasteptata. "
                     "A fost completat din jurnal: " +
                     lines.back());
}

}  // namespace tavro
