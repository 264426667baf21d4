// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/log_book.h"

#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "lifecycle/start_up_failure.h"
#include "platform/file_error.h"

namespace tavro {

LogBook::LogBook(std::string executable_path, Clock clock)
    : files_(std::move(executable_path), clock),
      contest_(log_, files_.program_directory()) {
  for (ContactLogView* view : std::initializer_list<ContactLogView*>{
           &duplicates_, &previous_contacts_, &log_calls_, &status_,
           &files_.working_log()}) {
    log_.Register(*view);
  }
}

void LogBook::ReadRows(std::vector<std::string>& failures) {
  LogRows rows = files_.working_log().Read(failures);
  try {
    log_.ReplaceAll(std::move(rows));
    files_.working_log().ReadRowsAreTheLog(log_.size());
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "indexurile logului nu au putut fi construite: dublurile si "
        "contactele anterioare nu apar pentru contactele de dinainte",
        error));
  }
}

void LogBook::StartBroadcast(const std::string& address,
                             ContactBroadcast::Announcer announcer,
                             std::vector<std::string>& failures) {
  broadcast_.emplace(address, std::move(announcer));
  if (broadcast_->sending()) {
    log_.Register(*broadcast_);
    return;
  }
  broadcast_.reset();
  failures.push_back("Adresa \"" + address +
                     "\" din sectiunea [UDP] a setarilor nu este o adresa "
                     "numerica HOST:PORT: contactele nu se trimit.");
}

std::optional<std::string> LogBook::Close(const Settings& settings) {
  // The rows are gone from memory once a close saved them: a second close
  // must not write an empty log over the file.
  if (!closed_) SaveLog();
  // The log and the journal are safe by now; settings that cannot be
  // written (a file the operator protected) are said, and the program ends.
  std::optional<std::string> notice;
  try {
    files_.settings_file().Save(settings);
  } catch (const FileError& error) {
    notice = "Setarile nu au putut fi scrise: " + std::string(error.what()) +
             ". Logul si jurnalul sunt salvate.";
  }
  // The receivers keep the contacts: the rows leave the memory, not the
  // log.
  if (broadcast_) log_.Unregister(*broadcast_);
  log_.ReplaceAll({});
  closed_ = true;
  return notice;
}

void LogBook::SaveLog() {
  // The close saves the hand edits.
  log_.HandEditsDone();
  // A file's failure names the file and the system's reason; any other,
  // short of memory above all, is said here rather than by its bare name.
  try {
    files_.working_log().Save(log_.rows());
  } catch (const FileError&) {
    throw;
  } catch (const std::exception& error) {
    throw std::runtime_error(
        "Logul nu a putut fi salvat in \"" + files_.WorkingLogPath() + "\" (" +
        FailureReason(error) +
        "). Programul ramane deschis; contactele sunt in jurnalul \"" +
        files_.JournalPath() +
        "\". Inchideti alte programe si incercati din nou.");
  }
  files_.journal().Close();
}

}  // namespace tavro
