// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/adif.h"
#include "exchange/cabrillo.h"
#include "lifecycle/main_window_state.h"
#include "logcore/unshown_rows.h"
#include "platform/file_error.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::FileNames;
using testing::Golden;
using testing::GoldenAdifRows;
using testing::GoldenCabrilloRows;
using testing::GoldenHeader;
using testing::GoldenStation;
using testing::Joined;
using testing::ReadBytes;
using testing::Rows;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// The answers the save and open dialogs give, and the order they were
// asked in.
class Dialogs {
 public:
  // The returned question records and answers only when the code under test calls it, so asked()
  // lists the dialogs that really opened, not the ones a test prepared.
  FileNameQuestion Save(std::optional<std::string> answer) {
    return Ask("save", std::move(answer));
  }
  FileNameQuestion Open(std::optional<std::string> answer) {
    return Ask("open", std::move(answer));
  }
  const std::vector<std::string>& asked() const { return asked_; }

 private:
  // The answer is copied into the question, which gives the same one however often it is asked.
  // The question also keeps a pointer to this object, so Dialogs must outlive it.
  FileNameQuestion Ask(std::string which, std::optional<std::string> answer) {
    return [this, which, answer] {
      asked_.push_back(which);
      return answer;
    };
  }
  std::vector<std::string> asked_;
};

// What a dialog answers when the operator closes it without choosing a file.
constexpr std::nullopt_t kCancel = std::nullopt;

// A program started on a working log of the golden rows (two of them log
// lines, so the duplicate index has keys), with the station dialog filled
// in and the status line counting the rows.
class LogCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working log must be on disk before StartProgram, which reads it into the log; the
    // assertion on the rows below proves that it did.
    WriteBytes(folder_ / "_Log_actual.txt", Joined(GoldenCabrilloRows()));
    state_ = StartProgram(folder_);
    state_->station().dialog() = GoldenStation();
    state_->StationDialogOk();
    ASSERT_EQ(state_->book().log().rows(), GoldenCabrilloRows());
    // The index is built on the program's own log, so it can only be made once the program has
    // started; hence the optional member.
    duplicates_.emplace(state_->book().log());
    ASSERT_GT(duplicates_->index().size(), 0u);
    // Nine is the number of golden rows as they stand: the empty row, the rows of spaces and the
    // hand-written notes count like contacts.
    ASSERT_EQ(state_->book().status().total_line(), "  Total qso: 9");
  }

  // Types a call already in the log at its hour: the Call field turns red.
  void TypeDuplicate() {
    // The first golden row has YO0BBB at 1405, so this call with hour 14 matches it. Both fields
    // are set before CallKeyReleased, which judges the call from what the form holds at that
    // moment.
    state_->form().contact().fields.call = "YO0BBB";
    state_->form().contact().fields.hour = "14";
    state_->form().call_check().CallKeyReleased();
  }

  // A Cabrillo file to load, as another copy of the program wrote it.
  std::string LoadableFile(const Rows& rows) {
    const std::string path = folder_ / "continued.log";
    // The rows go under the golden header, and the load tests expect only the rows back, so the
    // header's texts never show up in the log.
    WriteCabrillo(path, GoldenHeader(), rows, ColumnGuide::k79Characters);
    return path;
  }

  TestFolder folder_;
  std::unique_ptr<MainWindowState> state_;
  // Declared after state_ and so destroyed before it: the index follows the log that state_ owns,
  // and must not outlast it.
  std::optional<testing::LogDuplicates> duplicates_;
  Dialogs dialogs_;
};

TEST_F(LogCommandsTest, SalvareCabrilloWritesTheStationDataAndKeepsTheLog) {
  const std::string path = folder_ / "concurs.log";
  testing::SaveCabrillo(*state_, dialogs_.Save(path));
  EXPECT_EQ(ReadBytes(path), Golden("cabrillo_79.log"));
  EXPECT_EQ(state_->book().log().rows(), GoldenCabrilloRows());
  ASSERT_TRUE(state_->form().prompt().message());
  // The message gives the file name without its folder, and the same row count as the status line.
  EXPECT_EQ(state_->form().prompt().message()->text,
            "Salvat concurs.log: 9 QSO");
  EXPECT_EQ(state_->form().prompt().TakeFocusRequest(), Focus::kCall);

  // Texts typed in the dialog and abandoned are not the station's.
  state_->StationDialogShow();
  state_->station().dialog().callsign = "YO9ZZZ";
  state_->station().DialogCancel();
  // The path already holds the first export. Comparing the whole file shows that a save replaces
  // it instead of adding to it.
  testing::SaveCabrillo(*state_, dialogs_.Save(path));
  EXPECT_EQ(ReadBytes(path), Golden("cabrillo_79.log"));
  // Applied, they are.
  state_->StationDialogShow();
  state_->station().dialog().callsign = "YO9ZZZ";
  state_->StationDialogOk();
  testing::SaveCabrillo(*state_, dialogs_.Save(path));
  EXPECT_NE(ReadBytes(path).find("CALLSIGN:        YO9ZZZ\r\n"),
            std::string::npos);
}

// Spaces around the callsign are dropped and a slash becomes a hyphen, since a slash in a file
// name would point into a folder: YO8ABC/P gives YO8ABC-P.log. An empty callsign proposes nothing,
// not a bare ".log".
TEST_F(LogCommandsTest, SaveDialogProposesTheCallsignsFile) {
  const struct {
    const char* callsign;
    const char* proposed;
  } cases[] = {
      {"YO8ABC", "YO8ABC.log"},
      {" YO8ABC ", "YO8ABC.log"},
      {"YO8ABC/P", "YO8ABC-P.log"},
      {"", ""},
  };
  for (const auto& c : cases) {
    state_->station().dialog().callsign = c.callsign;
    state_->StationDialogOk();
    EXPECT_EQ(state_->station().ProposedCabrilloName(), c.proposed)
        << c.callsign;
  }
}

TEST_F(LogCommandsTest, SalvareCabrilloCancelledOrFailing) {
  // The names in the folder are compared before and after, so a stray file left by a cancelled
  // save would show.
  const auto before = FileNames(folder_);
  testing::SaveCabrillo(*state_, dialogs_.Save(kCancel));
  EXPECT_EQ(FileNames(folder_), before);

  // A folder that already bears the chosen name makes the write fail without any need for special
  // permissions.
  fs::create_directory(folder_ / "dir.log");
  EXPECT_THROW(
      testing::SaveCabrillo(*state_, dialogs_.Save(folder_ / "dir.log")),
      FileError);
  EXPECT_EQ(state_->book().log().rows(), GoldenCabrilloRows());
}

// Unlike the Cabrillo proposal, this export asks for no name. The slash of the callsign becomes an
// underscore and "_.adi" follows, so YO8DEF/P is written to YO8DEF_P_.adi.
TEST_F(LogCommandsTest, SalvareAdifWritesBesideTheProgramUnderTheCallsign) {
  state_->station().dialog().callsign = "YO8DEF/P";
  state_->StationDialogOk();
  state_->book().log().ReplaceAll(GoldenAdifRows());
  state_->log_commands().SaveAdif();
  EXPECT_EQ(ReadBytes(folder_ / "YO8DEF_P_.adi"), Golden("log.adi"));
  // A slash left in the name would have led to a folder YO8DEF.
  EXPECT_FALSE(fs::exists(folder_ / "YO8DEF"));
  EXPECT_EQ(state_->book().log().rows(), GoldenAdifRows());

  // A second export replaces the first.
  state_->book().log().ReplaceAll({GoldenAdifRows()[1]});
  state_->log_commands().SaveAdif();
  EXPECT_EQ(ReadBytes(folder_ / "YO8DEF_P_.adi"),
            FormatAdif({GoldenAdifRows()[1]}));

  // With no callsign only the fixed end of the name remains, and an empty log gives a file of zero
  // bytes, without even a header.
  state_->station().dialog().callsign = "";
  state_->StationDialogOk();
  state_->book().log().ReplaceAll({});
  state_->log_commands().SaveAdif();
  EXPECT_EQ(ReadBytes(folder_ / "_.adi"), "");
}

TEST_F(LogCommandsTest, SalvareAdifFailures) {
  state_->station().dialog().callsign = "YO8ABC";
  state_->StationDialogOk();
  fs::create_directory(folder_ / "YO8ABC_.adi");
  EXPECT_THROW(state_->log_commands().SaveAdif(), FileError);

  // A second callsign is needed because the first one's file name is now taken by the folder.
  state_->station().dialog().callsign = "YO8FUL";
  state_->StationDialogOk();
#ifdef _WIN32
  // The skip leaves the test at this point, so on Windows the folder case above has still been
  // checked.
  GTEST_SKIP() << "Windows has no device that fails every write as /dev/full";
#endif
  // /dev/full can be opened but refuses each write as a full disk would. This reaches the failure
  // while writing, where the folder above already fails on opening.
  fs::create_symlink("/dev/full", folder_ / "YO8FUL_.adi");
  EXPECT_THROW(state_->log_commands().SaveAdif(), FileError);
  EXPECT_EQ(state_->book().log().rows(), GoldenCabrilloRows());
}

// ReplaceAll stands for the operator's typing in the log pane. ApplyHandEdits then writes the rows
// to the working log file and counts them again, the empty one included.
TEST_F(LogCommandsTest, ActualizareSavesHandEditsAndCounts) {
  const Rows edited{"3500 CW editat de mana", "", "x"};
  state_->book().log().ReplaceAll(edited);
  state_->log_commands().ApplyHandEdits();
  EXPECT_EQ(ReadBytes(state_->book().files().WorkingLogPath()), Joined(edited));
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 3");

  state_->book().log().ReplaceAll({});
  state_->log_commands().ApplyHandEdits();
  // An empty log must give an empty file, not a lone line end that could be read back as a row.
  EXPECT_EQ(ReadBytes(state_->book().files().WorkingLogPath()), "");
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 0");
}

// The total follows the rows, not the save.
TEST_F(LogCommandsTest, ActualizareFailureStillCountsTheRows) {
  fs::remove(state_->book().files().WorkingLogPath());
  // A folder in place of the working log makes the save fail while the log in memory can still
  // change.
  fs::create_directory(state_->book().files().WorkingLogPath());
  state_->book().log().ReplaceAll({"a"});
  EXPECT_THROW(state_->log_commands().ApplyHandEdits(), FileError);
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 1");
}

TEST_F(LogCommandsTest, NewLogSaveWritesThenEmptiesTheLog) {
  TypeDuplicate();
  // The field has to be red first, or finding it black after the log is emptied would prove
  // nothing.
  ASSERT_EQ(state_->form().call_check().call_colour(), CallColour::kRed);
  const std::string code_sent = state_->form().contact().fields.code_sent;
  const std::string path = folder_ / "vechi.log";

  // True means the log was saved and emptied; a cancelled save dialog gives false, as the next
  // test shows.
  EXPECT_TRUE(state_->log_commands().NewLogSaveClick(dialogs_.Save(path)));
  EXPECT_EQ(ReadBytes(path), Golden("cabrillo_79.log"));
  EXPECT_TRUE(state_->book().log().rows().empty());
  state_->form().prompt().RequestFocus(Focus::kCall);

  EXPECT_EQ(duplicates_->index().size(), 0u);
  EXPECT_EQ(state_->form().call_check().call_colour(), CallColour::kBlack);
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 0");
  // Emptying the log leaves the code to be sent in the entry form as it was; it does not start
  // again.
  EXPECT_EQ(state_->form().contact().fields.code_sent, code_sent);
  // The working log file gets the empty log only at the next save.
  EXPECT_EQ(ReadBytes(state_->book().files().WorkingLogPath()),
            Joined(GoldenCabrilloRows()));
}

// A cancelled save must not go on to empty the log, so the rows, the duplicate keys and the files
// in the folder are all compared with their state before the click.
TEST_F(LogCommandsTest, NewLogSaveCancelledKeepsTheWarningOpen) {
  const auto before = FileNames(folder_);
  const size_t keys = duplicates_->index().size();
  EXPECT_FALSE(state_->log_commands().NewLogSaveClick(dialogs_.Save(kCancel)));
  EXPECT_EQ(FileNames(folder_), before);
  EXPECT_EQ(state_->book().log().rows(), GoldenCabrilloRows());
  EXPECT_EQ(duplicates_->index().size(), keys);
}

// The rows survive because the log is emptied only after the file has been written; the exception
// leaves before that step.
TEST_F(LogCommandsTest, NewLogSaveFailureKeepsTheLog) {
  fs::create_directory(folder_ / "dir.log");
  EXPECT_THROW(state_->log_commands().NewLogSaveClick(
                   dialogs_.Save(folder_ / "dir.log")),
               FileError);
  EXPECT_EQ(state_->book().log().rows(), GoldenCabrilloRows());
}

// No question is passed in, as nothing is saved. The log, the duplicate index and the Call colour
// must still be cleared together, just as after a save.
TEST_F(LogCommandsTest, NewLogDontSaveEmptiesTheLog) {
  TypeDuplicate();
  const auto before = FileNames(folder_);
  state_->log_commands().NewLogDontSaveClick();
  EXPECT_TRUE(state_->book().log().rows().empty());
  EXPECT_EQ(duplicates_->index().size(), 0u);
  EXPECT_EQ(state_->form().call_check().call_colour(), CallColour::kBlack);
  EXPECT_EQ(FileNames(folder_), before);
}

TEST_F(LogCommandsTest, LoadSaveWritesTheOldLogThenLoads) {
  TypeDuplicate();
  const std::string saved = folder_ / "salvat.log";
  const std::string loaded = LoadableFile({"row one", "row two"});

  state_->log_commands().LoadLogSaveClick(dialogs_.Save(saved),
                                          dialogs_.Open(loaded));
  // The save question must come first: the open step replaces the log, so asking the other way
  // round could lose the old rows.
  EXPECT_EQ(dialogs_.asked(), (std::vector<std::string>{"save", "open"}));
  // The save made before a load is compared with the 80-character golden file, while the plain
  // save and the new-log save use the 79-character one.
  EXPECT_EQ(ReadBytes(saved), Golden("cabrillo_80.log"));
  EXPECT_EQ(state_->book().log().rows(), (Rows{"row one", "row two"}));
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 2");
  // The index holds the loaded rows' keys alone (both give the empty
  // one), and the Call colour follows them: the call is no duplicate there.
  EXPECT_EQ(duplicates_->index().size(), 1u);
  EXPECT_EQ(state_->form().call_check().call_colour(), CallColour::kBlack);
}

// Both dialogs name the same file, which does not exist until the save has finished, so this also
// proves that the write is complete before the load begins.
TEST_F(LogCommandsTest, LoadSaveOfTheSavedFileContinuesTheLog) {
  const std::string path = folder_ / "salvat.log";
  state_->log_commands().LoadLogSaveClick(dialogs_.Save(path),
                                          dialogs_.Open(path));
  Rows expected;
  for (const auto& row : GoldenCabrilloRows()) {
    // Loading drops rows that begin with five spaces and cuts the others to 74 characters. Of the
    // nine golden rows, the note after five spaces and the row of six go, and seven remain. The
    // note after four spaces, the row of three and the empty row stay, and the row ending in
    // "EXTRA!" becomes equal to the first.
    if (row.rfind("     ", 0) != 0) expected.push_back(row.substr(0, 74));
  }
  EXPECT_EQ(state_->book().log().rows(), expected);
  EXPECT_EQ(state_->book().status().total_line(),
            "  Total qso: " + std::to_string(expected.size()));
  // The stations of a log taken up again are duplicates as before.
  TypeDuplicate();
  EXPECT_EQ(state_->form().call_check().call_colour(), CallColour::kRed);
}

// Cancelling the save also skips the emptying, so the loaded row lands after the nine already
// there and the total becomes 10.
TEST_F(LogCommandsTest, LoadSaveCancelledAppendsTheLoadedRows) {
  UnshownRows pane;
  state_->book().log().Register(pane);
  // The first Take clears what is pending, so that the next one tells only of the load.
  pane.Take();
  const std::string loaded = LoadableFile({"row one"});
  const auto before = FileNames(folder_);
  state_->log_commands().LoadLogSaveClick(dialogs_.Save(kCancel),
                                          dialogs_.Open(loaded));
  EXPECT_EQ(FileNames(folder_), before);
  Rows expected = GoldenCabrilloRows();
  expected.push_back("row one");
  EXPECT_EQ(state_->book().log().rows(), expected);
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 10");
  // Rows count from zero, so the first appended row is number 9; the pane learns that the earlier
  // ones need no redrawing.
  EXPECT_EQ(pane.Take().appended_from, 9u);
  // The pane is local and dies before the log does, so it has to be taken off the log's list here.
  state_->book().log().Unregister(pane);
}

// The log is emptied once the save succeeds, before the open dialog is asked. Cancelling that
// dialog does not bring the rows back; they are in the saved file.
TEST_F(LogCommandsTest, LoadSaveThenOpenCancelledLeavesAnEmptyLog) {
  const std::string saved = folder_ / "salvat.log";
  state_->log_commands().LoadLogSaveClick(dialogs_.Save(saved),
                                          dialogs_.Open(kCancel));
  EXPECT_EQ(ReadBytes(saved), Golden("cabrillo_80.log"));
  EXPECT_TRUE(state_->book().log().rows().empty());
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 0");

  state_->log_commands().LoadLogSaveClick(dialogs_.Save(kCancel),
                                          dialogs_.Open(kCancel));
  EXPECT_TRUE(state_->book().log().rows().empty());
}

TEST_F(LogCommandsTest, LoadSaveFailures) {
  // The save fails: nothing is emptied and no load follows.
  fs::create_directory(folder_ / "dir.log");
  EXPECT_THROW(state_->log_commands().LoadLogSaveClick(
                   dialogs_.Save(folder_ / "dir.log"),
                   dialogs_.Open(LoadableFile({"x"}))),
               FileError);
  // The open question was prepared but never asked, since the exception from the save left first.
  EXPECT_EQ(dialogs_.asked(), std::vector<std::string>{"save"});
  EXPECT_EQ(state_->book().log().rows(), GoldenCabrilloRows());

  // The load fails after a save: the log is already empty, and the status
  // line says so.
  const std::string saved = folder_ / "salvat.log";
  // The save now succeeds and lipsa.log does not exist, so the failure comes from the load alone.
  EXPECT_THROW(state_->log_commands().LoadLogSaveClick(
                   dialogs_.Save(saved), dialogs_.Open(folder_ / "lipsa.log")),
               FileError);
  EXPECT_EQ(ReadBytes(saved), Golden("cabrillo_80.log"));
  EXPECT_TRUE(state_->book().log().rows().empty());
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 0");
}

TEST_F(LogCommandsTest, LoadDontSaveReplacesTheLog) {
  const std::string loaded = LoadableFile({"row one", "", "row three"});
  state_->log_commands().LoadLogDontSaveClick(dialogs_.Open(loaded));
  EXPECT_EQ(state_->book().log().rows(), (Rows{"row one", "", "row three"}));
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 3");
  // The three rows share a single key, the empty one, and the keys of the old log are gone.
  EXPECT_EQ(duplicates_->index().size(), 1u);
}

// The old rows are dropped before the open dialog is asked, so cancelling it leaves nothing in the
// log, and the next ApplyHandEdits writes that emptiness to the working log file.
TEST_F(LogCommandsTest, LoadDontSaveCancelledLeavesAnEmptyLogForTheNextSave) {
  state_->log_commands().LoadLogDontSaveClick(dialogs_.Open(kCancel));
  EXPECT_TRUE(state_->book().log().rows().empty());
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 0");
  state_->log_commands().ApplyHandEdits();
  EXPECT_EQ(ReadBytes(state_->book().files().WorkingLogPath()), "");
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 0");
}

TEST_F(LogCommandsTest, LoadDontSaveFailureLeavesTheLogEmpty) {
  fs::create_directory(folder_ / "dir.log");
  // Two ways to fail: a name that exists but is a folder, and a name that does not exist.
  for (const std::string& path : {folder_ / "dir.log", folder_ / "lipsa.log"}) {
    // The log is filled again in each round; otherwise the second round would find it empty
    // because of the first.
    state_->book().log().ReplaceAll({"a"});
    EXPECT_THROW(
        state_->log_commands().LoadLogDontSaveClick(dialogs_.Open(path)),
        FileError)
        << path;
    EXPECT_TRUE(state_->book().log().rows().empty()) << path;
    EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 0") << path;
  }
}

}  // namespace
}  // namespace tavro
