// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
#define TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_

// The running program as the main window sees it: the contact log and its
// views, the files, the station and the entry form, wired together for the
// window's events.
//
// An event flows like this: a window of ui/ copies the texts its widgets
// hold into the form's fields (and the station dialog's into the station's
// dialog copy), calls the handler of the same name on the part the event
// is about (the form's for a key or an edit of one field, the log
// commands' for a command on the whole log, the rig's for a reading, the
// other programs' for the keyers, WSJT-X and fldigi), or here for a flow
// that crosses parts (start-up, shutdown, logging a contact), and then
// shows what the handler decided: the fields and labels, the Call colour, the
// status line, the rows and the focus request. Handlers that touch files
// throw FileError (or InvalidIntegerError) at their first failure, with
// what was done before left done; the window shows the message and the
// program goes on.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lifecycle/contact_broadcast.h"
#include "lifecycle/contact_logger.h"
#include "lifecycle/contest_choice.h"
#include "lifecycle/entry_form.h"
#include "lifecycle/followed_rig.h"
#include "lifecycle/log_commands.h"
#include "lifecycle/log_files.h"
#include "lifecycle/log_status.h"
#include "lifecycle/other_programs.h"
#include "lifecycle/settings.h"
#include "lifecycle/station.h"
#include "lifecycle/status_message.h"
#include "logcore/contact_log.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_call_index.h"
#include "logcore/previous_contact_index.h"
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
  // Each time the main window becomes active: focus and status line.
  void Activated();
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
  // Where the operator put the main window, kept for the next run.
  void WindowMoved(int x, int y) { window_position_ = WindowPosition{x, y}; }
  // The contact typed, through the one way a contact joins the log.
  void LogQso();

  // The log itself, for the displays that register as its views and for
  // the rows a hand edit in the pane replaces.
  ContactLog& log() { return log_; }
  // The "Program" menu's commands on the log as a whole.
  LogCommands& log_commands() { return commands_; }

  // The parts, for the window's own events on each and for what it shows.
  EntryForm& form() { return form_; }
  const EntryForm& form() const { return form_; }
  Station& station() { return station_; }
  const Station& station() const { return station_; }
  const ContestChoice& contest() const { return contest_; }
  LogFiles& files() { return files_; }
  const LogFiles& files() const { return files_; }
  FollowedRig& rig() { return rig_; }
  OtherPrograms& programs() { return programs_; }
  // With a contest definition: the score line for the stage of the time in
  // the fields, and the multiplier counties not yet worked there, computed
  // from the log each time; both empty without one.
  std::string score_line() const;
  std::vector<std::string> missing_counties() const;
  const std::optional<WindowPosition>& window_position() const {
    return window_position_;
  }
  // The status bar's total and rate, following every change of the rows.
  const LogStatus& log_status() const { return log_status_; }
  // Whether a call that turns out a duplicate is also told by a sound.
  bool duplicate_beep() const { return duplicate_beep_; }

  // Things the operator must be told that are not failures.
  std::vector<std::string> TakeNotices();

 private:
  void ApplySettings(const Settings& settings);
  // The close's first steps: the log saved, the journal closed.
  void CloseLog();
  Settings CurrentSettings() const;
  // The minute the contact in the fields would be logged at, as the score
  // counts minutes.
  std::optional<std::int64_t> TypedMinute() const;

  Clock clock_;
  // The views of the log and the files outlive the log that tells them of
  // its changes.
  DuplicateIndex duplicate_index_;
  PreviousContactIndex previous_contacts_;
  LogCallIndex log_calls_;
  LogStatus log_status_;
  LogFiles files_;
  // With "[UDP] Contacte=" in the settings: where contacts are announced.
  std::optional<ContactBroadcast> broadcast_;
  ContactLog log_;
  ContestChoice contest_;
  Station station_;
  EntryForm form_;
  ContactLogger logger_;
  FollowedRig rig_;
  OtherPrograms programs_;
  LogCommands commands_;
  std::optional<WindowPosition> window_position_;
  bool duplicate_beep_ = false;
  std::vector<std::string> notices_;
  // A close saved the log and closed the journal.
  bool log_closed_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
