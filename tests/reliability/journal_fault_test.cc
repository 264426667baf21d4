// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the journal's sync and of its take-back, made by standing in
// for the system's calls: a failed append leaves nothing of its line, so
// that "failed" always means "not in the journal", and a line torn by a
// take-back that failed part-way is ended before the next line.

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "platform/file_error.h"
#include "tests/state_fixture.h"

namespace {

// The errno the next fdatasync fails with; 0 lets it through.
int next_sync_failure = 0;
// The next ftruncate stops three bytes short of its length and fails.
bool next_truncate_tears = false;

}  // namespace

// These take the place of the C library's: the program's calls, linked into
// this test, reach them first.
extern "C" int fdatasync(int fd) {
  if (const int error = std::exchange(next_sync_failure, 0)) {
    errno = error;
    return -1;
  }
  return int(::syscall(SYS_fdatasync, fd));
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
  if (std::exchange(next_truncate_tears, false)) {
    ::syscall(SYS_ftruncate, fd, length + 3);
    errno = EIO;
    return -1;
  }
  return int(::syscall(SYS_ftruncate, fd, length));
}

namespace tavro {
namespace {

using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;

void TypeContact(MainWindowState& state, const std::string& call) {
  state.form().contact().fields.frequency = "3500";
  state.form().contact().fields.call = call;
  state.form().call_check().CallEdited();
  state.form().contact().fields.code_received = "12";
  state.form().contact().fields.county_received = "NT";
}

TEST(JournalFaultTest, FailedSyncTakesTheWholeLineBack) {
  TestFolder folder;
  auto state = StartProgram(folder);
  TypeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  const std::string first =
      std::string(state->book().log().rows().back()) + "\r\n";

  TypeContact(*state, "YO8BBB");
  next_sync_failure = EIO;
  try {
    testing::LogAsItIs(*state);
    ADD_FAILURE() << "a line whose sync failed reported written";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), state->book().files().JournalPath());
    EXPECT_EQ(error.reason(), SystemReason(EIO));
  }
  EXPECT_EQ(ReadBytes(state->book().files().JournalPath()), first);
  // The rest stays as for any failed append: the row in the pane, the
  // contact in the fields.
  EXPECT_EQ(state->book().log().rows().size(), 2u);
  EXPECT_EQ(state->form().contact().fields.call, "YO8BBB");

  // Logged again, the contact is in the journal once.
  testing::LogAsItIs(*state);
  EXPECT_EQ(ReadBytes(state->book().files().JournalPath()),
            first + std::string(state->book().log().rows().back()) + "\r\n");
}

TEST(JournalFaultTest, LineTornByAFailedTakeBackIsEndedBeforeTheNext) {
  TestFolder folder;
  auto state = StartProgram(folder);
  TypeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  const std::string first =
      std::string(state->book().log().rows().back()) + "\r\n";

  TypeContact(*state, "YO8BBB");
  next_sync_failure = EIO;
  next_truncate_tears = true;
  EXPECT_THROW(state->LogQso(), FileError);
  const std::string line =
      std::string(state->book().log().rows().back()) + "\r\n";
  const std::string torn = first + line.substr(0, 3);
  ASSERT_EQ(ReadBytes(state->book().files().JournalPath()), torn);

  testing::LogAsItIs(*state);
  EXPECT_EQ(ReadBytes(state->book().files().JournalPath()),
            torn + "\r\n" + line);
}

}  // namespace
}  // namespace tavro
