// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program through its state, in a fresh folder for each
// input: start-up on files left by an earlier run, contacts logged, hand
// edits, exports, "Log Nou", "Incarca Log", the station dialog, restarts,
// crashes, a second copy, and folders planted where files should be so
// that steps fail. A model kept beside the program says what the log pane,
// the working log file and the journal must hold:
// - every contact whose logging returned is in the journal, in order, and
//   the journal holds no line that was never logged;
// - the working log file changes only when a save returns, and then holds
//   the log pane's rows, so every confirmed contact the operator did not
//   take out is in it;
// - a restart or a crash starts on the rows last saved;
// - every export that returns holds the rows of the pane;
// - a journal left ending inside a line gets a line end before the next;
// - a link planted where a temporary file goes is never followed;
// - a second copy never starts beside the first, even after a failed close.

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "fuzz/fuzz_support.h"
#include "lifecycle/backup_journal.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/working_log.h"
#include "logcore/entry_lists.h"
#include "logcore/serial_number.h"
#include "platform/file_error.h"
#include "platform/text_file.h"

namespace {

constexpr const char* kOutsideBytes = "not the program's\r\n";

using Rows = std::vector<std::string>;
using tavro::MainWindowState;
namespace fs = std::filesystem;

std::string Joined(const Rows& rows) {
  std::string bytes;
  for (const auto& row : rows) bytes += row + "\r\n";
  return bytes;
}

// Texts typed into the program: a field holds no line end.
std::string Typed(FuzzedDataProvider& input, size_t longest) {
  std::string text = input.ConsumeRandomLengthString(longest);
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

std::optional<std::string> ReadIfFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  return tavro::ReadFileBytes(path);
}

struct Attempt {
  std::string line;
  bool confirmed;  // LogQso returned
};

class Session {
 public:
  explicit Session(FuzzedDataProvider& input)
      : input_(input),
        folder_(tavro::fuzz::Folder() + "run/"),
        executable_(folder_ + "tavro"),
        outside_folder_(tavro::fuzz::Folder() + "outside/") {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::create_directories(folder_);
    fs::remove_all(outside_folder_, ignored);
    fs::create_directories(outside_folder_);
    tavro::WriteFileReplacing(OutsidePath(), kOutsideBytes);
    LeaveEarlierFiles();
    Start();
  }

  void Run() {
    for (int step = 0; step < 48 && input_.remaining_bytes() > 0; ++step) {
      switch (input_.ConsumeIntegralInRange(0, 13)) {
        case 0:
        case 1:
          EditFields();
          break;
        case 2:
        case 3:
          LogQso();
          break;
        case 4:
          SaveCabrillo();
          break;
        case 5:
          SaveAdif();
          break;
        case 6:
          NewLog();
          break;
        case 7:
          LoadLog();
          break;
        case 8:
          HandEdit();
          break;
        case 9:
          StationDialog();
          break;
        case 10:
          Restart(input_.ConsumeBool());
          break;
        case 11:
          SecondCopy();
          break;
        case 12:
          Plant();
          break;
        case 13:
          WriteCallbook();
          break;
      }
      Check();
    }
  }

 private:
  std::string WorkingLogPath() const {
    return folder_ + tavro::kWorkingLogName;
  }
  std::string JournalPath() const { return folder_ + tavro::kJournalName; }
  // A file of the operator's outside the program's folder.
  std::string OutsidePath() const { return outside_folder_ + "outside.txt"; }

  // Files an earlier run left: a journal (perhaps ending inside a line), a
  // working log, a settings file and a callbook, each of any bytes.
  void LeaveEarlierFiles() {
    const int leave = input_.ConsumeIntegralInRange(0, 15);
    if (leave & 1) {
      journal_start_ = input_.ConsumeRandomLengthString(512);
      tavro::WriteFileReplacing(JournalPath(), journal_start_);
    }
    if (leave & 2) {
      saved_bytes_ = input_.ConsumeRandomLengthString(2048);
      tavro::WriteFileReplacing(WorkingLogPath(), *saved_bytes_);
      saved_ = tavro::fuzz::RowsOf(*saved_bytes_);
    }
    if (leave & 4) {
      tavro::WriteFileReplacing(folder_ + "tavro.ini",
                                input_.ConsumeRandomLengthString(512));
    }
    if (leave & 8) {
      tavro::WriteFileReplacing(folder_ + "_Index.txt",
                                input_.ConsumeRandomLengthString(512));
    }
  }

  // A last row without its line end that the journal's last line goes on
  // from is a cut append: the start completes it from there.
  void CompleteTornRow() {
    const std::string log = ReadIfFile(WorkingLogPath()).value_or("");
    if (log.empty() || log.back() == '\n' || log.back() == '\r' ||
        saved_.empty() || saved_.back().empty()) {
      return;
    }
    const auto lines =
        tavro::fuzz::RowsOf(ReadIfFile(JournalPath()).value_or(""));
    if (!lines.empty() && lines.back().size() > saved_.back().size() &&
        lines.back().starts_with(saved_.back())) {
      saved_.back() = lines.back();
    }
  }

  void Start() {
    CompleteTornRow();
    state_ = std::make_unique<MainWindowState>(
        executable_, [] { return tavro::UtcTime{2024, 3, 9, 14, 5, 0}; });
    try {
      state_->StartUp();
    } catch (const tavro::AlreadyRunningError&) {
      FUZZ_REQUIRE(!"the only copy was refused");
    }
    state_->Activated();
    pane_ = saved_;
  }

  // A save dialog's answer: cancelled, one of two exports, or a name in a
  // folder that does not exist.
  std::optional<std::string> SaveName() {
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

  // An open dialog's answer: cancelled, an export, a file of any bytes, a
  // missing file, or the program's own files.
  std::optional<std::string> OpenName() {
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

  tavro::CabrilloHeader Header() const {
    const tavro::StationData& s = state_->station();
    return {s.callsign, s.contest,  s.name,    s.category,
            s.club,     s.soapbox1, s.soapbox2};
  }

  void CheckExport(const std::string& path, const std::string& expected) {
    FUZZ_REQUIRE(ReadIfFile(path) == expected);
  }

  void Saved() {
    saved_ = pane_;
    saved_bytes_ = Joined(pane_);
  }

  void EditFields() {
    tavro::EntryFields& fields = state_->fields();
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
      state_->ControlTypeConfirmed();
    }
    if (mask & (1 << 12)) fields.auto_county = input_.ConsumeBool();
    if (mask & (1 << 13)) state_->ModeEdited();
    if (mask & (1 << 14)) state_->CodeSentEdited();
    try {
      // The window's poll takes a finished read of the callbook between
      // keystrokes.
      if (state_->CallbookReadFinished()) state_->CallbookReadDone();
      state_->CallEdited();
    } catch (const tavro::FileError&) {
      // An unreadable callbook is reported; the entry goes on.
    }
    state_->CallKeyReleased();
    if (mask & (1 << 15)) {
      state_->ContestDateChosen(input_.ConsumeIntegralInRange(1990, 2100),
                                input_.ConsumeIntegralInRange(1, 12),
                                input_.ConsumeIntegralInRange(1, 31));
    }
  }

  void LogQso() {
    const size_t before = state_->rows().size();
    bool returned = true;
    try {
      state_->LogQso();
    } catch (const tavro::FileError&) {
      returned = false;
    } catch (const tavro::InvalidIntegerError&) {
      returned = false;
    }
    if (returned && state_->rows().size() == before) {
      // Refused, or warned of an empty exchange: said, and nothing written.
      FUZZ_REQUIRE(state_->message().has_value());
      return;
    }
    // Failed or not, the row stays in the log pane.
    FUZZ_REQUIRE(state_->rows().size() == before + 1);
    const std::string& line = state_->rows().back();
    FUZZ_REQUIRE(!tavro::fuzz::HasLineEnd(line));
    // A logged contact always has a band of the list and a four-digit time.
    FUZZ_REQUIRE(tavro::IsListedBand(line.substr(0, 4)));
    for (std::size_t column = 19; column < 23; ++column) {
      FUZZ_REQUIRE(line[column] >= '0' && line[column] <= '9');
    }
    pane_.push_back(line);
    attempts_.push_back({line, returned});
    if (returned) Saved();
  }

  void SaveCabrillo() {
    const auto name = SaveName();
    const std::string expected = tavro::FormatCabrillo(
        Header(), pane_, tavro::ColumnGuide::k79Characters);
    try {
      state_->SaveCabrillo([&] { return name; });
    } catch (const tavro::FileError&) {
      return;
    }
    if (name) CheckExport(*name, expected);
  }

  void SaveAdif() {
    const std::string path =
        folder_ + tavro::AdifFileName(state_->station_callsign());
    try {
      state_->SaveAdif();
    } catch (const tavro::FileError&) {
      return;
    }
    CheckExport(path, tavro::FormatAdif(pane_));
  }

  // The new-log warning: up to two clicks, then it closes however it may.
  void NewLog() {
    for (int click = 0; click < 2; ++click) {
      const int button = input_.ConsumeIntegralInRange(0, 2);
      if (button == 0) {
        const auto name = SaveName();
        const std::string expected = tavro::FormatCabrillo(
            Header(), pane_, tavro::ColumnGuide::k79Characters);
        try {
          if (state_->NewLogSaveClick([&] { return name; })) {
            CheckExport(*name, expected);
            pane_.clear();
            break;
          }
        } catch (const tavro::FileError&) {
          // The warning stays open and the log as it was.
        }
      } else if (button == 1) {
        state_->NewLogDontSaveClick();
        pane_.clear();
        break;
      } else {
        break;
      }
    }
    state_->NewLogWarningClosed();
  }

  void LoadLog() {
    const bool save = input_.ConsumeBool();
    const auto save_name = save ? SaveName() : std::nullopt;
    const auto open_name = OpenName();
    const std::string expected = tavro::FormatCabrillo(
        Header(), pane_, tavro::ColumnGuide::k80Characters);
    // The file opened is read after the export, which may have written it.
    const auto opened = !open_name               ? std::nullopt
                        : open_name == save_name ? std::optional(expected)
                                                 : ReadIfFile(*open_name);
    bool failed = false;
    try {
      if (save) {
        state_->LoadLogSaveClick([&] { return save_name; },
                                 [&] { return open_name; });
      } else {
        state_->LoadLogDontSaveClick([&] { return open_name; });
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
        for (auto& row : tavro::fuzz::CabrilloRows(*opened)) {
          pane_.push_back(std::move(row));
        }
      }
    } else {
      FUZZ_REQUIRE(!failed);
    }
  }

  // Rows taken out, changed or typed in the log pane, then perhaps saved
  // with "Actualizare Log".
  void HandEdit() {
    Rows rows = state_->rows();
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
    state_->SetRows(rows);
    pane_ = rows;
    if (!input_.ConsumeBool()) return;
    try {
      state_->ApplyHandEdits();
      Saved();
    } catch (const tavro::FileError&) {
    }
  }

  void StationDialog() {
    state_->StationDialogShow();
    tavro::StationData& dialog = state_->station_dialog();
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
      state_->StationDialogCancel();
    }
  }

  // A normal close and start, or a crash and start.
  void Restart(bool crash) {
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
      FUZZ_REQUIRE(state_->rows().empty());
    }
    state_.reset();
    Start();
  }

  void SecondCopy() {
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

  // A folder where the program expects a file, so that its reads or
  // writes fail; a link planted where a temporary file will be, pointing
  // out of the folder; or all of them taken away again.
  void Plant() {
    const std::string folders[] = {
        folder_ + "tavro.ini", folder_ + "_Index.txt", folder_ + "a.log",
        folder_ + tavro::AdifFileName(state_->station_callsign()),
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

  void WriteCallbook() {
    const std::string path = folder_ + "_Index.txt";
    std::error_code ignored;
    if (fs::is_directory(path, ignored)) return;
    tavro::WriteFileReplacing(path, input_.ConsumeRandomLengthString(512));
  }

  void Check() {
    FUZZ_REQUIRE(state_->rows() == pane_);
    // A planted link is never followed, nor becomes the working log.
    FUZZ_REQUIRE(ReadIfFile(OutsidePath()) == kOutsideBytes);
    std::error_code ignored;
    FUZZ_REQUIRE(!fs::is_symlink(WorkingLogPath(), ignored));

    const auto log = ReadIfFile(WorkingLogPath());
    FUZZ_REQUIRE(log == saved_bytes_);

    const auto journal = ReadIfFile(JournalPath());
    if (!journal) {
      FUZZ_REQUIRE(attempts_.empty());
      return;
    }
    std::string_view rest = *journal;
    FUZZ_REQUIRE(rest.starts_with(journal_start_));
    rest.remove_prefix(journal_start_.size());
    const bool torn = !journal_start_.empty() && journal_start_.back() != '\n';
    if (torn) {
      // A fragment left by a power cut gets a line end before the next
      // line, so no contact is glued onto it.
      if (rest.starts_with("\r\n")) {
        rest.remove_prefix(2);
      } else if (rest.starts_with("\n")) {
        rest.remove_prefix(1);
      } else {
        FUZZ_REQUIRE(rest.empty() || journal_start_.back() == '\r');
      }
    }
    const auto lines = tavro::fuzz::SplitAtCrLf(rest);
    FUZZ_REQUIRE(lines.back().empty());
    // The journal's lines are logged lines, in order, and skip no confirmed
    // one.
    size_t next = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      while (next < attempts_.size() && attempts_[next].line != lines[i]) {
        FUZZ_REQUIRE(!attempts_[next].confirmed);
        ++next;
      }
      FUZZ_REQUIRE(next < attempts_.size());
      ++next;
    }
    for (; next < attempts_.size(); ++next) {
      FUZZ_REQUIRE(!attempts_[next].confirmed);
    }
  }

  FuzzedDataProvider& input_;
  const std::string folder_;
  const std::string executable_;
  const std::string outside_folder_;
  std::unique_ptr<MainWindowState> state_;

  Rows pane_;   // what the log pane must show
  Rows saved_;  // the rows of the last save that returned
  std::optional<std::string> saved_bytes_;  // the working log file's bytes
  std::string journal_start_;               // the journal before this run
  std::vector<Attempt> attempts_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  Session session(input);
  session.Run();
  return 0;
}
