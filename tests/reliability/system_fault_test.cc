// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and saves when the system runs short: no thread to be had, no
// memory for a large block, a file that cannot be looked at right after it
// was made. Made by standing in for the system's calls, in a binary of its
// own so that no other test meets them.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "logcore/log_line.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "tests/state_fixture.h"

namespace {

// Thread creations fail with EAGAIN while set.
std::atomic<bool> no_threads = false;
// The next fstat fails with EIO.
std::atomic<bool> next_fstat_fails = false;
// While armed, the n-th allocation of at least kLargeBlock bytes, counting
// from 1, throws std::bad_alloc; `large_allocations` counts them.
constexpr std::size_t kLargeBlock = 32 * 1024;
std::atomic<bool> allocations_armed = false;
std::atomic<int> failing_allocation = 0;
std::atomic<int> large_allocations = 0;

}  // namespace

// These take the place of the C library's and the C++ runtime's: the
// program's calls, linked into this test, reach them first.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr,
                              void* (*start)(void*), void* argument) {
  if (no_threads) return EAGAIN;
  using Create =
      int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto real =
      reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
  return real(thread, attr, start, argument);
}

extern "C" int fstat(int fd, struct stat* info) {
  if (next_fstat_fails.exchange(false)) {
    errno = EIO;
    return -1;
  }
  return int(::syscall(SYS_fstat, fd, info));
}

void* operator new(std::size_t size) {
  if (allocations_armed && size >= kLargeBlock &&
      ++large_allocations == failing_allocation) {
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace tavro {
namespace {

using testing::FixedClock;
using testing::kStartTime;
using testing::kStationSettings;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// A log of `count` contacts with calls of their own, as the program wrote it.
std::string LogOf(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    QsoEntry entry;
    entry.frequency = "3500";
    entry.mode = "PH";
    entry.date_text = "2024-03-09";
    entry.hour = "14";
    entry.minute = "05";
    entry.station_callsign = "YO8ABC";
    entry.rst_sent = "59";
    entry.code_sent = "001";
    entry.county_sent = "NT ";
    entry.call = "YO" + std::to_string(i);
    entry.rst_received = "59";
    entry.code_received = "012";
    entry.county_received = "CJ ";
    bytes += ComposeLogLine(entry) + "\r\n";
  }
  return bytes;
}

// With no thread to be had, the callbook and a large log's calls are read
// and indexed on the calling thread: start-up has nothing to report, and
// the look-ups and the partial-call check answer as with workers.
TEST(NoThreadsTest, StartUpDoesTheWorkersWorkItself) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  WriteBytes(folder / "_Log_actual.txt",
             LogOf(int(LogCallIndex::kRowsIndexedAtOnce) + 10));
  WriteBytes(folder / "_Index.txt", "YO8QZX    IS Ion din Iasi\r\n");
  MainWindowState state(folder / "tavro", FixedClock(kStartTime));
  no_threads = true;
  const auto failures = state.StartUp();
  EXPECT_TRUE(failures.empty()) << failures.front();
  state.form().prompt().RequestFocus(Focus::kCall);
  testing::TakeBackgroundWork(state);
  state.form().contact().fields.call = "YO8QZX";
  state.form().call_check().CallEdited();
  EXPECT_EQ(state.form().contact().fields.county_received, "IS");
  state.form().contact().fields.call = "YO1000";
  state.form().call_check().CallEdited();
  ASSERT_FALSE(state.form().call_check().partial_calls().empty());
  EXPECT_EQ(state.form().call_check().partial_calls()[0].call, "YO1000");
  no_threads = false;
  state.ShutDown();
}

// Short of memory at any large allocation of start-up, the program starts
// all the same, says what failed, and never writes over a log it did not
// read whole: the log's rows are all still in a file of the folder after
// a contact and a close.
TEST(ShortOfMemoryTest, StartUpGoesOnAndNoRowIsLost) {
  const std::string old_log = LogOf(2'000);
  int failed_starts = 0;
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE("large allocation " + std::to_string(failing));
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", kStationSettings);
    WriteBytes(folder / "_Log_actual.txt", old_log);
    MainWindowState state(folder / "tavro", FixedClock(kStartTime));
    large_allocations = 0;
    failing_allocation = failing;
    allocations_armed = true;
    std::vector<std::string> failures;
    EXPECT_NO_THROW(failures = state.StartUp());
    allocations_armed = false;
    const bool failed = large_allocations >= failing;
    if (!failed) break;  // no allocation that many: every one was tried
    ++failed_starts;
    EXPECT_FALSE(failures.empty());
    state.form().prompt().RequestFocus(Focus::kCall);
    testing::TakeBackgroundWork(state);
    testing::TypeWholeContact(state, "YO8NEW");
    state.LogQso();
    state.ShutDown();
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string bytes = ReadBytes(entry.path().string());
      kept = kept || bytes.starts_with(old_log);
    }
    EXPECT_TRUE(kept) << (failures.empty() ? "" : failures.front());
  }
  EXPECT_GT(failed_starts, 2);
}

// A close writes only what changed: a log the file already holds costs no
// large block at all, and is not written. Short of memory for a log that
// must be written, the close says so in the operator's words and the
// program stays open, its journal too.
TEST(ShortOfMemoryTest, CloseWritesOnlyWhatChangedAndSaysWhatFailed) {
  const std::string old_log = LogOf(2'000);
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  WriteBytes(folder / "_Log_actual.txt", old_log);
  {
    MainWindowState state(folder / "tavro", FixedClock(kStartTime));
    ASSERT_TRUE(state.StartUp().empty());
    testing::TakeBackgroundWork(state);
    const auto before = StampFile(folder / "_Log_actual.txt");
    large_allocations = 0;
    failing_allocation = 1;
    allocations_armed = true;
    EXPECT_NO_THROW(state.ShutDown());
    allocations_armed = false;
    EXPECT_EQ(StampFile(folder / "_Log_actual.txt"), before);
  }
  MainWindowState state(folder / "tavro", FixedClock(kStartTime));
  ASSERT_TRUE(state.StartUp().empty());
  testing::TakeBackgroundWork(state);
  // A hand edit leaves the file to be written whole.
  state.book().log().ReplaceRange(0, 1,
                                  {std::string(state.book().log().rows()[0])});
  large_allocations = 0;
  failing_allocation = 1;
  allocations_armed = true;
  try {
    state.ShutDown();
    ADD_FAILURE() << "closed without the memory to save the log";
  } catch (const std::exception& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("memorie insuficienta"), std::string::npos)
        << message;
    EXPECT_NE(message.find(folder / "_Log_actual.txt"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("bad_alloc"), std::string::npos) << message;
  }
  allocations_armed = false;
  EXPECT_TRUE(state.book().files().journal().is_open());
  EXPECT_EQ(state.book().log().rows().size(), 2'000u);
  state.ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), old_log);
}

// A temporary file that cannot be looked at right after it was made is
// removed: a failed save leaves nothing behind.
TEST(FailedSaveTest, TemporaryFileIsRemovedWhenItCannotBeLookedAt) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  MainWindowState state(folder / "tavro", FixedClock(kStartTime));
  ASSERT_TRUE(state.StartUp().empty());
  next_fstat_fails = true;
  EXPECT_THROW(state.log_commands().ApplyHandEdits(), FileError);
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp"))
        << entry.path();
  }
  state.ShutDown();
}

}  // namespace
}  // namespace tavro
