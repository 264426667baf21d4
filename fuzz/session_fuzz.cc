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

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/session.h"
#include "lifecycle/log_files.h"
#include "platform/clock.h"
#include "platform/text_file.h"

namespace tavro::fuzz {

namespace fs = std::filesystem;

std::string Joined(const Rows& rows) {
  std::string bytes;
  for (const auto& row : rows) bytes += row + "\r\n";
  return bytes;
}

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

Session::Session(FuzzedDataProvider& input)
    : input_(input),
      folder_(Folder() + "run/"),
      executable_(folder_ + "tavro"),
      outside_folder_(Folder() + "outside/") {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  fs::create_directories(folder_);
  fs::remove_all(outside_folder_, ignored);
  fs::create_directories(outside_folder_);
  tavro::WriteFileReplacing(OutsidePath(), kOutsideBytes);
  LeaveEarlierFiles();
  Start();
}

void Session::Run() {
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

void Session::LeaveEarlierFiles() {
  const int leave = input_.ConsumeIntegralInRange(0, 15);
  if (leave & 1) {
    journal_start_ = input_.ConsumeRandomLengthString(512);
    tavro::WriteFileReplacing(JournalPath(), journal_start_);
  }
  if (leave & 2) {
    saved_bytes_ = input_.ConsumeRandomLengthString(2048);
    tavro::WriteFileReplacing(WorkingLogPath(), *saved_bytes_);
    saved_ = RowsOf(*saved_bytes_);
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

void Session::CompleteTornRow() {
  const std::string log = ReadIfFile(WorkingLogPath()).value_or("");
  if (log.empty() || log.back() == '\n' || log.back() == '\r' ||
      saved_.empty() || saved_.back().empty()) {
    return;
  }
  const auto lines = RowsOf(ReadIfFile(JournalPath()).value_or(""));
  if (!lines.empty() && lines.back().size() > saved_.back().size() &&
      lines.back().starts_with(saved_.back())) {
    saved_.back() = lines.back();
  }
}

void Session::Start() {
  CompleteTornRow();
  state_ = std::make_unique<tavro::MainWindowState>(
      executable_, [] { return tavro::UtcTime{2024, 3, 9, 14, 5, 0}; });
  try {
    state_->StartUp();
  } catch (const tavro::AlreadyRunningError&) {
    FUZZ_REQUIRE(!"the only copy was refused");
  }
  state_->form().prompt().RequestFocus(Focus::kCall);
  pane_ = saved_;
}

void Session::Check() {
  FUZZ_REQUIRE(state_->book().log().rows() == pane_);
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
  const auto lines = SplitAtCrLf(rest);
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

}  // namespace tavro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  tavro::fuzz::Session session(input);
  session.Run();
  return 0;
}
