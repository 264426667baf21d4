// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/log_files.h"

#include <cstddef>
#include <exception>
#include <utility>

#include "lifecycle/program_directory.h"
#include "lifecycle/start_up_failure.h"
#include "lifecycle/working_log.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro {

AlreadyRunningError::AlreadyRunningError()
    : std::runtime_error(
          "Programul ruleaza deja din acest director. Inchideti cealalta "
          "copie inainte de a porni una noua.") {}

namespace {

// The file's own name, without its folder.
std::string NameInFolder(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

LogFiles::LogFiles(std::string executable_path, Clock clock)
    : program_directory_(ProgramDirectory(executable_path)),
      journal_(JournalPath()),
      settings_file_(SettingsPath(executable_path), clock, notices_),
      working_log_(WorkingLogPath(), JournalPath(), std::move(clock),
                   notices_) {}

std::string LogFiles::WorkingLogPath() const {
  return program_directory_ + kWorkingLogName;
}
std::string LogFiles::JournalPath() const {
  return program_directory_ + kJournalName;
}
std::string LogFiles::CallbookPath() const {
  return program_directory_ + "_Index.txt";
}

void LogFiles::LockFolder() {
  // Held while this object lives, even after a failed shutdown, so that no
  // second copy ever runs beside it.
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
}

void LogFiles::RemoveLeftoverTemporaries() {
  // What a save cut short by a crash left; only the program's own names.
  tavro::RemoveLeftoverTemporaries(
      program_directory_,
      {kWorkingLogName, NameInFolder(settings_file_.path())});
}

void LogFiles::OpenJournal(std::vector<std::string>& failures) {
  try {
    journal_.Open();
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
}

std::vector<std::string> LogFiles::TakeNotices() {
  return std::exchange(notices_, {});
}

}  // namespace tavro
