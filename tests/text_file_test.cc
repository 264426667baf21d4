// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/append_file.h"
#include "platform/file_error.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::FileNames;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;
using Rows = std::vector<std::string>;

// Pins how text is cut into rows and lines, and how files are replaced, probed, read and appended
// to on a real disk. The file tests make their own TestFolder, so they share no state and can run
// in any order. Where contents are compared through ReadBytes, the check does not depend on the
// file code under test.
TEST(TextFileTest, RowsEndAtCrLfCrOrLf) {
  // In "a\n\r\nb\r\r" the LF ends "a", the CR LF pair counts once and ends an empty row, the next
  // CR ends "b" and the last one another empty row. A row end at the very end opens no further
  // row, so "\r\n" is one empty row and "" is none.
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

// Unlike in SplitRows, a lone CR ends nothing here: "a\rb\rc" is the single line "abc", and
// "a\r\r\nb" has no empty line in the middle.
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

TEST(TextFileTest, DurableReplaceRefusesAReadOnlyFileAndLeavesNoTemporary) {
  namespace fs = std::filesystem;
  TestFolder folder;
  const std::string path = folder / "log.txt";
  // The first call creates the file and the second replaces it, so both paths are covered before
  // the refusal.
  ReplaceFileDurably(path, "old\r\n");
  ReplaceFileDurably(path, "new\r\n");
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_EQ(FileNames(folder), std::vector<std::string>{"log.txt"});

  // Read-only: the mode bits here, the read-only attribute on Windows.
  fs::permissions(path, fs::perms::owner_read);
  // On POSIX a rename needs write permission on the folder, not on the file it replaces, so the
  // mode bits alone would not stop a replacement by renaming. The refusal has to be a check of its
  // own.
  try {
    ReplaceFileDurably(path, "newer\r\n");
    FAIL() << "a read-only file replaced";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), path);
  }
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_EQ(FileNames(folder), std::vector<std::string>{"log.txt"});
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  ReplaceFileDurably(path, "newer\r\n");
  EXPECT_EQ(ReadBytes(path), "newer\r\n");
}

TEST(TextFileTest, MissingIsNotExistingAndOtherFailuresThrow) {
  TestFolder folder;
  WriteBytes(folder / "plain", "x");
  EXPECT_TRUE(FileExists(folder / "plain"));
  EXPECT_FALSE(FileExists(folder / "missing"));
  // Here the parent is missing too, which still counts as not existing rather than as a failure.
  EXPECT_FALSE(FileExists(folder / "missing/child"));
#ifndef _WIN32
  // A path through a plain file can hold nothing, but the system answers
  // "not a directory", not "no such file".
  EXPECT_THROW(FileExists(folder / "plain/child"), FileError);
#endif
}

TEST(TextFileTest, ReadingStopsAtTheLimit) {
  TestFolder folder;
  WriteBytes(folder / "file", "12345");
  // The limit is inclusive: five bytes pass a limit of 5. With a limit of 4 the call throws
  // instead of returning the first four bytes, and the reason quotes the limit, not the file's
  // size.
  EXPECT_EQ(ReadFileBytes(folder / "file", 5), "12345");
  try {
    ReadFileBytes(folder / "file", 4);
    FAIL() << "read past the limit";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file_name(), folder / "file");
    EXPECT_EQ(error.reason(), "Fisier prea mare (peste 4 octeti)");
  }
}

TEST(TextFileTest, FailuresNameTheFile) {
  TestFolder folder;
  WriteBytes(folder / "plain", "x");
  std::filesystem::create_directory(folder / "dir");
  // Two different obstacles: "plain/child" needs a folder where a file stands, and "dir" is a
  // folder where a file is wanted.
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
  // The refused writes must leave the directory in place, not swap it for a file.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
}

TEST(AppendFileTest, ReadersSeeEveryLineWhileItIsOpen) {
  TestFolder folder;
  const std::string path = folder / "journal.txt";
  AppendFile first;
  first.Open(path);
  first.Append("one\r\n");
  // Read while `first` is still open, so an append may not leave its bytes waiting in a buffer
  // until Close.
  EXPECT_EQ(ReadFileBytes(path), "one\r\n");
#ifdef _WIN32
  // There the share mode keeps every other writer out.
  AppendFile second;
  EXPECT_THROW(second.Open(path), FileLockedError);
#endif
  first.Append("two\r\n");
  EXPECT_EQ(ReadFileBytes(path), "one\r\ntwo\r\n");
  first.Close();
  AppendFile again;
  // Opening a file that already has lines keeps them, and appending goes on after the last.
  again.Open(path);
  again.Append("three\r\n");
  EXPECT_EQ(ReadFileBytes(path), "one\r\ntwo\r\nthree\r\n");
}

// A power cut can leave the last line without its line end. Opening does
// not touch the file; the first append ends that line first, and only the
// first.
TEST(AppendFileTest, TornLastLineGetsItsLineEndBeforeTheNextLine) {
  // The LF is what counts as the end: "one\n" stays as it is, "torn\r" gains just the LF it lacks,
  // and "tor" gains both characters. An empty file has no line to end.
  const struct {
    const char* before;
    const char* mended;
  } cases[] = {
      {"", ""},
      {"one\r\n", "one\r\n"},
      {"one\n", "one\n"},
      {"one\r\ntor", "one\r\ntor\r\n"},
      {"one\r\ntorn\r", "one\r\ntorn\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    TestFolder folder;
    const std::string path = folder / "journal.txt";
    WriteBytes(path, c.before);
    AppendFile file;
    file.Open(path);
    EXPECT_EQ(ReadBytes(path), c.before);
    file.Append("two\r\n");
    file.Append("three\r\n");
    EXPECT_EQ(ReadBytes(path), std::string(c.mended) + "two\r\nthree\r\n");
  }
}

}  // namespace
}  // namespace tavro
