// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a fuzzed session: what the operator does (fields typed,
// contacts logged, hand edits, exports, "Log Nou", "Incarca Log", the
// station dialog) and what happens to the program (restarts, crashes, a
// second copy, folders planted where files go), each with the model's
// account of what the pane and the files must hold after it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>

#include "exchange/adif.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/session.h"
#include "lifecycle/entry_fields.h"
#include "lifecycle/log_files.h"
#include "lifecycle/settings.h"
#include "logcore/band_table.h"
#include "logcore/serial_number.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace tavro::fuzz {

namespace fs = std::filesystem;

std::optional<std::string> Session::SaveName() {
  switch (input_.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::nullopt;
    case 1:
      return folder_ + "a.log";
    case 2:
      return folder_ + "b.log";
    default:
      return folder_ + "lipsa/c.log";
  }
}

std::optional<std::string> Session::OpenName() {
  switch (input_.ConsumeIntegralInRange(0, 6)) {
    case 0:
      return std::nullopt;
    case 1:
      return folder_ + "a.log";
    case 2:
      return folder_ + "b.log";
    case 3: {
      const std::string path = folder_ + "in.log";
      tavro::WriteFileReplacing(path, input_.ConsumeRandomLengthString(1024));
      return path;
    }
    case 4:
      return folder_ + "lipsa.log";
    case 5:
      return WorkingLogPath();
    default:
      return JournalPath();
  }
}

tavro::CabrilloHeader Session::Header() const {
  const tavro::StationData& s = state_->station().data();
  return {s.callsign, s.contest,  s.name,    s.category,
          s.club,     s.soapbox1, s.soapbox2};
}

void Session::CheckExport(const std::string& path,
                          const std::string& expected) {
  FUZZ_REQUIRE(ReadIfFile(path) == expected);
}

void Session::Saved() {
  saved_ = pane_;
  saved_bytes_ = Joined(pane_);
}

void Session::EditFields() {
  tavro::EntryFields& fields = state_->form().contact().fields;
  std::string* const texts[] = {
      &fields.call,         &fields.hour,          &fields.minute,
      &fields.rst_sent,     &fields.code_sent,     &fields.county_sent,
      &fields.rst_received, &fields.code_received, &fields.county_received,
      &fields.frequency,    &fields.mode};
  const int mask = input_.ConsumeIntegral<uint16_t>();
  for (size_t i = 0; i < std::size(texts); ++i) {
    if (mask & (1 << i)) *texts[i] = Typed(input_, 16);
  }
  if (mask & (1 << 11)) {
    fields.control_type = input_.ConsumeIntegralInRange(-1, 2);
    state_->form().ControlTypeConfirmed();
  }
  if (mask & (1 << 12)) fields.auto_county = input_.ConsumeBool();
  if (mask & (1 << 13)) state_->form().ModeEdited();
  if (mask & (1 << 14)) state_->form().sent().CodeSentEdited();
  try {
    // The window's poll takes a finished read of the callbook between
    // keystrokes.
    if (state_->form().call_check().callbook().read_finished())
      state_->form().call_check().CallbookReadDone();
    state_->form().call_check().CallEdited();
  } catch (const tavro::FileError&) {
    // An unreadable callbook is reported; the entry goes on.
  }
  state_->form().call_check().CallKeyReleased();
  if (mask & (1 << 15)) {
    state_->form().DateChosen(input_.ConsumeIntegralInRange(1990, 2100),
                              input_.ConsumeIntegralInRange(1, 12),
                              input_.ConsumeIntegralInRange(1, 31));
  }
}

void Session::LogQso() {
  const size_t before = state_->book().log().rows().size();
  bool returned = true;
  try {
    state_->LogQso();
  } catch (const tavro::FileError&) {
    returned = false;
  } catch (const tavro::InvalidIntegerError&) {
    returned = false;
  }
  if (returned && state_->book().log().rows().size() == before) {
    // Refused, or warned of an empty exchange: said, and nothing written.
    FUZZ_REQUIRE(state_->form().prompt().message().has_value());
    return;
  }
  // Failed or not, the row stays in the log pane.
  FUZZ_REQUIRE(state_->book().log().rows().size() == before + 1);
  const std::string line(state_->book().log().rows().back());
  FUZZ_REQUIRE(!HasLineEnd(line));
  // A logged contact always has a band of the list and a four-digit time.
  FUZZ_REQUIRE(tavro::FindBand(line.substr(0, 4)));
  for (std::size_t column = 19; column < 23; ++column) {
    FUZZ_REQUIRE(line[column] >= '0' && line[column] <= '9');
  }
  pane_.push_back(line);
  attempts_.push_back({line, returned});
  if (!returned) return;
  // After a hand edit the whole log is written on a worker; the check
  // takes the file once that is done.
  try {
    state_->book().files().working_log().WaitForRewrite();
    Saved();
  } catch (const tavro::FileError&) {
    // The file as saved before keeps the edit out, with the contact
    // appended to it.
    saved_.push_back(line);
    if (saved_bytes_) *saved_bytes_ += line + "\r\n";
  }
}

void Session::SaveCabrillo() {
  const auto name = SaveName();
  const std::string expected =
      tavro::FormatCabrillo(Header(), pane_, tavro::ColumnGuide::k79Characters);
  try {
    // Whatever the check finds, the file is saved.
    state_->log_commands().SaveCheckedCabrillo(
        [](const std::string&) { return tavro::FindingsAnswer::kSaveAnyway; },
        [&] { return name; });
  } catch (const tavro::FileError&) {
    return;
  }
  if (name) CheckExport(*name, expected);
}

void Session::SaveAdif() {
  const std::string path =
      folder_ + tavro::AdifFileName(state_->station().callsign());
  try {
    state_->log_commands().SaveAdif();
  } catch (const tavro::FileError&) {
    return;
  }
  CheckExport(path, tavro::FormatAdif(pane_));
}

void Session::NewLog() {
  for (int click = 0; click < 2; ++click) {
    const int button = input_.ConsumeIntegralInRange(0, 2);
    if (button == 0) {
      const auto name = SaveName();
      const std::string expected = tavro::FormatCabrillo(
          Header(), pane_, tavro::ColumnGuide::k79Characters);
      try {
        if (state_->log_commands().NewLogSaveClick([&] { return name; })) {
          CheckExport(*name, expected);
          pane_.clear();
          break;
        }
      } catch (const tavro::FileError&) {
        // The warning stays open and the log as it was.
      }
    } else if (button == 1) {
      state_->log_commands().NewLogDontSaveClick();
      pane_.clear();
      break;
    } else {
      break;
    }
  }
}

void Session::LoadLog() {
  const bool save = input_.ConsumeBool();
  const auto save_name = save ? SaveName() : std::nullopt;
  const auto open_name = OpenName();
  const std::string expected =
      tavro::FormatCabrillo(Header(), pane_, tavro::ColumnGuide::k80Characters);
  // The file opened is read after the export, which may have written it.
  const auto opened = !open_name               ? std::nullopt
                      : open_name == save_name ? std::optional(expected)
                                               : ReadIfFile(*open_name);
  bool failed = false;
  try {
    if (save) {
      state_->log_commands().LoadLogSaveClick([&] { return save_name; },
                                              [&] { return open_name; });
    } else {
      state_->log_commands().LoadLogDontSaveClick([&] { return open_name; });
    }
  } catch (const tavro::FileError&) {
    failed = true;
  }
  if (save && save_name && !ReadIfFile(*save_name).has_value()) {
    // The export failed: nothing else happened.
    FUZZ_REQUIRE(failed);
    return;
  }
  if (save_name) CheckExport(*save_name, expected);
  if (!save || save_name) pane_.clear();
  if (open_name) {
    FUZZ_REQUIRE(failed == !opened.has_value());
    if (opened) {
      for (auto& row : CabrilloRows(*opened)) {
        pane_.push_back(std::move(row));
      }
    }
  } else {
    FUZZ_REQUIRE(!failed);
  }
}

void Session::HandEdit() {
  Rows rows(state_->book().log().rows().begin(),
            state_->book().log().rows().end());
  const int edits = input_.ConsumeIntegralInRange(1, 3);
  for (int edit = 0; edit < edits; ++edit) {
    const size_t at = input_.ConsumeIntegralInRange<size_t>(0, rows.size());
    const int kind = input_.ConsumeIntegralInRange(0, 2);
    if (kind == 0 && at < rows.size()) {
      rows.erase(rows.begin() + std::ptrdiff_t(at));
    } else if (kind == 1 && at < rows.size()) {
      rows[at] = Typed(input_, 96);
    } else {
      rows.insert(rows.begin() + std::ptrdiff_t(at), Typed(input_, 96));
    }
  }
  state_->book().log().ReplaceAll(rows);
  pane_ = rows;
  if (!input_.ConsumeBool()) return;
  try {
    state_->log_commands().ApplyHandEdits();
    Saved();
  } catch (const tavro::FileError&) {
  }
}

void Session::StationDialog() {
  state_->StationDialogShow();
  tavro::StationData& dialog = state_->station().dialog();
  std::string* const texts[] = {
      &dialog.callsign, &dialog.name,    &dialog.county,   &dialog.club,
      &dialog.category, &dialog.contest, &dialog.soapbox1, &dialog.soapbox2};
  const int mask = input_.ConsumeIntegral<uint8_t>();
  for (size_t i = 0; i < std::size(texts); ++i) {
    if (mask & (1 << i)) *texts[i] = Typed(input_, 16);
  }
  if (input_.ConsumeBool()) {
    state_->StationDialogOk();
  } else {
    state_->station().DialogCancel();
  }
}

void Session::Restart(bool crash) {
  if (!crash) {
    try {
      state_->ShutDown();
    } catch (const tavro::FileError&) {
      // The window stays open. The working log may have been saved
      // before the step that failed.
      const auto bytes = ReadIfFile(WorkingLogPath());
      if (bytes == Joined(pane_)) Saved();
      return;
    }
    Saved();
    FUZZ_REQUIRE(state_->book().log().rows().empty());
  }
  state_.reset();
  Start();
}

void Session::SecondCopy() {
  MainWindowState second(executable_,
                         [] { return tavro::UtcTime{2024, 3, 9, 15, 0, 0}; });
  try {
    second.StartUp();
  } catch (const tavro::AlreadyRunningError&) {
    return;
  }
  // Not even after a shutdown that failed.
  FUZZ_REQUIRE(!"a second copy started beside the first");
}

void Session::Plant() {
  const std::string folders[] = {
      folder_ + "tavro.ini", folder_ + "_Index.txt", folder_ + "a.log",
      folder_ + tavro::AdifFileName(state_->station().callsign()),
      WorkingLogPath() + ".tmp"};
  const std::string links[] = {WorkingLogPath() + ".tmp",
                               folder_ + "tavro.ini.tmp"};
  const size_t place = input_.ConsumeIntegralInRange<size_t>(0, 7);
  std::error_code ignored;
  if (place < std::size(folders)) {
    fs::remove(folders[place], ignored);
    fs::create_directory(folders[place], ignored);
  } else if (place - std::size(folders) < std::size(links)) {
    const std::string& link = links[place - std::size(folders)];
    fs::remove_all(link, ignored);
    fs::create_symlink(OutsidePath(), link, ignored);
  } else {
    for (const auto& path : folders) {
      if (fs::is_directory(path, ignored)) fs::remove_all(path, ignored);
    }
    for (const auto& path : links) {
      if (fs::is_symlink(path, ignored)) fs::remove(path, ignored);
    }
  }
}

void Session::WriteCallbook() {
  const std::string path = folder_ + "_Index.txt";
  std::error_code ignored;
  if (fs::is_directory(path, ignored)) return;
  tavro::WriteFileReplacing(path, input_.ConsumeRandomLengthString(512));
}

}  // namespace tavro::fuzz
