// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_LOG_BOOK_H_
#define TAVRO_LIFECYCLE_LOG_BOOK_H_

#include <optional>
#include <string>
#include <vector>

#include "lifecycle/call_check.h"
#include "lifecycle/contact_broadcast.h"
#include "lifecycle/contest_choice.h"
#include "lifecycle/log_files.h"
#include "lifecycle/log_status.h"
#include "lifecycle/settings.h"
#include "logcore/contact_log.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_call_index.h"
#include "logcore/previous_contact_index.h"
#include "platform/clock.h"

namespace tavro {

// The contact log, everything derived from its rows (the indexes, the
// status bar's figures, the chosen contest's score, the broadcast) and the
// files it is kept in: one owner, whose views are registered once and
// follow every change of the rows, whoever made it.
class LogBook {
 public:
  LogBook(std::string executable_path, Clock clock);
  LogBook(const LogBook&) = delete;
  LogBook& operator=(const LogBook&) = delete;

  // Start-up, with the folder locked: the working log's rows become the
  // log; each failure is added to `failures`.
  void ReadRows(std::vector<std::string>& failures);
  // Start-up: every change of the rows from now on is announced at
  // `address` (the settings' "HOST:PORT"); one that is no numeric address
  // is a failure, and nothing is sent.
  void StartBroadcast(const std::string& address,
                      ContactBroadcast::Announcer announcer,
                      std::vector<std::string>& failures);
  // Shutdown: the log saved and the journal closed, then the settings
  // written, then the rows out of memory. Throws when the log or the
  // journal cannot be made safe; settings that cannot be written come back
  // as the notice to show. Once the log was saved, a second call writes
  // only the settings.
  std::optional<std::string> Close(const Settings& settings);

  // The rows, for the displays that register as their views and for the
  // rows a hand edit in the pane replaces.
  ContactLog& log() { return log_; }
  LogFiles& files() { return files_; }
  ContestChoice& contest() { return contest_; }
  // The status bar's total and rate.
  const LogStatus& status() const { return status_; }
  // What the call check and the checks of a contact read of the log.
  LogLookUps look_ups() {
    return LogLookUps{log_, duplicates_, previous_contacts_, log_calls_,
                      contest_};
  }

 private:
  // The close's first steps: the hand edits saved, the journal closed.
  void SaveLog();

  // The files and the views outlive the log that tells them of its
  // changes; the score is registered before the other views, as it is
  // constructed with the log.
  LogFiles files_;
  DuplicateIndex duplicates_;
  PreviousContactIndex previous_contacts_;
  LogCallIndex log_calls_;
  LogStatus status_;
  // With "[UDP] Contacte=" in the settings: where contacts are announced.
  std::optional<ContactBroadcast> broadcast_;
  ContactLog log_;
  ContestChoice contest_;
  // A close saved the log and closed the journal.
  bool closed_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_LOG_BOOK_H_
