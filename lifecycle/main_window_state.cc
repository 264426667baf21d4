// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/main_window_state.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <iterator>
#include <new>
#include <system_error>
#include <utility>

#include "lifecycle/program_directory.h"
#include "lifecycle/start_clock.h"
#include "lifecycle/working_log.h"
#include "logcore/contact_rate.h"
#include "logcore/log_line.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {

AlreadyRunningError::AlreadyRunningError()
    : std::runtime_error(
          "Programul ruleaza deja din acest director. Inchideti cealalta "
          "copie inainte de a porni una noua.") {}

namespace {

// A start-up step that failed other than on a file, in the operator's words
// and with the system's reason.
std::string StartUpFailure(const std::string& step,
                           const std::exception& error) {
  std::string reason = error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    reason = "memorie insuficienta";
  } else if (const auto* system =
                 dynamic_cast<const std::system_error*>(&error)) {
    reason = system->code().message();
  }
  return "La pornire, " + step + " (" + reason + ").";
}

// The file's own name, without its folder.
std::string NameInFolder(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

MainWindowState::MainWindowState(std::string executable_path, Clock clock)
    : executable_path_(std::move(executable_path)), clock_(std::move(clock)) {}

std::string MainWindowState::WorkingLogPath() const {
  return program_directory_ + kWorkingLogName;
}
std::string MainWindowState::JournalPath() const {
  return program_directory_ + kJournalName;
}
std::string MainWindowState::CallbookPath() const {
  return program_directory_ + "_Index.txt";
}
std::string MainWindowState::SettingsFilePath() const {
  return SettingsPath(executable_path_);
}

void MainWindowState::ApplySettings(const Settings& settings) {
  station_ = settings.station;
  window_position_ = settings.window_position;
  fields_.county_sent = settings.county_sent;
  fields_.frequency = settings.frequency;
  fields_.control_type = settings.control_type;
  fields_.mode = settings.mode;
  fields_.code_sent = settings.code_sent;
  fields_.rst_sent = settings.rst_sent;
  fields_.rst_received = settings.rst_received;
  fields_.auto_county = settings.auto_county;
  rig_address_ = settings.rig_address;
  duplicate_beep_ = settings.duplicate_beep;
  cw_ = settings.cw;
  cw_speed_ = settings.cw.speed;
  // Of the field rules, only the Code sent field's runs on start-up values.
  CodeSentEdited();
}

Settings MainWindowState::CurrentSettings() const {
  Settings settings;
  settings.station = station_;
  settings.window_position = window_position_;
  settings.frequency = fields_.frequency;
  settings.control_type = fields_.control_type;
  settings.mode = fields_.mode;
  settings.code_sent = fields_.code_sent;
  settings.rst_sent = fields_.rst_sent;
  settings.rst_received = fields_.rst_received;
  settings.auto_county = fields_.auto_county;
  return settings;
}

std::vector<std::string> MainWindowState::StartUp() {
  std::vector<std::string> failures;
  program_directory_ = ProgramDirectory(executable_path_);
  // Taken before any file is touched and held while this object lives, even
  // after a failed shutdown, so that no second copy ever runs beside it.
  try {
    instance_lock_.Acquire(program_directory_);
  } catch (const FileLockedError&) {
    throw AlreadyRunningError();
  } catch (const FileError& error) {
    notices_.push_back(
        "Directorul programului \"" + error.file_name() +
        "\" nu permite blocarea fisierelor (" + error.reason() +
        "). O a doua copie a programului pornita din acest director nu va "
        "fi oprita: porniti una singura.");
  }
  // What a save cut short by a crash left; only the program's own names.
  RemoveLeftoverTemporaries(
      program_directory_, {kWorkingLogName, NameInFolder(SettingsFilePath())});
  // Every step runs, whatever failed before it: the program goes on with
  // what it has, and each failure is told by name. A file not read whole is
  // never written over: it is kept aside before the first save.
  Settings settings;
  try {
    settings = ReadSettings(SettingsFilePath());
  } catch (const FileError& error) {
    settings_unreadable_ = true;
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    settings_unreadable_ = true;
    failures.push_back(StartUpFailure(
        "setarile din \"" + SettingsFilePath() + "\" nu au putut fi citite",
        error));
  }
  ApplySettings(settings);
  station_dialog_ = station_;
  station_callsign_ = station_.callsign;
  title_ = "    " + station_callsign_;
  duplicate_index_.Clear();
  callbook_.emplace(CallbookPath());
  try {
    callbook_->LoadInBackground();
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "callbook-ul \"" + CallbookPath() + "\" nu a putut fi citit", error));
  }

  std::vector<std::string> rows;
  bool file_as_written = true;
  try {
    if (FileExists(WorkingLogPath())) {
      WorkingLogFile file = ReadWorkingLogFile(WorkingLogPath());
      rows = std::move(file.rows);
      file_as_written = file.as_written;
      if (file.last_row_torn) CompleteTornRow(rows);
    }
  } catch (const FileError& error) {
    working_log_unreadable_ = true;
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    rows.clear();
    working_log_unreadable_ = true;
    failures.push_back(StartUpFailure(
        "logul \"" + WorkingLogPath() + "\" nu a putut fi citit", error));
  }
  try {
    ReplaceRows(std::move(rows));
  } catch (const std::exception& error) {
    failures.push_back(
        StartUpFailure("rata contactelor nu a putut fi calculata", error));
  }
  if (file_as_written && !working_log_unreadable_) {
    file_revision_ = rows_revision_;
    file_row_count_ = rows_.size();
  }

  journal_.emplace(JournalPath());
  try {
    journal_->Open();
  } catch (const FileLockedError& error) {
    // Held open without sharing writing: a backup tool, or the program
    // started on the same shared folder from another computer, whose lock
    // this one cannot see.
    failures.push_back(
        error.file_name() +
        ": deschis de alt program, poate de tavro pornit din acelasi director "
        "de pe alt calculator. Contactele nu pot fi scrise in jurnal cat timp "
        "celalalt il tine deschis.");
  } catch (const FileError& error) {
    failures.push_back(error.what());
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "jurnalul \"" + JournalPath() + "\" nu a putut fi deschis", error));
  }

  if (!settings.contacts_address.empty()) {
    broadcast_.emplace(settings.contacts_address);
    if (broadcast_->sending()) {
      broadcast_->Known(rows_);
    } else {
      broadcast_.reset();
      failures.push_back(
          "Adresa \"" + settings.contacts_address +
          "\" din sectiunea [UDP] a setarilor nu este o adresa numerica "
          "HOST:PORT: contactele nu se trimit.");
    }
  }
  try {
    duplicate_index_.Build(rows_);
    IndexRows();
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "indexurile logului nu au putut fi construite: dublurile si "
        "contactele anterioare nu apar pentru contactele de dinainte",
        error));
  }
  const UtcTime now = clock_();
  start_clock_ = StartClockText(now);
  // The time and date on screen are the ones a contact logged now gets.
  fields_.hour = start_clock_.substr(0, 2);
  fields_.minute = start_clock_.substr(2, 2);
  contest_date_ = Date{now.year, now.month, now.day};
  contest_date_text_ = ContestDateText(now.year, now.month, now.day);
  return failures;
}

void MainWindowState::Activated() {
  focus_request_ = Focus::kCall;
  RefreshStatusLine();
}

void MainWindowState::ShutDown() {
  AnnounceChangedRows();
  SaveWorkingLog();
  journal_->Close();
  // The log and the journal are safe by now; settings that cannot be
  // written (a file the operator protected) are said, and the program ends.
  try {
    SaveSettings();
  } catch (const FileError& error) {
    notices_.push_back(
        "Setarile nu au putut fi scrise: " + std::string(error.what()) +
        ". Logul si jurnalul sunt salvate.");
  }
  duplicate_index_.Clear();
  ReplaceRows({});
}

void MainWindowState::StationDialogShow() { station_dialog_ = station_; }

void MainWindowState::StationDialogCancel() { station_dialog_ = station_; }

void MainWindowState::StationDialogOk() {
  station_ = station_dialog_;
  fields_.county_sent = station_dialog_.county;
  station_callsign_ = station_dialog_.callsign;
  title_ = station_dialog_.callsign;
}

void MainWindowState::WindowMoved(int x, int y) {
  window_position_ = WindowPosition{x, y};
}

void MainWindowState::Report(std::string text) {
  message_ = StatusMessage{std::move(text), StatusMessage::Kind::kReport};
}

void MainWindowState::Refuse(std::string text) {
  message_ = StatusMessage{std::move(text), StatusMessage::Kind::kRefusal};
}

void MainWindowState::RefreshStatusLine() {
  status_line_ = "  Total qso: " + std::to_string(rows_.size());
}

void MainWindowState::RefreshRateLine() {
  if (rate_revision_ != rows_revision_ || rate_row_count_ > rows_.size()) {
    rate_meter_.Assign(rows_);
    rate_revision_ = rows_revision_;
  } else {
    for (std::size_t row = rate_row_count_; row < rows_.size(); ++row) {
      rate_meter_.Add(rows_[row]);
    }
  }
  rate_row_count_ = rows_.size();
  const ContactRate rate = rate_meter_.Rate();
  rate_line_ = "Rata: ";
  if (rate.per_hour) {
    rate_line_ += std::to_string(*rate.per_hour) + "/ora (ultimele " +
                  std::to_string(rate.newest_count) + ")";
  } else {
    rate_line_ += "-";
  }
  rate_line_ += ", " + std::to_string(rate.in_last_hour) + " in 60 min";
}

void MainWindowState::ReplaceRows(std::vector<std::string> rows) {
  rows_ = std::move(rows);
  ++rows_revision_;
  rows_changed_since_announced_ = true;
  RefreshRateLine();
}

void MainWindowState::SetRows(std::vector<std::string> rows) {
  ReplaceRows(std::move(rows));
}

void MainWindowState::ReplaceRowRange(std::size_t first, std::size_t count,
                                      std::vector<std::string> replacement) {
  first = std::min(first, rows_.size());
  count = std::min(count, rows_.size() - first);
  // The rate follows the rows that change, not all of them again.
  const bool rate_current =
      rate_revision_ == rows_revision_ && rate_row_count_ == rows_.size();
  if (rate_current) {
    for (std::size_t row = first; row < first + count; ++row) {
      rate_meter_.Remove(rows_[row]);
    }
  }
  // Rows changed in place move no other row, so the previous-contact index
  // follows them instead of being built again at the next Call key.
  const bool previous_contacts_follow =
      previous_contacts_revision_ == rows_revision_ &&
      count == replacement.size();
  const std::size_t replacement_size = replacement.size();
  const auto at = rows_.begin() + std::ptrdiff_t(first);
  const std::size_t kept = std::min(count, replacement.size());
  // Swapped, so that `replacement` keeps the rows they replace.
  std::swap_ranges(replacement.begin(),
                   replacement.begin() + std::ptrdiff_t(kept), at);
  if (count > kept) {
    rows_.erase(at + std::ptrdiff_t(kept), at + std::ptrdiff_t(count));
  } else {
    rows_.insert(
        at + std::ptrdiff_t(kept),
        std::make_move_iterator(replacement.begin() + std::ptrdiff_t(kept)),
        std::make_move_iterator(replacement.end()));
  }
  ++rows_revision_;
  rows_changed_since_announced_ = true;
  if (previous_contacts_follow) {
    for (std::size_t i = 0; i < count; ++i) {
      previous_contacts_.Replace(rows_, first + i, replacement[i]);
    }
    previous_contacts_revision_ = rows_revision_;
  }
  if (rate_current) {
    for (std::size_t row = first; row < first + replacement_size; ++row) {
      rate_meter_.Add(rows_[row]);
    }
    rate_revision_ = rows_revision_;
    rate_row_count_ = rows_.size();
  }
  RefreshRateLine();
}

void MainWindowState::IndexRows() {
  PreviousContacts();
  LogCalls();
}

const PreviousContactIndex& MainWindowState::PreviousContacts() {
  if (previous_contacts_revision_ != rows_revision_) {
    previous_contacts_.Build(rows_);
    previous_contacts_revision_ = rows_revision_;
  }
  return previous_contacts_;
}

std::optional<Focus> MainWindowState::TakeFocusRequest() {
  auto focus = focus_request_;
  focus_request_.reset();
  return focus;
}

std::vector<std::string> MainWindowState::TakeNotices() {
  return std::exchange(notices_, {});
}

std::string MainWindowState::KeepAside(const std::string& path) {
  const UtcTime now = clock_();
  const std::string name =
      path + ".necitit-" + ContestDateText(now.year, now.month, now.day) + "-" +
      StartClockText(now) + PadZeroLeft(std::to_string(now.second), 2);
  // A file kept aside before, in the same second or under a clock that
  // repeats, is never replaced: the next free name is taken.
  constexpr int kMostCopies = 1000;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string kept =
        copy == 1 ? name : name + "-" + std::to_string(copy);
    if (RenameWithoutReplacing(path, kept)) return kept;
  }
  throw FileError(path, SystemReason(EEXIST));
}

void MainWindowState::CompleteTornRow(std::vector<std::string>& rows) {
  std::string journal;
  try {
    if (FileExists(JournalPath())) journal = ReadFileBytes(JournalPath());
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
  rows.back() = lines.back();
  notices_.push_back("Ultimul rand din \"" + WorkingLogPath() +
                     "\" fusese scris doar in parte la o oprire neasteptata. "
                     "A fost completat din jurnal: " +
                     lines.back());
}

void MainWindowState::KeepUnreadableWorkingLogAside() {
  const std::string kept = KeepAside(WorkingLogPath());
  working_log_unreadable_ = false;
  notices_.push_back("Fisierul de log \"" + WorkingLogPath() +
                     "\" nu a putut fi citit la pornire. A fost pastrat ca \"" +
                     kept + "\".");
}

void MainWindowState::SaveSettings() {
  const std::string path = SettingsFilePath();
  IniFile ini;
  if (!settings_unreadable_) {
    try {
      ini = LoadSettingsFile(path);
    } catch (const FileError&) {
      settings_unreadable_ = true;
    }
  }
  // What the file held is not known, so nothing may replace it: it is kept
  // under a new name and a fresh file is written.
  if (settings_unreadable_) {
    if (FileExists(path)) {
      const std::string kept = KeepAside(path);
      notices_.push_back("Fisierul de setari \"" + path +
                         "\" nu a putut fi citit. A fost pastrat ca \"" + kept +
                         "\".");
    }
    settings_unreadable_ = false;
  }
  PutSettings(CurrentSettings(), ini);
  ini.Save(path);
}

void MainWindowState::SaveWorkingLog() {
  if (working_log_unreadable_) {
    if (FileExists(WorkingLogPath())) {
      KeepUnreadableWorkingLogAside();
    } else {
      working_log_unreadable_ = false;
    }
  }
  // Contacts logged since the file matched the log are appended, each
  // row alone; a failed append leaves the file's end unknown, so the file
  // is written whole then.
  if (file_revision_ == rows_revision_ && file_row_count_ < rows_.size() &&
      FileExists(WorkingLogPath())) {
    try {
      AppendWorkingLogRows(WorkingLogPath(), rows_, file_row_count_);
      file_row_count_ = rows_.size();
      return;
    } catch (const FileError&) {
      file_revision_ = ~std::uint64_t{0};
    }
  }
  // The bytes saved last are kept: a contact appended adds its line alone,
  // so a save costs the write rather than joining every row again.
  if (log_bytes_revision_ != rows_revision_ ||
      log_bytes_row_count_ > rows_.size()) {
    // Not cleared: a new log's bytes would keep the old one's room.
    log_bytes_ = std::string();
    std::size_t size = 0;
    for (const std::string& row : rows_) size += row.size() + 2;
    log_bytes_.reserve(size);
    log_bytes_row_count_ = 0;
    log_bytes_revision_ = rows_revision_;
  }
  for (; log_bytes_row_count_ < rows_.size(); ++log_bytes_row_count_) {
    AppendWorkingLogRow(log_bytes_, rows_[log_bytes_row_count_]);
  }
  ReplaceFileDurably(WorkingLogPath(), log_bytes_);
  file_revision_ = rows_revision_;
  file_row_count_ = rows_.size();
}

void MainWindowState::AnnounceChangedRows() {
  if (!broadcast_ || !rows_changed_since_announced_) return;
  broadcast_->Follow(rows_, RecordStation{station_.contest, station_callsign_});
  rows_changed_since_announced_ = false;
  TellBroadcastFailure();
}

void MainWindowState::TellBroadcastFailure() {
  if (const auto failure = broadcast_->TakeFailure()) {
    Report("UDP: contactele nu au putut fi trimise (" + *failure + ").");
  }
}

void MainWindowState::AppendToJournal(const std::string& line) {
  journal_->Append(line);
  if (journal_->TakeReopenedByName()) {
    Report("Jurnalul \"" + JournalPath() +
           "\" fusese sters sau mutat de alt program: contactele continua "
           "intr-unul nou cu acelasi nume.");
  }
}

}  // namespace tavro
