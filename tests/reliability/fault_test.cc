// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the file system while the program runs: a full disk, a
// directory where a file should be, files that cannot be read or were made
// read-only. Each is reported with the file's name and the system's reason,
// the program goes on, and nothing already written is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/adif.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/settings.h"
#include "platform/file_error.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::FixedClock;
using testing::kStartTime;
using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
using Rows = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kStation =
    "[Setari]\r\nIndicativ=YO8ABC\r\nJud=NT\r\nFrecventa=3500\r\n";

// A tmpfs of a few pages mounted on a fresh folder, so that a test can fill
// it; unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tavro-test", folder_.path().c_str(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      mount_error_ = errno;
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mount_error_ == 0) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }

  // 0 once mounted, else the system's error number.
  int mount_error() const { return mount_error_; }
  const TestFolder& folder() const { return folder_; }

  // Takes every free page with a filler file.
  void Fill() {
    const int fd = ::open((folder_ / "filler").c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0) << SystemReason(errno);
    const std::string chunk(4096, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  }
  void Free() { fs::remove(folder_ / "filler"); }

 private:
  TestFolder folder_;
  int mount_error_ = 0;
};

std::string Joined(const Rows& rows) {
  std::string bytes;
  for (const auto& row : rows) bytes += row + "\r\n";
  return bytes;
}

void TypeContact(MainWindowState& state, const std::string& call) {
  state.fields().frequency = "3500";
  state.fields().call = call;
  state.CallEdited();
  state.CallKeyReleased();
  state.fields().code_received = "12";
  state.fields().county_received = "NT";
}

FileNameQuestion Answer(std::string path) {
  return [path] { return std::optional<std::string>(path); };
}

std::vector<std::string> Listing(const TestFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// While alive, the process acts as the unprivileged user "nobody", who owns
// the folder, as an operator owns the program's folder: the system then
// checks permissions as it does for an operator. Root acts as itself when
// `as_root`, and a test not run by root always does.
class Operator {
 public:
  static constexpr uid_t kNobody = 65534;

  Operator(const TestFolder& folder, bool as_root) {
    if (as_root || ::geteuid() != 0) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
    ::chown(folder.path().c_str(), kNobody, kNobody);
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
      ADD_FAILURE() << "cannot act as nobody: " << SystemReason(errno);
      return;
    }
    unprivileged_ = true;
  }
  Operator(const Operator&) = delete;
  Operator& operator=(const Operator&) = delete;
  ~Operator() {
    if (unprivileged_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
  }

  const char* name() const { return unprivileged_ ? "nobody" : "this user"; }

 private:
  bool unprivileged_ = false;
};

// The name a file is kept under when the fixed start-up clock reads.
std::string KeptName(const std::string& path) {
  return path + ".necitit-2024-03-09-140500";
}

TEST(FullDiskTest, LoggingGoesOnAndTheJournalKeepsWholeLines) {
  SmallDisk disk(128 * 1024);
  if (disk.mount_error() == EPERM || disk.mount_error() == EACCES) {
    GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  }
  ASSERT_EQ(disk.mount_error(), 0) << SystemReason(disk.mount_error());
  const TestFolder& folder = disk.folder();
  WriteBytes(folder / "tavro.ini", kStation);
  auto state = StartProgram(folder);
  Rows journaled;
  for (int i = 0; i < 5; ++i) {
    TypeContact(*state, "YO8A" + std::to_string(i));
    testing::LogAsItIs(*state);
    journaled.push_back(state->rows().back());
  }
  const std::string saved = ReadBytes(state->WorkingLogPath());
  state->SaveAdif();
  state->SaveCabrillo(Answer(folder / "concurs.log"));
  const std::string adif = ReadBytes(folder / "YO8ABC_.adi");
  const std::string cabrillo = ReadBytes(folder / "concurs.log");

  // Each contact reaches the journal while the journal's last page has
  // room, and the log while its own has: a contact's row is appended. Once
  // the log's page is full its save fails, and takes back what part of the
  // row the disk took; then the journal itself is refused, part-way through
  // a line.
  ASSERT_NO_FATAL_FAILURE(disk.Fill());
  int refused_saves = 0;
  int appended = 0;
  bool journal_refused = false;
  std::string saved_now = saved;
  for (int i = 0; i < 500 && !journal_refused; ++i) {
    TypeContact(*state, "YO8B" + std::to_string(i));
    try {
      testing::LogAsItIs(*state);
      journaled.push_back(state->rows().back());
      saved_now = Joined(state->rows());
      ++appended;
      EXPECT_EQ(refused_saves, 0) << "a contact saved after a refused one";
    } catch (const FileError& error) {
      EXPECT_EQ(error.reason(), SystemReason(ENOSPC)) << error.what();
      if (error.file_name() == state->JournalPath()) {
        journal_refused = true;
      } else {
        EXPECT_EQ(error.file_name(), state->WorkingLogPath());
        journaled.push_back(state->rows().back());
        ++refused_saves;
      }
    }
  }
  ASSERT_TRUE(journal_refused);
  EXPECT_EQ(ReadBytes(state->JournalPath()), Joined(journaled));
  EXPECT_EQ(ReadBytes(state->WorkingLogPath()), saved_now);

  // Exports fail with the disk's reason, and the previous ones stay whole.
  try {
    state->SaveCabrillo(Answer(folder / "concurs.log"));
    ADD_FAILURE() << "a Cabrillo file written on a full disk";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), folder / "concurs.log");
    EXPECT_EQ(error.reason(), SystemReason(ENOSPC));
  }
  try {
    state->SaveAdif();
    ADD_FAILURE() << "an ADIF file written on a full disk";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), folder / "YO8ABC_.adi");
    EXPECT_EQ(error.reason(), SystemReason(ENOSPC));
  }
  EXPECT_EQ(ReadBytes(folder / "YO8ABC_.adi"), adif);
  EXPECT_EQ(ReadBytes(folder / "concurs.log"), cabrillo);
  // No temporary file is left behind by any failed save.
  EXPECT_EQ(Listing(folder),
            (Rows{"YO8ABC_.adi", "_Back_up.txt", "_Log_actual.txt",
                  "concurs.log", "filler", "tavro.ini"}));

  // Closing stops at the save; the journal stays open and the settings
  // unwritten.
  EXPECT_THROW(state->ShutDown(), FileError);
  EXPECT_TRUE(state->journal_open());
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"), kStation);

  // With room again, the next contact saves every row the program holds,
  // the one the journal refused among them.
  disk.Free();
  TypeContact(*state, "YO8CCC");
  testing::LogAsItIs(*state);
  journaled.push_back(state->rows().back());
  EXPECT_EQ(state->rows().size(), 5u + appended + refused_saves + 2u);
  EXPECT_EQ(ReadBytes(state->JournalPath()), Joined(journaled));
  EXPECT_EQ(ReadBytes(state->WorkingLogPath()), Joined(state->rows()));
  const Rows rows = state->rows();
  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
}

// Settings the operator protected keep their file, and the close goes on:
// the log and the journal are what must be safe, and they are.
TEST(ShutdownFaultTest, SettingsThatCannotBeWrittenKeepTheirOldFile) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStation);
  auto state = StartProgram(folder);
  TypeContact(*state, "YO8AAA");
  testing::LogAsItIs(*state);
  state->fields().code_sent = "123";
  fs::permissions(folder / "tavro.ini", fs::perms::owner_read);
  const Rows rows = state->rows();
  EXPECT_NO_THROW(state->ShutDown());
  const auto notices = state->TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(folder / "tavro.ini"), std::string::npos);
  EXPECT_NE(notices[0].find(SystemReason(EACCES)), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"), kStation);
  EXPECT_FALSE(state->journal_open());
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), Joined(rows));
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  fs::permissions(folder / "tavro.ini", fs::perms::owner_write,
                  fs::perm_options::add);
}

// A directory stands where the program writes or reads a file. The
// operation fails naming the file, the directory is left as it was, and
// once it is moved away the program goes on with every contact kept. (One
// in place of the settings file is kept aside, as any settings file that
// cannot be read.)
TEST(MisplacedDirectoryTest, EachFileFailsAloneAndNothingIsLost) {
  using Action = std::function<void(MainWindowState&, const TestFolder&)>;
  const struct {
    const char* file;
    Action action;
  } cases[] = {
      {"_Log_actual.txt",
       [](MainWindowState& state, const TestFolder&) {
         TypeContact(state, "YO8CCC");
         testing::LogAsItIs(state);
       }},
      {"_Index.txt",
       [](MainWindowState& state, const TestFolder&) {
         // The lines read before answer while the changed file is read on
         // the worker; its failure comes when the window takes the read.
         TypeContact(state, "YO8CCC");
         testing::TakeBackgroundWork(state);
       }},
      {"concurs.log",
       [](MainWindowState& state, const TestFolder& folder) {
         state.SaveCabrillo(Answer(folder / "concurs.log"));
       }},
      {"YO8ABC_.adi",
       [](MainWindowState& state, const TestFolder&) { state.SaveAdif(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", kStation);
    WriteBytes(folder / "_Index.txt", "YO8AAA    CJ Ana\r\n");
    auto state = StartProgram(folder);
    for (const char* call : {"YO8AAA", "YO8BBB"}) {
      TypeContact(*state, call);
      testing::LogAsItIs(*state);
    }
    const std::string saved = ReadBytes(folder / "_Log_actual.txt");

    fs::remove(folder / c.file);
    fs::create_directory(folder / c.file);
    WriteBytes(folder / c.file + "/inside", "kept");
    try {
      c.action(*state, folder);
      ADD_FAILURE() << "no failure";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file_name(), folder / c.file);
      EXPECT_EQ(error.reason(), SystemReason(EISDIR));
    }
    EXPECT_EQ(ReadBytes(folder / c.file + "/inside"), "kept");
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), Joined(state->rows()));
    if (c.file != std::string("_Log_actual.txt")) {
      EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), saved);
    }

    fs::remove_all(folder / c.file);
    TypeContact(*state, "YO8DDD");
    testing::LogAsItIs(*state);
    const Rows rows = state->rows();
    state->ShutDown();
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), Joined(rows));
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
    EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
  }
}

// The working log's name leads where this user may not go: looking at it
// fails with EACCES. That is no missing log: it is reported, and the first
// save keeps the name aside instead of writing a log of only the new rows.
TEST(UnreachableWorkingLogTest, IsReportedAndKeptAsideNotOverwritten) {
  TestFolder folder;
  TestFolder elsewhere;
  const std::string old_rows = "old row one\r\nold row two\r\n";
  fs::create_directory(elsewhere / "locked");
  WriteBytes(elsewhere / "locked/_Log_actual.txt", old_rows);
  fs::permissions(elsewhere / "locked", fs::perms::none);
  fs::create_symlink(elsewhere / "locked/_Log_actual.txt",
                     folder / "_Log_actual.txt");
  WriteBytes(folder / "tavro.ini", kStation);
  {
    Operator as(folder, false);
    MainWindowState state(folder / "tavro", FixedClock(kStartTime));
    EXPECT_EQ(
        state.StartUp(),
        Rows{
            FileError(folder / "_Log_actual.txt", SystemReason(EACCES)).what()})
        << as.name();
    EXPECT_TRUE(state.rows().empty());
    TypeContact(state, "YO8AAA");
    testing::LogAsItIs(state);
    const std::string kept = KeptName(folder / "_Log_actual.txt");
    EXPECT_EQ(state.TakeNotices(),
              Rows{"Fisierul de log \"" + folder / "_Log_actual.txt" +
                   "\" nu a putut fi citit la pornire. A fost pastrat ca \"" +
                   kept + "\"."});
    EXPECT_TRUE(fs::is_symlink(kept));
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(state.rows()));
    state.ShutDown();
  }
  fs::permissions(elsewhere / "locked", fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(elsewhere / "locked/_Log_actual.txt"), old_rows);
}

// A settings file that cannot be read at start-up is reported, the program
// starts on the defaults, and at shutdown the file is kept aside under a new
// name before a fresh one is written: neither its station data nor its other
// sections are lost.
TEST(UnreadableSettingsTest, AreReportedAndKeptAsideAtShutdown) {
  const std::string settings =
      std::string(kStation) + "[Alt program]\r\ncheie=valoare\r\n";
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", settings);
  fs::permissions(folder / "tavro.ini", fs::perms::none);
  Operator as(folder, false);
  MainWindowState state(folder / "tavro", FixedClock(kStartTime));
  EXPECT_EQ(state.StartUp(),
            Rows{FileError(folder / "tavro.ini", SystemReason(EACCES)).what()})
      << as.name();
  EXPECT_EQ(state.station_callsign(), "");
  TypeContact(state, "YO8AAA");
  testing::LogAsItIs(state);
  state.ShutDown();

  const std::string kept = KeptName(folder / "tavro.ini");
  EXPECT_EQ(
      state.TakeNotices(),
      Rows{"Fisierul de setari \"" + folder / "tavro.ini" +
           "\" nu a putut fi citit. A fost pastrat ca \"" + kept + "\"."});
  fs::permissions(kept, fs::perms::owner_read);
  EXPECT_EQ(ReadBytes(kept), settings);
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").code_sent, "001");
}

// The same when the file cannot be read only at shutdown: a directory took
// its place while the program ran.
TEST(UnreadableSettingsTest, AtShutdownAreKeptAsideToo) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStation);
  auto state = StartProgram(folder);
  fs::remove(folder / "tavro.ini");
  fs::create_directory(folder / "tavro.ini");
  WriteBytes(folder / "tavro.ini/inside", "kept");
  state->ShutDown();
  const std::string kept = KeptName(folder / "tavro.ini");
  EXPECT_EQ(state->TakeNotices().size(), 1u);
  EXPECT_EQ(ReadBytes(kept + "/inside"), "kept");
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
}

// A file the operator made read-only is not replaced by a save, as root or
// not: the save fails naming it with the reason writing into it would give,
// and the file keeps its bytes and its mode. Once writable again, the next
// save goes through.
TEST(ReadOnlyFileTest, SaveIsRefusedAndTheFileKept) {
  using Action = std::function<void(MainWindowState&, const TestFolder&)>;
  const struct {
    const char* file;
    Action save;
  } cases[] = {
      {"_Log_actual.txt",
       [](MainWindowState& state, const TestFolder&) {
         TypeContact(state, "YO8CCC");
         testing::LogAsItIs(state);
       }},
      {"tavro.ini",
       [](MainWindowState& state, const TestFolder& folder) {
         // The close goes on past protected settings; the refusal is told
         // as a notice, and checked here as the other files' failures are.
         state.ShutDown();
         const auto notices = state.TakeNotices();
         if (notices.size() == 1 &&
             notices[0].find(SystemReason(EACCES)) != std::string::npos) {
           throw FileError(folder / "tavro.ini", SystemReason(EACCES));
         }
       }},
      {"concurs.log",
       [](MainWindowState& state, const TestFolder& folder) {
         state.SaveCabrillo(Answer(folder / "concurs.log"));
       }},
      {"YO8ABC_.adi",
       [](MainWindowState& state, const TestFolder&) { state.SaveAdif(); }},
  };
  for (const bool as_root : {true, false}) {
    for (const auto& c : cases) {
      TestFolder folder;
      WriteBytes(folder / "tavro.ini", kStation);
      Operator as(folder, as_root);
      SCOPED_TRACE(std::string(c.file) + " as " + as.name());
      auto state = StartProgram(folder);
      TypeContact(*state, "YO8AAA");
      testing::LogAsItIs(*state);
      state->SaveAdif();
      state->SaveCabrillo(Answer(folder / "concurs.log"));
      TypeContact(*state, "YO8BBB");
      testing::LogAsItIs(*state);

      const std::string path = folder / c.file;
      const std::string bytes = ReadBytes(path);
      fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
      try {
        c.save(*state, folder);
        ADD_FAILURE() << "a read-only file replaced";
      } catch (const FileError& error) {
        EXPECT_EQ(error.file_name(), path);
        EXPECT_EQ(error.reason(), SystemReason(EACCES));
      }
      EXPECT_EQ(ReadBytes(path), bytes);
      EXPECT_EQ(fs::status(path).permissions(),
                fs::perms::owner_read | fs::perms::group_read);

      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
      c.save(*state, folder);
      EXPECT_NE(ReadBytes(path), bytes);
      // A replaced file keeps the permissions it had.
      EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read |
                                                    fs::perms::owner_write |
                                                    fs::perms::group_read);
    }
  }
}

}  // namespace
}  // namespace tavro
