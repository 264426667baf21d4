// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/append_file.h"
#include "platform/file_error.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;
using Rows = std::vector<std::string>;

TEST(TextFileTest, RowsEndAtCrLfCrOrLf) {
  const struct {
    const char* bytes;
    Rows rows;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\r\nb\r\r", {"a", "", "b", ""}},
      {"\r\n", {""}},
      {"  \r\n\r\nx", {"  ", "", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitRows(c.bytes), c.rows) << c.bytes;
}

TEST(TextFileTest, LinesEndAtLfAndDropEveryCr) {
  const struct {
    const char* bytes;
    Rows lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\n", {"a", "b"}},
      {"a\rb\rc", {"abc"}},
      {"a\r\r\nb", {"a", "b"}},
      {"\n\n", {"", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
  }
}

TEST(TextFileTest, DurableReplaceKeepsTheOldFileWhenItFails) {
  TestFolder folder;
  const std::string path = folder / "log.txt";
  ReplaceFileDurably(path, "old\r\n");
  ReplaceFileDurably(path, "new\r\n");
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_FALSE(FileExists(path + ".tmp"));

#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that fails every write as /dev/full";
#endif
  // The temporary file lands on a full disk: the write fails, the old file
  // stays whole.
  std::filesystem::create_symlink("/dev/full", path + ".tmp");
  try {
    ReplaceFileDurably(path, std::string(1 << 16, 'x'));
    FAIL() << "a write to a full disk succeeded";
  } catch (const FileError& error) {
    EXPECT_NE(error.file_name().find("log.txt"), std::string::npos);
    EXPECT_FALSE(error.reason().empty());
  }
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(TextFileTest, FailuresNameTheFile) {
  TestFolder folder;
  WriteBytes(folder / "plain", "x");
  std::filesystem::create_directory(folder / "dir");
  const std::string under_file = folder / "plain/child";
  for (const std::string& path : {under_file, folder / "dir"}) {
    EXPECT_THROW(ReplaceFileDurably(path, "x"), FileError) << path;
    EXPECT_THROW(WriteFileReplacing(path, "x"), FileError) << path;
  }
  try {
    ReadFileBytes(folder / "dir");
    FAIL() << "read a directory";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), folder / "dir");
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
}

TEST(AppendFileTest, SecondWriterIsRefusedAndReadersAreNot) {
  TestFolder folder;
  const std::string path = folder / "journal.txt";
  AppendFile first;
  first.Open(path);
  first.Append("one\r\n");
  AppendFile second;
  EXPECT_THROW(second.Open(path), FileLockedError);
  EXPECT_EQ(ReadFileBytes(path), "one\r\n");
  first.Close();
  second.Open(path);
  second.Append("two\r\n");
  EXPECT_EQ(ReadFileBytes(path), "one\r\ntwo\r\n");
}

TEST(AppendFileTest, FullDiskIsReported) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that fails every write as /dev/full";
#endif
  AppendFile file;
  file.Open("/dev/full");
  EXPECT_THROW(file.Append("line\r\n"), FileError);
}

}  // namespace
}  // namespace tavro
