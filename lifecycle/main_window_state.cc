// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/main_window_state.h"

#include <exception>
#include <utility>

#include "lifecycle/contact_figures.h"
#include "lifecycle/settings_in_force.h"
#include "lifecycle/start_clock.h"
#include "lifecycle/start_up_failure.h"
#include "logcore/cabrillo_category.h"
#include "logcore/contest_rules.h"

namespace tavro {
MainWindowState::MainWindowState(std::string executable_path, Clock clock)
    : clock_(clock),
      book_(std::move(executable_path), clock),
      form_(book_.look_ups()),
      logger_(book_.log(), book_.files(), form_),
      rig_(form_, book_.contest()),
      programs_(form_, book_.contest(), station_, logger_, clock),
      commands_(LogCommands::Parts{book_.log(), book_.files(), book_.contest(),
                                   station_, form_, clock}) {
  // The call check judges the call by the indexes and the score: it is
  // told of a change after them.
  book_.log().Register(form_.call_check());
}

std::vector<std::string> MainWindowState::StartUp() {
  std::vector<std::string> failures;
  LogFiles& files = book_.files();
  ContestChoice& contest = book_.contest();
  files.LockFolder();
  files.RemoveLeftoverTemporaries();
  // Every step runs, whatever failed before it: the program goes on with
  // what it has, and each failure is told by name. A file not read whole is
  // never written over: it is kept aside before the first save.
  const Settings settings = files.settings_file().Read(failures);
  ApplySettings(settings, station_, form_, programs_, window_);
  try {
    form_.call_check().callbook().Start(files.CallbookPath());
  } catch (const std::exception& error) {
    failures.push_back(StartUpFailure(
        "callbook-ul \"" + files.CallbookPath() + "\" nu a putut fi citit",
        error));
  }
  book_.ReadRows(failures);
  files.OpenJournal(failures);
  contest.ListDefinitions();
  contest.SetListener(station_.listener());
  form_.sent().EntrantChosen(settings.county_sent);
  if (settings.contest_definition && !settings.contest_definition->empty()) {
    try {
      contest.Choose(*settings.contest_definition);
      if (!contest.countries_notice().empty()) {
        failures.push_back(contest.countries_notice());
      }
    } catch (const std::exception& error) {
      failures.push_back(std::string(error.what()) +
                         ". Programul merge fara regulament.");
    }
  }

  if (!settings.contacts_address.empty()) {
    const LogLookUps look_ups = book_.look_ups();
    book_.StartBroadcast(
        settings.contacts_address,
        ContactBroadcast::Announcer{
            [this] {
              return RecordStation{station_.data().contest,
                                   station_.callsign()};
            },
            [figures =
                 ContactFigures(look_ups.contest, look_ups.duplicates, rig_)](
                std::string_view row, bool logged) {
              return logged ? figures.OfLogged(row) : figures.OfRow(row);
            },
            [this](const std::string& reason) {
              form_.prompt().Report("UDP: contactele nu au putut fi trimise (" +
                                    reason + ").");
            }},
        failures);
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

void MainWindowState::ShutDown() {
  if (auto notice = book_.Close(
          CurrentSettings(station_, form_, book_.contest(), window_))) {
    notices_.push_back(std::move(*notice));
  }
}

void MainWindowState::StationDialogShow() {
  ContestChoice& contest = book_.contest();
  station_.DialogShow();
  station_.dialog_definition() = contest.file_name();
  contest.ListDefinitions();
}

std::optional<std::string> MainWindowState::StationDialogOk() {
  ContestChoice& contest = book_.contest();
  const std::string chosen = station_.dialog_definition();
  const bool unchanged = chosen == contest.file_name() && contest.ForSettings();
  std::optional<ContestRules> rules;
  std::string unreadable;
  if (!unchanged && !chosen.empty()) {
    try {
      rules = contest.Read(chosen);
    } catch (const std::exception& error) {
      unreadable = error.what();
    }
  }
  // The definition in force once "SALVARE" is done; an unreadable one
  // leaves the one in force as it is.
  const ContestRules* in_force = contest.rules();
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
  contest.SetListener(station_.listener());
  form_.sent().EntrantChosen(station_.data().county);
  if (unchanged) return std::nullopt;
  if (unreadable.empty()) {
    contest.Take(chosen, std::move(rules));
    if (!contest.countries_notice().empty()) {
      notices_.push_back(contest.countries_notice());
    }
    // The lists offer the contest's bands and modes; the first of each is
    // taken when the one in force is not among them.
    if (const ContestRules* taken = contest.rules()) {
      EntryFields& fields = form_.contact().fields;
      if (!ContestUsesBand(*taken, fields.frequency)) {
        fields.frequency = taken->bands.front();
      }
      if (!ContestUsesMode(*taken, fields.mode)) {
        fields.mode = taken->modes.front();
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

std::vector<std::string> MainWindowState::TakeNotices() {
  std::vector<std::string> notices = book_.files().TakeNotices();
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
  if (const ContestScore* score = book_.contest().score()) {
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
