// SPDX-License-Identifier: GPL-3.0-or-later
// Kills a copy of the program with SIGKILL at random moments while it logs
// contacts (some while the whole log is written on a worker), and checks after
// every kill that nothing a completed logging wrote is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "platform/text_file.h"
#include "tests/reliability/crash_plan.h"
#include "tests/state_fixture.h"

extern char** environ;

namespace tavro {
namespace {

using testing::FixedClock;
using testing::Joined;
using testing::PlanContact;
using testing::PlannedContact;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;
using Rows = std::vector<std::string>;
using SteadyClock = std::chrono::steady_clock;

constexpr int kKills = 40;
// Long enough for dozens of contacts, short enough that most kills land in
// the middle of logging one.
constexpr int kLongestRunMs = 60;

// A crash child in its own process, its standard output on a pipe.
class ChildProcess {
 public:
  ChildProcess(const std::string& folder, int run) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
      throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    std::string program = TAVRO_CRASH_CHILD;
    std::string folder_argument = folder;
    std::string run_argument = std::to_string(run);
    char* argv[] = {program.data(), folder_argument.data(), run_argument.data(),
                    nullptr};
    const int error =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    output_ = pipe_ends[0];
    if (error != 0) {
      pid_ = -1;
      throw std::system_error(error, std::generic_category(), "posix_spawn");
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) KillAndWait();
    ::close(output_);
  }

  // Collects the child's output until `deadline` or until it ends.
  void ReadUntil(SteadyClock::time_point deadline) {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
          deadline - SteadyClock::now());
      if (left.count() <= 0) return;
      pollfd ready{output_, POLLIN, 0};
      const int count = ::poll(&ready, 1, int(left.count()));
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0 || !ReadSome()) return;
    }
  }

  // Collects output until the child has written `line`, or ended, or a
  // generous limit passed. Returns whether the line came.
  bool ReadUntilLine(const std::string& line) {
    const auto limit = SteadyClock::now() + std::chrono::seconds(60);
    while (!HasLine(line) && SteadyClock::now() < limit) {
      pollfd ready{output_, POLLIN, 0};
      const int count = ::poll(&ready, 1, 100);
      if (count < 0 && errno == EINTR) continue;
      if (count > 0 && !ReadSome()) break;
    }
    return HasLine(line);
  }

  // Whether start-up was done when the output was last read.
  bool started() const { return HasLine("started"); }

  // Kills the child, takes the rest of its output, and gives its wait
  // status.
  int KillAndWait() {
    ::kill(pid_, SIGKILL);
    return Wait();
  }

  // Waits for the child to end by itself, then takes the rest of its output.
  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    while (ReadSome()) {
    }
    return status;
  }

  // The rows of the "logged <row>" lines, in the order written. A line
  // without its end was cut by the kill, so its report never came.
  Rows Logged() const {
    static constexpr std::string_view kLogged = "logged ";
    const std::string_view whole(output_text_.data(),
                                 output_text_.rfind('\n') + 1);
    Rows rows;
    for (const auto& line : SplitLines(whole)) {
      if (std::string_view(line).substr(0, kLogged.size()) == kLogged) {
        rows.push_back(line.substr(kLogged.size()));
      }
    }
    return rows;
  }

 private:
  bool ReadSome() {
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(output_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      output_text_.append(buffer, size_t(n));
      return true;
    }
  }

  bool HasLine(const std::string& line) const {
    return output_text_.starts_with(line + "\n") ||
           output_text_.find("\n" + line + "\n") != std::string::npos;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  std::string output_text_;
};

std::optional<std::string> ReadIfExists(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return ReadBytes(path);
}

// What the files must hold after each kill, from what the killed copies
// reported.
class CrashHistory {
 public:
  void AddRun(int number, Rows logged) {
    runs_.push_back(Run{number, std::move(logged), std::nullopt});
  }

  // Every returned contact of every run is in the journal, whole and in
  // order. The contact a kill interrupted may follow its run's contacts,
  // whole; only the very end of the journal may be a line cut short.
  void CheckJournal(std::string_view journal) {
    size_t at = 0;
    for (Run& run : runs_) {
      for (const auto& row : run.logged) {
        const std::string line = row + "\r\n";
        ASSERT_EQ(journal.substr(at, line.size()), line)
            << "run " << run.number << ": a returned contact is missing or "
            << "torn at byte " << at;
        at += line.size();
      }
      std::optional<std::string> interrupted;
      const size_t end = journal.find("\r\n", at);
      if (end != std::string_view::npos &&
          journal.substr(at, end - at).find(Interrupted(run).token) !=
              std::string_view::npos) {
        interrupted = std::string(journal.substr(at, end - at));
        at = end + 2;
      }
      if (&run == &runs_.back()) {
        run.interrupted_row = interrupted;
        if (interrupted) ++interrupted_in_journal_;
      } else {
        ASSERT_EQ(interrupted, run.interrupted_row)
            << "run " << run.number << ": the journal changed behind it";
      }
    }
    const std::string_view rest = journal.substr(at);
    ASSERT_EQ(rest.find('\n'), std::string_view::npos)
        << "lines no copy logged, from byte " << at << ": " << rest;
    if (!rest.empty()) ++cut_short_;
  }

  // The working log is whole and is one of the versions a completed save
  // wrote: the rows at the run's start and its returned contacts, maybe with
  // the interrupted one, whose save may have completed unreported.
  void CheckWorkingLog(const std::optional<std::string>& file) {
    const Run& run = runs_.back();
    if (!file) {
      ASSERT_FALSE(saved_rows_) << "the working log file disappeared";
      ASSERT_TRUE(run.logged.empty())
          << "run " << run.number << " returned contacts but saved nothing";
      return;
    }
    Rows rows = saved_rows_.value_or(Rows{});
    std::vector<PlannedContact> contacts = saved_contacts_;
    for (size_t i = 0; i < run.logged.size(); ++i) {
      rows.push_back(run.logged[i]);
      contacts.push_back(PlanContact(run.number, int(i) + 1));
    }
    if (*file != Joined(rows)) {
      ASSERT_TRUE(run.interrupted_row &&
                  *file == Joined(rows) + *run.interrupted_row + "\r\n")
          << "run " << run.number << ": the working log is neither the "
          << "returned contacts nor those and the one interrupted after "
          << "it reached the journal";
      rows.push_back(*run.interrupted_row);
      contacts.push_back(Interrupted(run));
      ++interrupted_saved_;
    }
    saved_rows_ = std::move(rows);
    saved_contacts_ = std::move(contacts);
  }

  Rows saved_rows() const { return saved_rows_.value_or(Rows{}); }
  const std::vector<PlannedContact>& saved_contacts() const {
    return saved_contacts_;
  }
  int interrupted_in_journal() const { return interrupted_in_journal_; }
  int interrupted_saved() const { return interrupted_saved_; }
  int cut_short() const { return cut_short_; }
  size_t returned() const {
    size_t count = 0;
    for (const auto& run : runs_) count += run.logged.size();
    return count;
  }

 private:
  struct Run {
    int number;
    Rows logged;  // the rows whose logging returned, in order
    std::optional<std::string> interrupted_row;
  };

  static PlannedContact Interrupted(const Run& run) {
    return PlanContact(run.number, int(run.logged.size()) + 1);
  }

  std::vector<Run> runs_;
  std::optional<Rows> saved_rows_;  // nothing while no save has completed
  std::vector<PlannedContact> saved_contacts_;
  int interrupted_in_journal_ = 0;
  int interrupted_saved_ = 0;
  int cut_short_ = 0;
};

// A restart on the folder loads the working log and builds the duplicate
// index from it; the kill released the folder's lock.
void CheckRestart(const TestFolder& folder, const CrashHistory& history) {
  MainWindowState state(folder / "tavro", FixedClock(testing::kCrashClock));
  std::vector<std::string> failures;
  ASSERT_NO_THROW(failures = state.StartUp())
      << "the killed copy still holds the folder";
  EXPECT_EQ(failures, std::vector<std::string>{});
  EXPECT_EQ(state.book().log().rows(), history.saved_rows());
  const testing::LogDuplicates duplicates(state.book().log());
  std::set<std::string> keys;
  for (const auto& contact : history.saved_contacts()) {
    keys.insert(contact.call + contact.hour);
    // The program's own index judges the call typed again a duplicate.
    state.form().contact().fields.call = contact.call;
    state.form().contact().fields.hour = contact.hour;
    state.form().call_check().CallKeyReleased();
    EXPECT_EQ(state.form().call_check().call_colour(), CallColour::kRed)
        << contact.token;
  }
  EXPECT_EQ(duplicates.index().size(), keys.size());
}

TEST(CrashTest, SigkillAtRandomMomentsLosesNoReturnedContact) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8CRS\r\nJud=NT\r\nFrecventa=3500\r\n"
             "Tip_Control=1\r\n");
  WriteBytes(folder / "_Index.txt", "YO2ABC    CJ Ana\r\nYO5JKL    BH Ion\r\n");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> moment_ms(0, kLongestRunMs);

  CrashHistory history;
  int kills_in_start_up = 0;
  for (int run = 1; run <= kKills; ++run) {
    ChildProcess child(folder.path(), run);
    // Odd runs die at a moment counted from their start, so some die in
    // start-up; even runs at one counted from the end of start-up, however
    // slow a sanitized build makes it.
    if (run % 2 == 0) {
      ASSERT_TRUE(child.ReadUntilLine("started")) << "run " << run;
    }
    if (run % 10 == 0) {
      // A second copy, as a process of its own, is refused while this one
      // holds the folder.
      ChildProcess second(folder.path(), -run);
      const int status = second.Wait();
      ASSERT_TRUE(WIFEXITED(status) &&
                  WEXITSTATUS(status) == testing::kExitAlreadyRunning)
          << "second copy: status " << status;
    }
    child.ReadUntil(SteadyClock::now() +
                    std::chrono::milliseconds(moment_ms(random)));
    const int status = child.KillAndWait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "run " << run << " ended by itself: status " << status;
    history.AddRun(run, child.Logged());
    if (!child.started()) ++kills_in_start_up;

    SCOPED_TRACE("after kill " + std::to_string(run));
    ASSERT_NO_FATAL_FAILURE(history.CheckJournal(
        ReadIfExists(folder / "_Back_up.txt").value_or("")));
    ASSERT_NO_FATAL_FAILURE(
        history.CheckWorkingLog(ReadIfExists(folder / "_Log_actual.txt")));
    ASSERT_NO_FATAL_FAILURE(CheckRestart(folder, history));
  }
  ASSERT_GT(history.returned(), 0u) << "no kill let a contact be logged";
  std::cout << "[  crash   ] " << kKills << " kills survived ("
            << kills_in_start_up << " during start-up); " << history.returned()
            << " contacts returned, all kept; "
            << history.interrupted_in_journal()
            << " interrupted contacts whole in the journal ("
            << history.interrupted_saved() << " saved too), "
            << history.cut_short() << " cut short" << std::endl;
  RecordProperty("kills_survived", kKills);
}

}  // namespace
}  // namespace tavro
