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
// is about (the form's for a key or an edit of one field), or here for a
// flow that crosses parts (start-up, shutdown, logging a contact, the log
// commands, the rig, the keyer and the other programs), and then shows
// what the handler decided: the fields and labels, the Call colour, the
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
#include "lifecycle/contest_choice.h"
#include "lifecycle/datagram_listener.h"
#include "lifecycle/entry_form.h"
#include "lifecycle/fldigi_client.h"
#include "lifecycle/keyer.h"
#include "lifecycle/log_files.h"
#include "lifecycle/program_contact.h"
#include "lifecycle/settings.h"
#include "lifecycle/station.h"
#include "lifecycle/status_message.h"
#include "lifecycle/voice_keyer.h"
#include "logcore/contact_log.h"
#include "logcore/contact_rate.h"
#include "logcore/contest_statistics.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_call_index.h"
#include "logcore/log_check.h"
#include "logcore/previous_contact_index.h"
#include "logcore/rig_answers.h"
#include "platform/clock.h"

namespace tavro {

// The answer of a save or open dialog: a file name, or nothing on cancel.
using FileNameQuestion = std::function<std::optional<std::string>()>;

// What the operator answers when the log check found something before a
// save: the findings' summary is the question.
enum class FindingsAnswer { kOpenList, kSaveAnyway, kCancel };
using FindingsQuestion =
    std::function<FindingsAnswer(const std::string& summary)>;

// Where the other programs the settings name are reached.
struct ProgramLinks {
  // The rig daemon's "HOST:PORT"; empty: no rig followed.
  std::string rig_address;
  // "[WSJTX] Port="; 0: none listened to.
  int wsjtx_port = 0;
  // fldigi's "HOST:PORT"; empty: none.
  std::string fldigi_address;
  // Without a rig daemon fldigi's frequency and modem are followed.
  bool follows_fldigi() const {
    return !fldigi_address.empty() && rig_address.empty();
  }
};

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

  // Enter in the county received logs the contact (LogQso); any other key
  // is the form's.
  KeyVerdict CountyReceivedKey(char key);
  // A listener's last field, the correspondent's call: Enter logs the
  // reception (LogQso); any other key is the form's.
  KeyVerdict CorrespondentKey(char key);
  // Where the operator put the main window, kept for the next run.
  void WindowMoved(int x, int y) { window_position_ = WindowPosition{x, y}; }
  // A reading of the rig poller, or nothing when there is no link: the rig
  // part of the status bar shows it, and the lists follow the rig only
  // when its band or mode changed since the last reading, so a choice the
  // operator made while the rig stayed put stands.
  void RigPolled(const std::optional<RigReading>& reading);
  // CW through the rig daemon's keyer: F1 to F8 send the message of that
  // key with the values the contact will be logged with; Esc while one is
  // sending stops it (false when none is, and Esc is then the key's own);
  // the speed moves by steps. In "PH" the same keys play the rig's voice
  // memories, and Esc stops the one played.
  void CwMessageKey(int number);
  bool CwStopKey();
  void CwSpeedKey(int steps) { form_.Show(keyer_.ChangeSpeed(steps)); }
  std::vector<std::string> TakeKeyerCommands();
  void KeyerAnswered(const std::optional<std::string>& answer);
  // What came on WSJT-X's port: its "QSO Logged" datagrams are logged, its
  // other messages ignored, a malformed datagram said in the status bar.
  void WsjtxDatagramsReceived(const DatagramListener::Received& received);
  // fldigi: F9 asks for the call, RST and exchange its log fields hold,
  // which come into the entry fields when they arrive; in "RY" and "DG"
  // F1 to F8 send their messages as text through it; without a rig daemon
  // its frequency and modem are followed as the rig's would be.
  void FldigiLogFieldsKey();
  void FldigiLogFieldsAnswered(const std::optional<FldigiLogFields>& fields);
  void FldigiSent(bool sent);
  void FldigiPolled(const std::optional<FldigiReading>& reading);
  struct FldigiRequests {
    bool log_fields = false;
    std::vector<std::string> texts;
  };
  FldigiRequests TakeFldigiRequests() { return std::exchange(fldigi_, {}); }
  void LogQso();

  // Log commands. Each ends with the focus in the Call field, and a save
  // reports in the status bar what it wrote.
  void SaveCabrillo(const FileNameQuestion& save_dialog);
  // "Salvare Cabrillo" with the log checked first: with findings the
  // operator chooses the list (true comes back), saving anyway or nothing.
  bool SaveCheckedCabrillo(const FindingsQuestion& findings_question,
                           const FileNameQuestion& save_dialog);
  // What a committee would question in the log as it stands, under the
  // rules, control type and station data in force ("Verificare log").
  std::vector<LogFinding> CheckLog() const;
  // The contest at a glance ("Statistica").
  ContestStatistics Statistics() const;
  void SaveAdif();
  void ApplyHandEdits();
  // New-log warning: "Salvez" returns whether the warning closes.
  bool NewLogSaveClick(const FileNameQuestion& save_dialog);
  void NewLogDontSaveClick();
  // Load warning: both buttons close it unless they fail.
  void LoadLogSaveClick(const FileNameQuestion& save_dialog,
                        const FileNameQuestion& open_dialog);
  void LoadLogDontSaveClick(const FileNameQuestion& open_dialog);

  // A hand edit in the pane: rows [first, first + count) become
  // `replacement`, and the status line's total follows.
  void ReplaceRowRange(std::size_t first, std::size_t count,
                       std::vector<std::string> replacement) {
    log_.ReplaceRange(first, count, std::move(replacement));
    RefreshStatusLine();
  }
  // The log itself, for the displays that register as its views and for
  // rows replaced all at once.
  ContactLog& log() { return log_; }

  // The parts, for the window's own events on each and for what it shows.
  EntryForm& form() { return form_; }
  const EntryForm& form() const { return form_; }
  Station& station() { return station_; }
  const Station& station() const { return station_; }
  const ContestChoice& contest() const { return contest_; }
  LogFiles& files() { return files_; }
  const LogFiles& files() const { return files_; }
  // With a contest definition: the score line for the stage of the time in
  // the fields, and the multiplier counties not yet worked there, computed
  // from the log each time; both empty without one.
  std::string score_line() const;
  std::vector<std::string> missing_counties() const;
  const std::optional<WindowPosition>& window_position() const {
    return window_position_;
  }
  const std::string& status_line() const { return status_line_; }
  // The rate part of the status bar, following every change of the rows.
  std::string rate_line() const;
  // The other programs the settings name, as read at start-up.
  const ProgramLinks& links() const { return links_; }
  // The rig part of the status bar; empty until the first reading.
  const std::string& rig_line() const { return rig_line_; }
  // Whether a call that turns out a duplicate is also told by a sound.
  bool duplicate_beep() const { return duplicate_beep_; }
  const DuplicateIndex& duplicate_index() const { return duplicate_index_; }

  // Things the operator must be told that are not failures.
  std::vector<std::string> TakeNotices();

 private:
  // Contacts other programs logged: each checked as a typed one and, if it
  // passes, logged and announced in the status bar, a duplicate marked
  // there; the contact being typed stays as it is. One that fails the
  // checks is not logged and the status bar says why.
  void LogProgramContact(const std::string& program,
                         const ProgramContact& contact);
  // The line into the journal; one another program moved away is said.
  void AppendToJournal(const std::string& line);
  void ApplySettings(const Settings& settings);
  // The close's first steps: the log saved, the journal closed.
  void CloseLog();
  Settings CurrentSettings() const;
  void RefreshStatusLine();
  // The open dialog, then the loaded rows appended and the status line set.
  void LoadFromOpenDialog(const FileNameQuestion& open_dialog);
  // "Salvat <file>: <n> QSO" for a file just written.
  void ReportSaved(const std::string& path);
  // The Cabrillo file of the log: the definition's version, 2.0 without
  // one, with the given column guide.
  void WriteCabrilloFile(const std::string& path, ColumnGuide guide) const;
  // The minute the contact in the fields would be logged at, as the score
  // counts minutes.
  std::optional<std::int64_t> TypedMinute() const;
  // The receivers of the contacts told what changed in the rows since they
  // were last told: a hand edit saved, a load, a new log, the close.
  void AnnounceChangedRows();
  // F1 to F8 in a digital mode: the key's message as text through fldigi.
  void FldigiMessageKey(int number);
  // The points and frequency the receivers are told: of the contact being
  // logged, judged against the log before it, and of any other row.
  RecordFigures FiguresOfTyped(const std::string& line) const;
  RecordFigures FiguresOfRow(std::string_view row) const;

  Clock clock_;
  // The views of the log and the files outlive the log that tells them of
  // its changes.
  DuplicateIndex duplicate_index_;
  PreviousContactIndex previous_contacts_;
  LogCallIndex log_calls_;
  ContactRateMeter rate_meter_;
  LogFiles files_;
  // With "[UDP] Contacte=" in the settings: where contacts are announced.
  std::optional<ContactBroadcast> broadcast_;
  ContactLog log_;
  ContestChoice contest_;
  Station station_;
  EntryForm form_;
  Keyer keyer_;
  VoiceKeyer voice_;
  // Whether the daemon's next answers are the voice keyer's: the commands
  // taken last were its.
  bool voice_answers_ = false;
  std::string status_line_;
  std::optional<WindowPosition> window_position_;
  ProgramLinks links_;
  // The messages of F1 to F8, sent as text in the digital modes.
  CwSettings messages_;
  FldigiRequests fldigi_;
  std::string rig_line_;
  bool duplicate_beep_ = false;
  // The band and mode of the lists' values the rig was last read on;
  // nothing before the first reading.
  struct RigListValues {
    std::optional<std::string> frequency;
    std::optional<std::string> mode;
  };
  std::optional<RigListValues> rig_followed_;
  // The rig's frequency at the last reading; nothing without a link.
  std::optional<std::int64_t> rig_hertz_;
  // The contact being logged and its figures, until it is announced.
  struct LoggedFigures {
    std::string row;
    RecordFigures figures;
  };
  std::optional<LoggedFigures> logged_figures_;
  std::vector<std::string> notices_;
  // A close saved the log and closed the journal.
  bool log_closed_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
