// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
#define TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_

// The running program as the main window sees it: the log book (the log,
// its views and its files), the station and the entry form, wired together
// for the flows that cross them.
//
// An event flows like this: a window of ui/ copies the texts its widgets
// hold into the form's fields (and the station dialog's into the station's
// dialog copy), calls the handler of the same name on the part the event
// is about (the form's for a key or an edit of one field, the log
// commands' for a command on the whole log, the rig's for a reading, the
// other programs' for the keyers, WSJT-X and fldigi), or here for a flow
// that crosses parts (start-up, shutdown, logging a contact, the station
// dialog), and then shows what the handler decided: the fields and labels,
// the Call colour, the status line, the rows and the focus request.
// Handlers that touch files throw FileError (or InvalidIntegerError) at
// their first failure, with what was done before left done; the window
// shows the message and the program goes on.

#include <optional>
#include <string>
#include <vector>

#include "lifecycle/contact_logger.h"
#include "lifecycle/entry_form.h"
#include "lifecycle/followed_rig.h"
#include "lifecycle/log_book.h"
#include "lifecycle/log_commands.h"
#include "lifecycle/other_programs.h"
#include "lifecycle/settings.h"
#include "lifecycle/station.h"
#include "platform/clock.h"

namespace tavro {

class MainWindowState {
 public:
  MainWindowState(std::string executable_path, Clock clock);
  MainWindowState(const MainWindowState&) = delete;
  MainWindowState& operator=(const MainWindowState&) = delete;

  // Start-up. Every step runs whatever failed before it, short of memory or
  // threads included; each failure comes back as a message to show, and a
  // folder that cannot be locked as a notice. Throws AlreadyRunningError,
  // having written nothing, when another copy runs on the folder.
  std::vector<std::string> StartUp();
  // Shutdown; throws when the log or the journal cannot be made safe, and
  // the window stays open. Settings that cannot be written are a notice.
  // Once the log was saved, a second call writes only the settings.
  void ShutDown();

  // Station data dialog: its fields are a copy of the station data in
  // force, which only "SALVARE" applies.
  // The dialog's "Regulament:" list is read anew from the folder.
  void StationDialogShow();
  // "SALVARE"; a definition that cannot be read or has an error is said in
  // the status bar, and the one in force stays. A category the Cabrillo 3.0
  // file of the definition that would be in force cannot carry gives the
  // reason to show; then nothing is applied and the dialog stays open.
  std::optional<std::string> StationDialogOk();

  // A key in a field whose Enter logs the contact (County received, a
  // listener's correspondent): the form's filter, and LogQso where it
  // leaves the Enter to log.
  KeyVerdict LoggingKey(EntryField field, char key);
  // The contact typed, through the one way a contact joins the log.
  void LogQso();

  // The parts, for the window's own events on each and for what it shows.
  LogBook& book() { return book_; }
  // The "Program" menu's commands on the log as a whole.
  LogCommands& log_commands() { return commands_; }
  EntryForm& form() { return form_; }
  Station& station() { return station_; }
  FollowedRig& rig() { return rig_; }
  OtherPrograms& programs() { return programs_; }
  // What the window keeps of the settings; its place is written back.
  WindowSettings& window() { return window_; }

  // Things the operator must be told that are not failures.
  std::vector<std::string> TakeNotices();

 private:
  Clock clock_;
  LogBook book_;
  Station station_;
  EntryForm form_;
  ContactLogger logger_;
  FollowedRig rig_;
  OtherPrograms programs_;
  LogCommands commands_;
  WindowSettings window_;
  std::vector<std::string> notices_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
