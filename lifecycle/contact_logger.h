// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CONTACT_LOGGER_H_
#define TAVRO_LIFECYCLE_CONTACT_LOGGER_H_

// The one way a contact joins the log, whoever logged it (the operator's
// Enter, another program): its line into the journal first, then into the
// rows, then the rows onto the working log file.

#include <string>

#include "lifecycle/entry_form.h"
#include "lifecycle/log_files.h"
#include "logcore/contact_log.h"

namespace tavro {

class ContactLogger {
 public:
  ContactLogger(ContactLog& log, LogFiles& files, EntryForm& form)
      : log_(log), files_(files), form_(form) {}

  // The journal's line is on the disk before anything else moves. A
  // journal that fails keeps the contact in the rows, which the next save
  // writes to the working log, and its failure is thrown once the row is
  // in; one another program moved away is said in the status bar.
  void Append(const std::string& line);
  // The contacts appended since the last save onto the working log file.
  // Throws FileError.
  void Save();

 private:
  ContactLog& log_;
  LogFiles& files_;
  EntryForm& form_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTACT_LOGGER_H_
