// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_
#define TAVRO_LIFECYCLE_MAIN_WINDOW_STATE_H_

// The running program as the main window sees it: the contact log and its
// views, the files, the station and the entry form, wired together for the
// window's events.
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
  void StationDialogCancel() { station_.DialogCancel(); }

  // Entry flow. A changed callbook is read on a worker while the look-ups
  // answer from the lines read before; once the read finished,
  // CallbookReadDone takes the new lines and runs the Call field's look-ups
  // again on them. A log taken in whole has its calls indexed for the
  // partial-call check on a worker in the same way.
  void CallEdited() { form_.CallEdited(); }  // throws for a bad callbook
  bool CallbookReading() const { return form_.CallbookReading(); }
  bool CallbookReadFinished() const { return form_.CallbookReadFinished(); }
  void CallbookReadDone() { form_.CallbookReadDone(); }
  bool LogCallsIndexing() const { return form_.LogCallsIndexing(); }
  bool LogCallsIndexFinished() const { return form_.LogCallsIndexFinished(); }
  void LogCallsIndexDone() { form_.LogCallsIndexDone(); }
  void CallKeyReleased() { form_.CallKeyReleased(); }
  KeyVerdict FilterCallKey(char key) { return form_.FilterCallKey(key); }
  KeyVerdict FilterHourKey(char key) { return form_.FilterHourKey(key); }
  KeyVerdict FilterMinuteKey(char key) { return form_.FilterMinuteKey(key); }
  KeyVerdict FilterRstReceivedKey(char key) {
    return form_.FilterRstReceivedKey(key);
  }
  KeyVerdict FilterCodeReceivedKey(char key) {
    return form_.FilterCodeReceivedKey(key);
  }
  KeyVerdict CountyReceivedKey(char key);  // Enter runs LogQso
  KeyVerdict FilterCodeSentKey(char key) {
    return form_.FilterCodeSentKey(key);
  }
  void CodeSentEdited() { form_.CodeSentEdited(); }
  // The Hour field or the date changed: the call is checked again against
  // the time that will be logged.
  void HourEdited() { form_.HourEdited(); }
  // The minute or the county received changed: with a contest definition
  // the call is judged again, as its stage and multiplier may change.
  void JudgedTextEdited() { form_.JudgedTextEdited(); }
  // Any key the operator presses: the status message it follows is done.
  void KeyTyped() { form_.KeyTyped(); }
  // F12: empties the call, code received and county received, keeping
  // them; F12 again, with nothing typed since, brings them back with the
  // call's look-ups and colour as if it had been typed.
  void AbandonContact() { form_.AbandonContact(); }
  // A key changed the text of an entry field: what F12 emptied is gone.
  void EntryTyped() { form_.EntryTyped(); }
  // In the lists and the date, arrows and typing change only the value;
  // Enter or a pick in the opened list or calendar confirms it, and the
  // focus goes back to where the contact is typed.
  void ModeEdited() { form_.ModeEdited(); }  // the RST defaults of the mode
  void ContestDateChosen(int year, int month, int day) {
    form_.DateChosen(year, month, day);
  }
  void ChoiceConfirmed() { form_.ChoiceConfirmed(); }
  void ControlTypeConfirmed() { form_.ControlTypeConfirmed(); }
  void AutoCountyChosen() { form_.AutoCountyChosen(); }
  // Where the operator put the main window, kept for the next run.
  void WindowMoved(int x, int y) { window_position_ = WindowPosition{x, y}; }
  // What the rig reported (the frequency in hertz, its own mode's name):
  // the QRG and mode lists follow it with the change steps of the
  // operator's choice, except that the focus stays where the operator is
  // typing. A value outside the lists leaves them as they are.
  void RigReported(std::optional<std::int64_t> hertz,
                   std::optional<std::string> rig_mode) {
    form_.RigReported(hertz, std::move(rig_mode));
  }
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
  // Contacts other programs logged: each checked as a typed one and, if it
  // passes, logged and announced in the status bar, a duplicate marked
  // there; the contact being typed stays as it is. One that fails the
  // checks is not logged and the status bar says why.
  void LogProgramContact(const std::string& program,
                         const ProgramContact& contact);
  // What came on WSJT-X's port: its "QSO Logged" datagrams are logged, its
  // other messages ignored, a malformed datagram said in the status bar.
  void WsjtxDatagramsReceived(const DatagramListener::Received& received);
  // "[WSJTX] Port=" of the settings; 0: none listened to.
  int wsjtx_port() const { return wsjtx_port_; }
  // fldigi: F9 asks for the call, RST and exchange its log fields hold,
  // which come into the entry fields when they arrive; in "RY" and "DG"
  // F1 to F8 send their messages as text through it; without a rig daemon
  // its frequency and modem are followed as the rig's would be.
  const std::string& fldigi_address() const { return fldigi_address_; }
  bool follows_fldigi() const {
    return !fldigi_address_.empty() && rig_address_.empty();
  }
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
  using PaddedCounties = EntryForm::PaddedCounties;
  PaddedCounties PadCounties() const { return form_.PadCounties(); }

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
  void NewLogWarningClosed();  // however it closed
  // Load warning: both buttons close it unless they fail.
  void LoadLogSaveClick(const FileNameQuestion& save_dialog,
                        const FileNameQuestion& open_dialog);
  void LoadLogDontSaveClick(const FileNameQuestion& open_dialog);

  // Operations other parts call.
  void SaveWorkingLog() { files_.SaveWorkingLog(log_.rows()); }
  // A contact after a hand edit has the whole log written on a worker:
  // whether that runs, and a wait for it, which throws what it failed with.
  bool LogRewriting() const { return files_.rewriting(); }
  void WaitForLogWritten() { files_.WaitForRewrite(); }
  void AppendToJournal(const std::string& line);

  // The rows of the log pane.
  const LogRows& rows() const { return log_.rows(); }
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

  EntryFields& fields() { return form_.fields(); }
  const EntryFields& fields() const { return form_.fields(); }
  StationData& station_dialog() { return station_.dialog(); }
  std::string& station_dialog_definition() {
    return station_.dialog_definition();
  }
  // The contest definitions beside the program, as the dialog lists them.
  const std::vector<std::string>& contest_definitions() const {
    return contest_.definitions();
  }
  // The file name of the definition in force; empty for none.
  const std::string& contest_definition() const { return contest_.file_name(); }
  const std::vector<std::string>& contest_definition_names() const {
    return contest_.definition_names();
  }
  // The rules of the contest chosen, or null for none.
  const ContestRules* contest_rules() const { return contest_.rules(); }
  // With a contest definition: the score line for the stage of the time in
  // the fields, and the multiplier counties not yet worked there, computed
  // from the log each time; both empty without one.
  std::string score_line() const;
  std::vector<std::string> missing_counties() const;
  // The station data in force: the Cabrillo header's and the settings'.
  const StationData& station() const { return station_.data(); }
  std::string ProposedCabrilloName() const {
    return station_.ProposedCabrilloName();
  }
  const std::string& station_callsign() const { return station_.callsign(); }
  const std::string& title() const { return station_.title(); }
  const std::string& program_directory() const {
    return files_.program_directory();
  }
  const std::string& start_clock() const { return start_clock_; }
  const std::string& contest_date_text() const {
    return form_.contest_date_text();
  }
  using Date = ContestDate;
  const Date& contest_date() const { return form_.contest_date(); }
  const std::optional<WindowPosition>& window_position() const {
    return window_position_;
  }
  const std::string& normalised_call() const { return form_.normalised_call(); }
  const std::string& callbook_information() const {
    return form_.callbook_information();
  }
  const std::string& previous_contact() const {
    return form_.previous_contact();
  }
  CallColour call_colour() const { return form_.call_colour(); }
  const std::string& status_line() const { return status_line_; }
  const std::optional<StatusMessage>& message() const {
    return form_.message();
  }
  // The rate part of the status bar, following every change of the rows.
  std::string rate_line() const;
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
    return form_.partial_calls();
  }
  static constexpr std::size_t kMaxPartialCalls = EntryForm::kMaxPartialCalls;
  const DuplicateIndex& duplicate_index() const { return duplicate_index_; }
  bool journal_open() const { return files_.journal_open(); }

  // The control a handler asked to focus, once; nothing if none asked.
  std::optional<Focus> TakeFocusRequest() { return form_.TakeFocusRequest(); }
  // Things the operator must be told that are not failures.
  std::vector<std::string> TakeNotices();

  std::string WorkingLogPath() const { return files_.WorkingLogPath(); }
  std::string JournalPath() const { return files_.JournalPath(); }
  std::string CallbookPath() const { return files_.CallbookPath(); }
  std::string SettingsFilePath() const { return files_.SettingsFilePath(); }

 private:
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
  std::string start_clock_;
  std::optional<WindowPosition> window_position_;
  std::string rig_address_;
  int wsjtx_port_ = 0;
  std::string fldigi_address_;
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
