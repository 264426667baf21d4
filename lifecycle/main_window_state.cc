// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/main_window_state.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "lifecycle/contact_check.h"
#include "lifecycle/contact_figures.h"
#include "lifecycle/start_clock.h"
#include "lifecycle/start_up_failure.h"
#include "logcore/cabrillo_category.h"
#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "platform/file_error.h"

namespace tavro {
MainWindowState::MainWindowState(std::string executable_path, Clock clock)
    : clock_(clock),
      files_(std::move(executable_path), clock),
      contest_(log_, files_.program_directory()),
      form_(LogLookUps{log_, duplicate_index_, previous_contacts_, log_calls_,
                       contest_}),
      logger_(log_, files_, form_),
      rig_(form_, contest_),
      programs_(form_, contest_, station_, logger_, clock),
      commands_(
          LogCommands::Parts{log_, files_, contest_, station_, form_, clock}) {
  // The call check judges the call by the indexes and the score: it is
  // told of a change after them.
  for (ContactLogView* view : std::initializer_list<ContactLogView*>{
           &duplicate_index_, &previous_contacts_, &log_calls_, &log_status_,
           &files_, &form_.call_check()}) {
    log_.Register(*view);
  }
}

void MainWindowState::ApplySettings(const Settings& settings) {
  station_.Start(settings.station);
  window_position_ = settings.window_position;
  EntryFields& fields = form_.contact().fields;
  fields.county_sent = settings.county_sent;
  fields.frequency = settings.frequency;
  fields.control_type = settings.control_type;
  fields.mode = settings.mode;
  fields.code_sent = settings.code_sent;
  fields.rst_sent = settings.rst_sent;
  fields.rst_received = settings.rst_received;
  fields.auto_county = settings.auto_county;
  duplicate_beep_ = settings.duplicate_beep;
  programs_.Configure(settings);
  // Of the field rules, only the Code sent field's runs on start-up values.
  form_.sent().CodeSentEdited();
}

Settings MainWindowState::CurrentSettings() const {
  const EntryFields& fields = form_.contact().fields;
  Settings settings;
  settings.station = station_.data();
  settings.window_position = window_position_;
  settings.frequency = fields.frequency;
  settings.control_type = fields.control_type;
  settings.mode = fields.mode;
  settings.code_sent = form_.sent().own_code_sent();
  settings.rst_sent = form_.sent().own_rst_sent();
  settings.rst_received = fields.rst_received;
  settings.auto_county = fields.auto_county;
  settings.contest_definition = contest_.ForSettings();
  return settings;
}

std::vector<std::string> MainWindowState::StartUp() {
  std::vector<std::string> failures;
  files_.LockFolder();
  files_.RemoveLeftoverTemporaries();
  // Every step runs, whatever failed before it: the program goes on with
  // what it has, and each failure is told by name. A file not read whole is
  // never written over: it is kept aside before the first save.
  const Settings settings = files_.ReadSettings(failures);
  ApplySettings(settings);
  try {
    form_.call_check().callbook().Start(files_.CallbookPath());
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "callbook-ul \"" + files_.CallbookPath() + "\" nu a putut fi citit",
        error));
  }
  LogRows rows = files_.ReadWorkingLog(failures);
  try {
    log_.ReplaceAll(std::move(rows));
    files_.WorkingLogRead(log_.size());
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "indexurile logului nu au putut fi construite: dublurile si "
        "contactele anterioare nu apar pentru contactele de dinainte",
        error));
  }
  files_.OpenJournal(failures);
  contest_.ListDefinitions();
  contest_.SetListener(station_.listener());
  form_.sent().EntrantChosen(settings.county_sent);
  if (settings.contest_definition && !settings.contest_definition->empty()) {
    try {
      contest_.Choose(*settings.contest_definition);
      if (!contest_.countries_notice().empty()) {
        failures.push_back(contest_.countries_notice());
      }
    } catch (const std::exception& error) {
      failures.push_back(std::string(error.what()) +
                         ". Programul merge fara regulament.");
    }
  }

  if (!settings.contacts_address.empty()) {
    broadcast_.emplace(
        settings.contacts_address,
        ContactBroadcast::Announcer{
            [this] {
              return RecordStation{station_.data().contest,
                                   station_.callsign()};
            },
            [figures = ContactFigures(contest_, duplicate_index_, rig_)](
                std::string_view row, bool logged) {
              return logged ? figures.OfLogged(row) : figures.OfRow(row);
            },
            [this](const std::string& reason) {
              form_.prompt().Report("UDP: contactele nu au putut fi trimise (" +
                                    reason + ").");
            }});
    if (broadcast_->sending()) {
      log_.Register(*broadcast_);
    } else {
      broadcast_.reset();
      failures.push_back(
          "Adresa \"" + settings.contacts_address +
          "\" din sectiunea [UDP] a setarilor nu este o adresa numerica "
          "HOST:PORT: contactele nu se trimit.");
    }
  }
  const UtcTime now = clock_();
  const std::string start_clock = StartClockText(now);
  // The time and date on screen are the ones a contact logged now gets.
  TypedContact& contact = form_.contact();
  contact.fields.hour = start_clock.substr(0, 2);
  contact.fields.minute = start_clock.substr(2, 2);
  contact.date = ContestDate{now.year, now.month, now.day};
  return failures;
}

void MainWindowState::Activated() { form_.prompt().RequestFocus(Focus::kCall); }

void MainWindowState::ShutDown() {
  // The rows are gone from memory once a close saved them: a second close
  // must not write an empty log over the file.
  if (!log_closed_) CloseLog();
  // The log and the journal are safe by now; settings that cannot be
  // written (a file the operator protected) are said, and the program ends.
  try {
    files_.SaveSettings(CurrentSettings());
  } catch (const FileError& error) {
    notices_.push_back(
        "Setarile nu au putut fi scrise: " + std::string(error.what()) +
        ". Logul si jurnalul sunt salvate.");
  }
  // The receivers keep the contacts: the rows leave the memory, not the
  // log.
  if (broadcast_) log_.Unregister(*broadcast_);
  log_.ReplaceAll({});
  log_closed_ = true;
}

void MainWindowState::CloseLog() {
  // The close saves the hand edits.
  log_.HandEditsDone();
  // A file's failure names the file and the system's reason; any other,
  // short of memory above all, is said here rather than by its bare name.
  try {
    files_.SaveWorkingLog(log_.rows());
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
  files_.CloseJournal();
}

void MainWindowState::StationDialogShow() {
  station_.DialogShow();
  station_.dialog_definition() = contest_.file_name();
  contest_.ListDefinitions();
}

std::optional<std::string> MainWindowState::StationDialogOk() {
  const std::string chosen = station_.dialog_definition();
  const bool unchanged =
      chosen == contest_.file_name() && contest_.ForSettings();
  std::optional<ContestRules> rules;
  std::string unreadable;
  if (!unchanged && !chosen.empty()) {
    try {
      rules = contest_.Read(chosen);
    } catch (const std::exception& error) {
      unreadable = error.what();
    }
  }
  // The definition in force once "SALVARE" is done; an unreadable one
  // leaves the one in force as it is.
  const ContestRules* in_force =
      contest_.score() ? &contest_.score()->rules() : nullptr;
  if (rules) {
    in_force = &*rules;
  } else if (!unchanged && chosen.empty()) {
    in_force = nullptr;
  }
  if (in_force && in_force->cabrillo_version == "3.0") {
    std::string refusal = CabrilloCategoryRefusal(station_.dialog().category);
    if (!refusal.empty()) return refusal;
  }

  station_.DialogOk();
  contest_.SetListener(station_.listener());
  form_.sent().EntrantChosen(station_.data().county);
  if (unchanged) return std::nullopt;
  if (unreadable.empty()) {
    contest_.Take(chosen, std::move(rules));
    if (!contest_.countries_notice().empty()) {
      notices_.push_back(contest_.countries_notice());
    }
    // The lists offer the contest's bands and modes; the first of each is
    // taken when the one in force is not among them.
    if (const ContestScore* score = contest_.score()) {
      const ContestRules& contest = score->rules();
      EntryFields& fields = form_.contact().fields;
      if (!ContestUsesBand(contest, fields.frequency)) {
        fields.frequency = contest.bands.front();
      }
      if (!ContestUsesMode(contest, fields.mode)) {
        fields.mode = contest.modes.front();
        form_.ModeEdited();
      }
    }
  } else {
    // A message box, not the status bar: the file, line and reason must
    // stay until read, to be mended in the file.
    notices_.push_back(unreadable + ". Regulamentul nu s-a schimbat.");
  }
  form_.call_check().CallKeyReleased();
  return std::nullopt;
}

std::optional<std::int64_t> MainWindowState::TypedMinute() const {
  return ReadLogLine(form_.contact().TypedLine(form_.contact().fields.call))
      .minute;
}

std::string MainWindowState::score_line() const {
  const ContestScore* score = contest_.score();
  const auto minute = TypedMinute();
  if (!score || !minute) return std::string();
  return score->ScoreLine(*minute);
}

std::vector<std::string> MainWindowState::missing_counties() const {
  const ContestScore* score = contest_.score();
  const auto minute = TypedMinute();
  if (!score || !minute) return {};
  const EntryFields& fields = form_.contact().fields;
  return score->MissingCounties(*minute, fields.frequency, fields.county_sent);
}

std::vector<std::string> MainWindowState::TakeNotices() {
  std::vector<std::string> notices = files_.TakeNotices();
  for (std::string& notice : notices_) notices.push_back(std::move(notice));
  notices_.clear();
  return notices;
}

KeyVerdict MainWindowState::LoggingKey(EntryField field, char key) {
  const KeyVerdict verdict = form_.FilterKey(field, key);
  if (verdict != KeyVerdict::kLogContact) return verdict;
  LogQso();
  return KeyVerdict::kDiscard;
}

void MainWindowState::LogQso() {
  if (!form_.ContactReady()) return;
  const std::string line = form_.contact().LogLine(
      station_.listener() ? form_.contact().fields.correspondent
                          : station_.callsign());
  logger_.Append(line);
  if (const ContestScore* score = contest_.score()) {
    if (const auto contact = ReadContestContact(line);
        contact && !StageOf(score->rules(), contact->minute)) {
      form_.prompt().Report(
          "Contact logat in afara etapelor: nu se puncteaza.");
    }
  }
  // A serial that is no number stops here, with the contact logged.
  form_.ContactLogged();
  logger_.Save();
}

}  // namespace tavro
