// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/contact_logger.h"

#include <exception>

namespace tavro {

void ContactLogger::Append(const std::string& line) {
  std::exception_ptr journal_failure;
  try {
    BackupJournal& journal = files_.journal();
    journal.Append(line);
    if (journal.TakeReopenedByName()) {
      form_.prompt().Report(
          "Jurnalul \"" + files_.JournalPath() +
          "\" fusese sters sau mutat de alt program: contactele "
          "continua intr-unul nou cu acelasi nume.");
    }
  } catch (...) {
    journal_failure = std::current_exception();
  }
  // The views of the log, the broadcast among them, are told of the
  // contact as it joins the rows.
  log_.Append(line);
  if (journal_failure) std::rethrow_exception(journal_failure);
}

void ContactLogger::Save() { files_.working_log().SaveContacts(log_.rows()); }

}  // namespace tavro
