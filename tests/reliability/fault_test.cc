// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the file system while the program runs: a full disk, and a
// directory where a file should be. Each is reported with the file's name
// and the system's reason, the program goes on, and nothing already written
// is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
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
  state.fields().call = call;
  state.CallEdited();
  state.CallKeyReleased();
  state.fields().code_received = "12";
}

FileNameQuestion Answer(std::string path) {
  return [path] { return std::optional<std::string>(path); };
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
    state->LogQso();
    journaled.push_back(state->rows().back());
  }
  const std::string saved = ReadBytes(state->WorkingLogPath());
  state->SaveAdif();

  // Each contact reaches the journal while the journal's last page has
  // room, and its save fails; then the journal itself is refused, part-way
  // through a line.
  ASSERT_NO_FATAL_FAILURE(disk.Fill());
  int refused_saves = 0;
  bool journal_refused = false;
  for (int i = 0; i < 500 && !journal_refused; ++i) {
    TypeContact(*state, "YO8B" + std::to_string(i));
    try {
      state->LogQso();
      ADD_FAILURE() << "contact " << i << " saved on a full disk";
    } catch (const FileError& error) {
      EXPECT_EQ(error.reason(), SystemReason(ENOSPC)) << error.what();
      if (error.file_name() == state->JournalPath()) {
        journal_refused = true;
      } else {
        EXPECT_TRUE(error.file_name().starts_with(state->WorkingLogPath()))
            << error.what();
        journaled.push_back(state->rows().back());
        ++refused_saves;
      }
    }
  }
  ASSERT_TRUE(journal_refused);
  EXPECT_GT(refused_saves, 0);
  EXPECT_EQ(ReadBytes(state->JournalPath()), Joined(journaled));
  EXPECT_EQ(ReadBytes(state->WorkingLogPath()), saved);
  EXPECT_FALSE(fs::exists(state->WorkingLogPath() + ".tmp"));

  // Exports fail with the disk's reason; what the ADIF export wrote before
  // it failed is a run of whole records' bytes.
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
  EXPECT_TRUE(
      FormatAdif(state->rows()).starts_with(ReadBytes(folder / "YO8ABC_.adi")));

  // Closing stops at the save; the journal stays open and the settings
  // unwritten.
  EXPECT_THROW(state->ShutDown(), FileError);
  EXPECT_TRUE(state->journal_open());
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"), kStation);

  // With room again, the next contact saves every row the program holds,
  // the one the journal refused among them.
  disk.Free();
  TypeContact(*state, "YO8CCC");
  state->LogQso();
  journaled.push_back(state->rows().back());
  EXPECT_EQ(state->rows().size(), 5u + refused_saves + 2u);
  EXPECT_EQ(ReadBytes(state->JournalPath()), Joined(journaled));
  EXPECT_EQ(ReadBytes(state->WorkingLogPath()), Joined(state->rows()));
  const Rows rows = state->rows();
  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
}

TEST(FullDiskTest, SettingsThatCannotBeWrittenKeepTheirOldFile) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStation);
  auto state = StartProgram(folder);
  TypeContact(*state, "YO8AAA");
  state->LogQso();
  state->fields().code_sent = "123";
  fs::create_symlink("/dev/full", folder / "tavro.ini.tmp");
  try {
    state->ShutDown();
    ADD_FAILURE() << "settings written on a full disk";
  } catch (const FileError& error) {
    EXPECT_TRUE(error.file_name().starts_with(folder / "tavro.ini"))
        << error.what();
    EXPECT_EQ(error.reason(), SystemReason(ENOSPC));
  }
  EXPECT_EQ(ReadBytes(folder / "tavro.ini"), kStation);
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(state->rows()));

  // The window stays open: a contact logged now goes to the journal again,
  // and the next close writes everything.
  TypeContact(*state, "YO8BBB");
  state->LogQso();
  const Rows rows = state->rows();
  state->ShutDown();
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), Joined(rows));
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").code_sent, "123");
}

// A directory stands where the program writes or reads a file. The
// operation fails naming the file, the directory is left as it was, and
// once it is moved away the program goes on with every contact kept.
TEST(MisplacedDirectoryTest, EachFileFailsAloneAndNothingIsLost) {
  using Action = std::function<void(MainWindowState&, const TestFolder&)>;
  const struct {
    const char* file;
    Action action;
  } cases[] = {
      {"_Log_actual.txt",
       [](MainWindowState& state, const TestFolder&) {
         TypeContact(state, "YO8CCC");
         state.LogQso();
       }},
      {"tavro.ini",
       [](MainWindowState& state, const TestFolder&) { state.ShutDown(); }},
      {"_Index.txt", [](MainWindowState& state,
                        const TestFolder&) { TypeContact(state, "YO8CCC"); }},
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
      state->LogQso();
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
    state->LogQso();
    const Rows rows = state->rows();
    state->ShutDown();
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), Joined(rows));
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), Joined(rows));
    EXPECT_EQ(ReadSettings(folder / "tavro.ini").station.callsign, "YO8ABC");
  }
}

}  // namespace
}  // namespace tavro
