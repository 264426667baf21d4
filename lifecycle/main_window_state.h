// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
#define TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_

// The state of the running program and every sequence that changes it.
//
// An event flows like this: a window of ui/ copies the texts its widgets
// hold into `fields()` (and the station dialog's into `station_dialog()`),
// calls the handler of the same name here, and then shows what the handler
// decided: the fields and labels, the Call colour, the status line, the rows
// and the focus request. Handlers that touch files throw FileError (or
// InvalidIntegerError) at their first failure, with what was done before
// left done; the window shows the message and the program goes on.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lifecycle/backup_journal.h"
#include "lifecycle/contact_broadcast.h"
#include "lifecycle/entry_fields.h"
#include "lifecycle/settings.h"
#include "logcore/call_substring_index.h"
#include "logcore/callbook.h"
#include "logcore/contact_rate.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_call_index.h"
#include "logcore/previous_contact_index.h"
#include "logcore/rig_answers.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"

namespace tavro {

// A call that holds the text typed in the Call field.
struct PartialCall {
  std::string call;
  bool worked = false;  // already in the log in the current duplicate hour
};

enum class CallColour { kBlack, kRed };

// What a key filter does with a typed character.
enum class KeyVerdict {
  kPass,     // the character reaches the field
  kDiscard,  // dropped (or Enter, already handled)
};

// A line of the status bar that a key or a command caused, shown until the
// next key: a refusal in red, a report of what was done in black.
struct StatusMessage {
  enum class Kind { kReport, kRefusal };
  std::string text;
  Kind kind = Kind::kReport;
};

// A second copy of the program started on the same folder.
class AlreadyRunningError : public std::runtime_error {
 public:
  AlreadyRunningError();
};

// The answer of a save or open dialog: a file name, or nothing on cancel.
using FileNameQuestion = std::function<std::optional<std::string>()>;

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
  void ShutDown();

  // Station data dialog: its fields are a copy of the station data in
  // force, which only "SALVARE" applies.
  void StationDialogShow();    // refills its fields from the data in force
  void StationDialogOk();      // "SALVARE"
  void StationDialogCancel();  // Esc or the close box: nothing changes

  // Entry flow.
  void CallEdited();  // throws FileError for an unreadable callbook
  // A changed callbook is read on a worker while the look-ups answer from
  // the lines read before. Once the read finished, CallbookReadDone takes
  // the new lines and runs the Call field's look-ups again on them.
  bool CallbookReading() const;
  bool CallbookReadFinished() const;
  void CallbookReadDone();  // throws as CallEdited
  // A log taken in whole has its calls indexed for the partial-call check
  // on a worker; once that finished, LogCallsIndexDone takes the index and
  // runs the check again.
  bool LogCallsIndexing() const;
  bool LogCallsIndexFinished() const;
  void LogCallsIndexDone();
  void CallKeyReleased();
  KeyVerdict FilterCallKey(char key);
  KeyVerdict FilterHourKey(char key);
  KeyVerdict FilterMinuteKey(char key);
  KeyVerdict FilterRstReceivedKey(char key);
  KeyVerdict FilterCodeReceivedKey(char key);
  KeyVerdict CountyReceivedKey(char key);  // Enter runs LogQso
  KeyVerdict FilterCodeSentKey(char key);  // Enter returns to Call
  void CodeSentEdited();
  // The Hour field or the date changed: the call is checked again against
  // the time that will be logged.
  void HourEdited();
  // Any key the operator presses: the status message it follows is done.
  void KeyTyped() { message_.reset(); }
  // F12: empties the call, code received and county received, keeping
  // them; F12 again, with nothing typed since, brings them back with the
  // call's look-ups and colour as if it had been typed.
  void AbandonContact();
  // A key changed the text of an entry field: what F12 emptied is gone.
  void EntryTyped() { abandoned_.reset(); }
  // In the lists and the date, arrows and typing change only the value;
  // Enter or a pick in the opened list or calendar confirms it, and the
  // focus goes back to where the contact is typed.
  void ModeEdited();  // the RST defaults of the mode
  void ContestDateChosen(int year, int month, int day);
  void ChoiceConfirmed();
  void ControlTypeConfirmed();
  void AutoCountyChosen();
  // Where the operator put the main window, kept for the next run.
  void WindowMoved(int x, int y);
  // What the rig reported (the frequency in hertz, its own mode's name):
  // the QRG and mode lists follow it with the change steps of the
  // operator's choice, except that the focus stays where the operator is
  // typing. A value outside the lists leaves them as they are.
  void RigReported(std::optional<std::int64_t> hertz,
                   std::optional<std::string> rig_mode);
  // A reading of the rig poller, or nothing when there is no link: the rig
  // part of the status bar shows it, and the lists follow the rig only
  // when its band or mode changed since the last reading, so a choice the
  // operator made while the rig stayed put stands.
  void RigPolled(const std::optional<RigReading>& reading);
  // CW through the rig daemon's keyer. F1 to F8 send the message of that
  // key with the values the contact will be logged with; Esc while one is
  // sending stops it (false when none is, and Esc is then the key's own);
  // the speed moves by steps. Nothing waits for the daemon: the commands
  // are taken by the window for the rig poller, and its answers come back.
  void CwMessageKey(int number);
  bool CwStopKey();
  void CwSpeedKey(int steps);
  std::vector<std::string> TakeKeyerCommands();
  void KeyerAnswered(const std::optional<std::string>& answer);
  void LogQso();
  // The County sent and County received texts padded to three characters.
  struct PaddedCounties {
    std::string sent;
    std::string received;
  };
  PaddedCounties PadCounties() const;

  // Log commands. Each ends with the focus in the Call field, and a save
  // reports in the status bar what it wrote.
  void SaveCabrillo(const FileNameQuestion& save_dialog);
  void SaveAdif();
  void ApplyHandEdits();
  // New-log warning: "Salvez" returns whether the warning closes.
  bool NewLogSaveClick(const FileNameQuestion& save_dialog);
  void NewLogDontSaveClick();
  void NewLogWarningClosed();  // however it closed
  // Load warning: both buttons close it unless they fail.
  void LoadLogSaveClick(const FileNameQuestion& save_dialog,
                        const FileNameQuestion& open_dialog);
  void LoadLogDontSaveClick(const FileNameQuestion& open_dialog);

  // Operations other parts call.
  void SaveWorkingLog();
  void AppendToJournal(const std::string& line);

  // The rows of the log pane. A hand edit replaces them all at once, or
  // only the rows it changed: [first, first + count) by `replacement`. The
  // indexes the rows feed are built again when next asked, not at every
  // key typed in the pane.
  const std::vector<std::string>& rows() const { return rows_; }
  void SetRows(std::vector<std::string> rows);
  void ReplaceRowRange(std::size_t first, std::size_t count,
                       std::vector<std::string> replacement);
  // Moves on whenever the rows change other than by a logged contact being
  // appended, so a pane knows when to show them anew.
  std::uint64_t rows_revision() const { return rows_revision_; }

  EntryFields& fields() { return fields_; }
  const EntryFields& fields() const { return fields_; }
  StationData& station_dialog() { return station_dialog_; }
  // The station data in force: the Cabrillo header's and the settings'.
  const StationData& station() const { return station_; }
  // The name the Cabrillo save dialog proposes: the callsign's, ".log".
  std::string ProposedCabrilloName() const;
  const std::string& station_callsign() const { return station_callsign_; }
  const std::string& title() const { return title_; }
  const std::string& program_directory() const { return program_directory_; }
  const std::string& start_clock() const { return start_clock_; }
  const std::string& contest_date_text() const { return contest_date_text_; }
  // The date of contest_date_text(), for the date field.
  struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
  };
  const Date& contest_date() const { return contest_date_; }
  const std::optional<WindowPosition>& window_position() const {
    return window_position_;
  }
  const std::string& normalised_call() const { return normalised_call_; }
  const std::string& callbook_information() const { return information_; }
  const std::string& previous_contact() const { return previous_contact_; }
  CallColour call_colour() const { return call_colour_; }
  const std::string& status_line() const { return status_line_; }
  const std::optional<StatusMessage>& message() const { return message_; }
  // The rate part of the status bar, kept up with every change of the rows.
  const std::string& rate_line() const { return rate_line_; }
  // The rig daemon's "HOST:PORT" from the settings; empty: no rig followed.
  const std::string& rig_address() const { return rig_address_; }
  // The rig part of the status bar; empty until the first reading.
  const std::string& rig_line() const { return rig_line_; }
  // Whether a call that turns out a duplicate is also told by a sound.
  bool duplicate_beep() const { return duplicate_beep_; }
  // While the Call field holds three characters or more: the calls of the
  // callbook and of the log that contain them, the equal one first, then
  // in alphabetical order; at most kMaxPartialCalls.
  const std::vector<PartialCall>& partial_calls() const {
    return partial_calls_;
  }
  static constexpr std::size_t kMaxPartialCalls = 24;
  const DuplicateIndex& duplicate_index() const { return duplicate_index_; }
  bool journal_open() const { return journal_ && journal_->is_open(); }

  // The control a handler asked to focus, once; nothing if none asked.
  std::optional<Focus> TakeFocusRequest();
  // Things the operator must be told that are not failures.
  std::vector<std::string> TakeNotices();

  std::string WorkingLogPath() const;
  std::string JournalPath() const;
  std::string CallbookPath() const;
  std::string SettingsFilePath() const;

 private:
  void ApplySettings(const Settings& settings);
  Settings CurrentSettings() const;
  void RefreshStatusLine();
  void RefreshRateLine();
  // `update_callbook` when no look-up has just brought it up to its file.
  void RefreshPartialCalls(bool update_callbook);
  // Renames the file to its name with ".necitit-" and the date and time;
  // returns the new name.
  std::string KeepAside(const std::string& path);
  void KeepUnreadableWorkingLogAside();
  // A last row cut short by a crash in the middle of its append is the
  // start of the journal's last line, synced before: it is completed from
  // there, and the operator told.
  void CompleteTornRow(std::vector<std::string>& rows);
  // The settings into the file's own lines; an unreadable file is kept
  // aside first and the operator told its new name.
  void SaveSettings();
  void ReplaceRows(std::vector<std::string> rows);
  // The previous-contact index brought up to the rows as they stand.
  const PreviousContactIndex& PreviousContacts();
  // The log's calls for the partial check: those indexed so far, while
  // rows replaced are indexed again on a worker.
  const CallSubstringIndex& LogCalls();
  // The indexes of the rows made, or started, after a load, so that the
  // first keystroke in the Call field does not wait for them.
  void IndexRows();
  // The open dialog, then the loaded rows appended and the status line set.
  void LoadFromOpenDialog(const FileNameQuestion& open_dialog);
  // A contact's band, mode and time checked, and its exchange, before it is
  // logged; false, with the operator told why, when it is not logged yet.
  bool ContactReady();
  // The duplicate colour and previous contact, and the partial calls' marks,
  // for the time in the fields.
  void CheckCallAgain();
  void Report(std::string text);
  void Refuse(std::string text);
  // "Salvat <file>: <n> QSO" for a file just written.
  void ReportSaved(const std::string& path);
  // The receivers of the contacts told what changed in the rows since they
  // were last told, and a failed datagram said once.
  void AnnounceChangedRows();
  void TellBroadcastFailure();
  void RestoreAbandonedContact();

  std::string executable_path_;
  Clock clock_;

  std::string program_directory_;
  std::vector<std::string> rows_;
  std::uint64_t rows_revision_ = 0;
  EntryFields fields_;
  StationData station_;
  StationData station_dialog_;
  std::string station_callsign_;
  std::string title_;
  std::string start_clock_;
  std::string contest_date_text_;
  std::string normalised_call_;
  std::string information_;  // the callbook information line
  std::string previous_contact_;
  CallColour call_colour_ = CallColour::kBlack;
  std::string status_line_;
  std::string rate_line_;
  std::string rig_address_;
  std::string rig_line_;
  bool duplicate_beep_ = false;
  std::optional<StatusMessage> message_;
  CwSettings cw_;
  int cw_speed_ = 25;
  std::vector<std::string> keyer_commands_;
  // When the message sent last ends, by the speed, in seconds of the clock.
  std::optional<std::int64_t> cw_sending_until_;
  Date contest_date_;
  std::optional<WindowPosition> window_position_;
  // The contact the operator was told lacks part of its exchange: Enter
  // again on the same texts logs it as it is.
  std::optional<EntryFields> warned_incomplete_;
  // With "[UDP] Contacte=" in the settings: where contacts are announced.
  std::optional<ContactBroadcast> broadcast_;
  bool rows_changed_since_announced_ = false;
  // The band and mode of the lists' values the rig was last read on;
  // nothing before the first reading.
  struct RigListValues {
    std::optional<std::string> frequency;
    std::optional<std::string> mode;
  };
  std::optional<RigListValues> rig_followed_;
  std::vector<PartialCall> partial_calls_;
  // The rate of the rows of this revision, up to this count.
  ContactRateMeter rate_meter_;
  std::uint64_t rate_revision_ = ~std::uint64_t{0};
  std::size_t rate_row_count_ = 0;
  // What the last look-up left in the County received field.
  std::string county_looked_up_;
  // The log's calls for the partial check, made again when the rows'
  // revision moved (a logged contact adds its call as it is).
  LogCallIndex log_calls_;
  std::uint64_t log_calls_revision_ = ~std::uint64_t{0};
  DuplicateIndex duplicate_index_;
  // Indexes the rows of this revision, and the contacts logged since. A
  // hand edit that changes rows in place is followed row by row; one that
  // adds or removes rows only moves the revision on, and the index is built
  // again at the next key in the Call field, not at every key in the pane.
  PreviousContactIndex previous_contacts_;
  std::uint64_t previous_contacts_revision_ = 0;
  // Held from start-up until this object goes.
  InstanceLock instance_lock_;
  std::optional<BackupJournal> journal_;
  std::optional<Callbook> callbook_;
  // The working log file existed but could not be read at start-up: it is
  // kept aside under a new name before the first save would replace it.
  bool working_log_unreadable_ = false;
  // The working log's bytes of the rows of this revision, up to this count.
  std::string log_bytes_;
  std::uint64_t log_bytes_revision_ = ~std::uint64_t{0};
  std::size_t log_bytes_row_count_ = 0;
  // The working log file holds these first rows of this revision, each
  // with CR LF, as the program wrote them: a contact's save appends its row
  // alone. Any other change of the rows has the file written whole.
  std::uint64_t file_revision_ = ~std::uint64_t{0};
  std::size_t file_row_count_ = 0;
  // The settings file existed but could not be read at start-up: the
  // defaults stand in for it, and it is kept aside before it is written.
  bool settings_unreadable_ = false;
  std::optional<Focus> focus_request_;
  std::vector<std::string> notices_;
  // The texts the last F12 emptied, until something is typed.
  struct AbandonedTexts {
    std::string call;
    std::string code_received;
    std::string county_received;
  };
  std::optional<AbandonedTexts> abandoned_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
