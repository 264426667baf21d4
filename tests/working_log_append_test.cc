// SPDX-License-Identifier: GPL-3.0-or-later
// A contact's save appends its row to the working log; anything else
// writes the file whole. A crash in the middle of an append leaves a torn
// last row, which the next start completes from the journal.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::Joined;
using testing::kStationSettings;
using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
using Rows = std::vector<std::string>;

TEST(WorkingLogAppendTest, FileIsTheLogAfterContactsEditsAndLoads) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  WriteBytes(folder / "_Log_actual.txt", "written by hand\n");  // LF only
  auto state = StartProgram(folder);
  for (const char* call : {"YO8AAA", "YO8BBB", "YO8CCC"}) {
    testing::TypeWholeContact(*state, call);
    state->LogQso();
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
              Joined(state->book().log().rows()))
        << call;
  }
  // A row changed in place, then a contact: the contact is appended to the
  // file as it was at once, and the file is written whole on a worker.
  const std::string before_edit = ReadBytes(folder / "_Log_actual.txt");
  std::string edited(state->book().log().rows()[1]);
  edited.replace(49, 6, "YO8XXX");
  state->book().log().ReplaceRange(1, 1, {edited});
  testing::TypeWholeContact(*state, "YO8DDD");
  state->LogQso();
  ASSERT_TRUE(state->book().files().working_log().rewriting());
  const std::string during = ReadBytes(folder / "_Log_actual.txt");
  EXPECT_TRUE(during == before_edit +
                            std::string(state->book().log().rows().back()) +
                            "\r\n" ||
              during == Joined(state->book().log().rows()));
  state->book().files().working_log().WaitForRewrite();
  EXPECT_FALSE(state->book().files().working_log().rewriting());
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            Joined(state->book().log().rows()));
  // Contacts while the file is written whole reach it as well, then are
  // appended again once it is the log.
  state->book().log().ReplaceRange(
      0, 1, {std::string(state->book().log().rows()[0])});
  for (const char* call : {"YO8FFF", "YO8GGG", "YO8HHH"}) {
    testing::TypeWholeContact(*state, call);
    state->LogQso();
  }
  state->book().files().working_log().WaitForRewrite();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            Joined(state->book().log().rows()));
  testing::TypeWholeContact(*state, "YO8III");
  state->LogQso();
  EXPECT_FALSE(state->book().files().working_log().rewriting());
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            Joined(state->book().log().rows()));
  // A file another program changed meanwhile is not appended to blindly
  // after a restart: the start reads it as it is.
  state->ShutDown();
  state.reset();
  state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8EEE");
  state->LogQso();
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            Joined(state->book().log().rows()));
  EXPECT_EQ(state->book().log().rows().size(), 10u);
}

// The crash can come after any byte of the row's append: the next start
// has the whole row back from the journal, and says so.
TEST(WorkingLogAppendTest, TornLastRowIsCompletedFromTheJournalAtEveryByte) {
  const Rows earlier = {
      "3500 PH 2024-03-09 1405 YO8ABC        59  001 NT YO8AAA        59  "
      "012 CJ "};
  const std::string last =
      "3500 PH 2024-03-09 1406 YO8ABC        59  002 NT YO8BBB        59  "
      "013 IS ";
  const std::string appended = last + "\r\n";
  for (std::size_t cut = 0; cut <= appended.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", kStationSettings);
    WriteBytes(folder / "_Back_up.txt", Joined(earlier) + appended);
    WriteBytes(folder / "_Log_actual.txt",
               Joined(earlier) + appended.substr(0, cut));
    auto state = StartProgram(folder);
    // Nothing of the row yet: the log is as it was before the contact,
    // which the journal keeps.
    const Rows expected = cut == 0 ? earlier : Rows{earlier[0], last};
    EXPECT_EQ(state->book().log().rows(), expected);
    const bool completed = cut > 0 && cut < last.size();
    EXPECT_EQ(state->TakeNotices().size(), completed ? 1u : 0u);
    // The next contact's save leaves the file whole.
    testing::TypeWholeContact(*state, "YO8CCC");
    state->LogQso();
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
              Joined(state->book().log().rows()));
  }
}

// A last row without its line end that the journal does not continue is
// no cut append of the program's: it stays as the operator left it.
TEST(WorkingLogAppendTest, RowWithoutLineEndNotInTheJournalStays) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", kStationSettings);
  WriteBytes(folder / "_Back_up.txt", "something else\r\n");
  WriteBytes(folder / "_Log_actual.txt", "row one\r\nnote by hand");
  auto state = StartProgram(folder);
  EXPECT_EQ(state->book().log().rows(), (Rows{"row one", "note by hand"}));
  EXPECT_TRUE(state->TakeNotices().empty());
}

// Another program shortens, empties, replaces or deletes the working log
// between two contacts: the next contact's save does not append onto what
// is there, but writes the whole log, and the operator is told.
TEST(WorkingLogAppendTest, FileChangedByAnotherProgramIsWrittenWhole) {
  const struct {
    const char* what;
    std::function<void(const std::string&, const std::string&)> change;
  } changes[] = {
      {"emptied", [](const std::string& path,
                     const std::string&) { WriteBytes(path, ""); }},
      {"last row cut off",
       [](const std::string& path, const std::string& bytes) {
         WriteBytes(path, bytes.substr(0, bytes.size() - 20));
       }},
      {"final CR LF stripped",
       [](const std::string& path, const std::string& bytes) {
         WriteBytes(path, bytes.substr(0, bytes.size() - 2));
       }},
      {"replaced by a copy of the same size",
       [](const std::string& path, const std::string& bytes) {
         std::string other = bytes;
         other[0] = 'X';
         WriteBytes(path + ".new", other);
         // Over the old file, as Windows renames too.
         std::filesystem::rename(path + ".new", path);
       }},
      {"deleted",
       [](const std::string& path, const std::string&) {
         ASSERT_EQ(std::remove(path.c_str()), 0);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", kStationSettings);
    auto state = StartProgram(folder);
    for (const char* call : {"YO8AAA", "YO8BBB"}) {
      testing::TypeWholeContact(*state, call);
      state->LogQso();
    }
    state->TakeNotices();
    const std::string path = folder / "_Log_actual.txt";
    change(path, ReadBytes(path));
    testing::TypeWholeContact(*state, "YO8CCC");
    state->LogQso();
    EXPECT_EQ(ReadBytes(path), Joined(state->book().log().rows()));
    const std::vector<std::string> notices = state->TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("schimbat de alt program"), std::string::npos)
        << notices[0];
  }
}

}  // namespace
}  // namespace tavro
