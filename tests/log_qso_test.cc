// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <filesystem>

#include "lifecycle/main_window_state.h"
#include "logcore/log_line.h"
#include "logcore/serial_number.h"
#include "platform/file_error.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// A contest on 3500 kHz, the frequency the settings file would give.
std::unique_ptr<MainWindowState> StartContest(const TestFolder& folder) {
  // The state works on the files in the given folder, so a second call with the same folder starts
  // from what the earlier run left there.
  auto state = StartProgram(folder);
  state->form().contact().fields.frequency = "3500";
  return state;
}

// Fills in the contact as an operator would. The fields are assigned directly, so the two call
// handlers are run by hand once the call is in place; they bring the colour and the previous
// contact up to date. Tests also use this to repeat the check after changing the hour.
void TypeContact(MainWindowState& state, const std::string& call,
                 const std::string& code_received,
                 const std::string& county_received = "CJ") {
  state.form().contact().fields.call = call;
  state.form().call_check().CallEdited();
  state.form().call_check().CallKeyReleased();
  state.form().contact().fields.code_received = code_received;
  state.form().contact().fields.county_received = county_received;
}

// Each row shows what becomes of the sent code after logging. Fix and None keep it, and Serial
// advances it, so "7" is logged as typed and followed by "008". Stafeta sends on the received code
// as typed: "12" is next although the row holds "012", and an empty code leaves an empty one.
TEST(LogQsoTest, ContactByControlType) {
  const struct {
    int control_type;
    const char* code_sent;
    const char* code_received;
    const char* line_code_received;
    const char* code_sent_after;
  } cases[] = {
      {kControlFix, "AB", "12", "012", "AB"},
      {kControlSerial, "009", "7", "007", "010"},
      {kControlSerial, "9999", "7", "007", "10000"},
      {kControlSerial, "7", "1", "001", "008"},
      {kControlSerial, "0", "1", "001", "001"},
      {kControlStafeta, "001", "12", "012", "12"},
      {kControlStafeta, "001", "", "   ", ""},
      {kControlNone, "XYZ", "1", "001", "XYZ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.control_type) + " " + c.code_sent);
    TestFolder folder;
    // These settings supply the station call and the sent county expected in the row further down.
    WriteBytes(folder / "tavro.ini",
               "[Setari]\r\nIndicativ=YO0AAA\r\nJud=B\r\n");
    auto state = StartContest(folder);
    state->form().contact().fields.control_type = c.control_type;
    state->form().contact().fields.code_sent = c.code_sent;
    state->form().contact().fields.minute = "05";
    TypeContact(*state, "YO0BBB", c.code_received);
    state->LoggingKey(EntryField::kCountyReceived, '\r');
    // An empty code received is logged at the second Enter.
    if (!*c.code_received) state->LoggingKey(EntryField::kCountyReceived, '\r');

    // Must stop here on failure, since the next line reads row 0. One row is also the proof that
    // the case with two Enters logs only once.
    ASSERT_EQ(state->book().log().rows().size(), 1u);
    const std::string line(state->book().log().rows()[0]);
    EXPECT_EQ(line.substr(0, 24), "3500 PH 2024-03-09 1405 ");
    EXPECT_EQ(line.substr(24, 14), "YO0AAA        ");
    // The row carries the code as it was before the advance; offset 42 follows 24 for the leading
    // fields, 14 for the call and 4 for the report.
    EXPECT_EQ(line.substr(42, 4), PadSpaceRight(c.code_sent, 4));
    // Counted from the end: county 3, call 14, report 4, code 4 and county 3 make 28.
    EXPECT_EQ(line.substr(line.size() - 28),
              "B  YO0BBB        59  " + PadSpaceRight(c.line_code_received, 4) +
                  "CJ ");
    EXPECT_EQ(state->form().contact().fields.code_sent, c.code_sent_after);
    EXPECT_EQ(state->form().contact().fields.call, "");
    EXPECT_EQ(state->form().contact().fields.code_received, "");
    EXPECT_EQ(state->form().contact().fields.county_received, "");
    EXPECT_EQ(state->form().contact().fields.hour, "14");
    EXPECT_EQ(state->book().status().total_line(), "  Total qso: 1");
    EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kCall);
    // After a successful contact the journal and the working log hold the same row, each ended by
    // CR LF. The failure tests below tell the two writes apart.
    EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), line + "\r\n");
    EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"), line + "\r\n");
  }
}

TEST(LogQsoTest, ContactsComeBackAsDuplicatesAfterARestart) {
  TestFolder folder;
  {
    // The inner block destroys the first state before a second one opens the same folder.
    auto state = StartContest(folder);
    TypeContact(*state, "YO8ABC", "1");
    testing::LogAsItIs(*state);
    TypeContact(*state, "YO8ABC", "2");  // same key: a second row, one key
    EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
    // The previous contact is the matching row with one blank in front.
    EXPECT_EQ(state->form().call_check().previous_contact(),
              " " + std::string(state->book().log().rows()[0]));
    testing::LogAsItIs(*state);
    TypeContact(*state, "YO8XYZ", "3");
    EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kBlack);
    // Made before the third contact is logged, yet expected to count it: the index has to follow
    // the log. Three rows give two keys, as YO8ABC was logged twice in the same hour.
    const testing::LogDuplicates duplicates(state->book().log());
    testing::LogAsItIs(*state);
    EXPECT_EQ(duplicates.index().size(), 2u);
    state->ShutDown();
  }
  auto state = StartContest(folder);
  // The index is built again from the saved rows, with the repeated contact still under one key.
  EXPECT_EQ(testing::LogDuplicates(state->book().log()).index().size(), 2u);
  TypeContact(*state, "yo8abc", "");
  EXPECT_EQ(state->form().call_check().call_colour(),
            CallColour::kRed);  // index ignores case
  EXPECT_EQ(state->form().call_check().previous_contact(),
            "");  // the scan does not
  TypeContact(*state, "YO8ABC", "");
  // With two matching rows, the later one is shown.
  EXPECT_EQ(state->form().call_check().previous_contact(),
            " " + std::string(state->book().log().rows()[1]));
  // The hour is part of the duplicate key, so the same call at 15 is no duplicate and turns black.
  // The search for a previous contact does not look at the hour and still finds the row from 14.
  state->form().contact().fields.hour = "15";
  TypeContact(*state, "YO8ABC", "");
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kBlack);
  EXPECT_EQ(state->form().call_check().previous_contact(),
            " " + std::string(state->book().log().rows()[1]));
}

// A row without a call is a contact the committee cannot match: it is
// never logged, whatever the Enters.
TEST(LogQsoTest, EmptyCallIsNotLogged) {
  TestFolder folder;
  auto state = StartContest(folder);
  const testing::LogDuplicates duplicates(state->book().log());
  testing::LogAsItIs(*state);
  // A second attempt by the direct route, which must refuse an empty call as well.
  state->LogQso();
  EXPECT_TRUE(state->book().log().rows().empty());
  // The index is keyed by call and hour, so a blank key for hour 14 would show that something had
  // slipped in.
  EXPECT_FALSE(duplicates.index().Contains("", "14"));
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kCall);
}

// "Serial" numbers the station's own contacts: a relay in between sends
// other stations' codes and leaves the serial where it was.
TEST(LogQsoTest, SerialGoesOnFromTheStationsOwnAfterARelay) {
  TestFolder folder;
  auto state = StartContest(folder);
  state->form().contact().fields.control_type = kControlSerial;
  state->form().contact().fields.code_sent = "019";
  // Assigning the field alone does not run the edit handler, so it is called here as it would be
  // after typing.
  state->form().sent().CodeSentEdited();
  TypeContact(*state, "YO8AAA", "5");
  state->LogQso();
  EXPECT_EQ(state->form().contact().fields.code_sent, "020");
  state->form().contact().fields.control_type = kControlStafeta;
  state->form().ControlTypeConfirmed();
  TypeContact(*state, "YO8BBB", "25");
  state->LogQso();
  // The relay puts the received 25 in the field as the next code to send, while the station's own
  // 020 has to be kept elsewhere.
  EXPECT_EQ(state->form().contact().fields.code_sent, "25");
  state->form().contact().fields.control_type = kControlSerial;
  state->form().ControlTypeConfirmed();
  // Back on serial the kept 020 returns, neither 25 nor 26.
  EXPECT_EQ(state->form().contact().fields.code_sent, "020");
  TypeContact(*state, "YO8CCC", "7");
  state->LogQso();
  EXPECT_EQ(state->book().log().rows()[2].substr(42, 4), "020 ");
  EXPECT_EQ(state->form().contact().fields.code_sent, "021");

  // A program started on "Stafeta" has kept no serial: it follows the
  // contacts in the log.
  state->ShutDown();
  // The old state is gone before the settings are replaced, so the next start reads the ones
  // written here.
  state.reset();
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nTip_Control=2\r\nCod_Trs=030\r\n");
  auto again = StartContest(folder);
  ASSERT_EQ(again->form().contact().fields.control_type, kControlStafeta);
  again->form().contact().fields.control_type = kControlSerial;
  again->form().ControlTypeConfirmed();
  // Three contacts are in the log, so the next serial is 004. Neither the 030 from the settings
  // nor the last serial sent, 020, is carried on.
  EXPECT_EQ(again->form().contact().fields.code_sent, "004");
}

// Shows how far logging gets when the serial cannot advance. The row, the journal and the clearing
// of the call come before the advance; clearing the received code, resetting the colour and saving
// the working log come after it.
TEST(LogQsoFailureTest, SerialThatIsNotANumber) {
  TestFolder folder;
  auto state = StartContest(folder);
  state->form().contact().fields.code_sent = "TOP";
  TypeContact(*state, "YO8AAA", "1");
  testing::LogAsItIs(*state);  // in "Fix" mode: logged and saved
  state->form().contact().fields.control_type = kControlSerial;
  TypeContact(*state, "YO8AAA", "5");  // red: already worked this hour
  ASSERT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
  try {
    testing::LogAsItIs(*state);
    // Reached only if nothing was thrown.
    FAIL() << "TOP advanced";
  } catch (const InvalidIntegerError& error) {
    EXPECT_STREQ(error.what(), "'TOP' is not a valid integer value.");
  }
  // Logged, journaled, indexed and counted; nothing after the advance
  // happened.
  EXPECT_EQ(state->book().log().rows().size(), 2u);
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"),
            std::string(state->book().log().rows()[0]) + "\r\n" +
                std::string(state->book().log().rows()[1]) + "\r\n");
  EXPECT_EQ(state->form().contact().fields.call, "");
  EXPECT_EQ(state->form().contact().fields.code_sent, "TOP");
  EXPECT_EQ(state->form().contact().fields.code_received, "5");
  // Only the first contact, saved in Fix mode, is in the working log; the second one is so far in
  // memory and in the journal.
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            std::string(state->book().log().rows()[0]) + "\r\n");
  EXPECT_EQ(state->book().status().total_line(), "  Total qso: 2");
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
}

TEST(LogQsoFailureTest, JournalWriteFailsAndTheRowStays) {
  TestFolder folder;
  // A folder under the journal's name keeps it from being opened as a file.
  fs::create_directory(folder / "_Back_up.txt");
  // Built by hand here, so that the list StartUp returns can be checked.
  auto state = std::make_unique<MainWindowState>(
      folder / "tavro", testing::FixedClock(testing::kStartTime));
  EXPECT_EQ(state->StartUp().size(), 1u);  // the journal's
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.control_type = kControlSerial;
  TypeContact(*state, "YO8AAA", "7");
  const testing::LogDuplicates duplicates(state->book().log());
  EXPECT_THROW(state->LogQso(), FileError);
  // The row and its key go in before the journal is written and are not taken back when that write
  // throws. The typed fields and the serial stay as they were, because clearing and advancing come
  // later.
  EXPECT_EQ(state->book().log().rows().size(), 1u);
  EXPECT_TRUE(duplicates.index().Contains("YO8AAA", "14"));
  EXPECT_EQ(state->form().contact().fields.call, "YO8AAA");
  EXPECT_EQ(state->form().contact().fields.code_received, "7");
  EXPECT_EQ(state->form().contact().fields.code_sent, "001");
  EXPECT_FALSE(fs::exists(folder / "_Log_actual.txt"));
}

TEST(LogQsoFailureTest, SaveFailsAfterTheFourResets) {
  TestFolder folder;
  auto state = StartContest(folder);
  TypeContact(*state, "YO8AAA", "7");
  testing::LogAsItIs(*state);
  // The same call in the same hour turns the colour red, so the reset to black can be seen
  // afterwards.
  TypeContact(*state, "YO8AAA", "8", "NT");
  ASSERT_EQ(state->form().call_check().call_colour(), CallColour::kRed);
  // Read-only makes the save fail while the test can still read the file.
  fs::permissions(folder / "_Log_actual.txt", fs::perms::owner_read);
  EXPECT_THROW(state->LogQso(), FileError);
  // The save is the last step: county, callbook text, colour and total are already up to date when
  // it throws.
  EXPECT_EQ(state->form().contact().fields.county_received, "");
  EXPECT_EQ(state->form().call_check().callbook().information(), "");
  EXPECT_EQ(state->form().call_check().call_colour(), CallColour::kBlack);
  EXPECT_EQ(state->book().status().total_line(), "  Total qso: 2");
  EXPECT_EQ(state->book().log().rows().size(), 2u);
  // The failed save must leave the earlier contents whole, neither emptied nor half written.
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            std::string(state->book().log().rows()[0]) + "\r\n");
  // Adding keeps the read permission; replacing the set with write alone would make the ReadBytes
  // below fail.
  fs::permissions(folder / "_Log_actual.txt", fs::perms::owner_write,
                  fs::perm_options::add);
  state->book().files().working_log().Save(
      state->book().log().rows());  // the next save carries the contact
  EXPECT_EQ(ReadBytes(folder / "_Log_actual.txt"),
            std::string(state->book().log().rows()[0]) + "\r\n" +
                std::string(state->book().log().rows()[1]) + "\r\n");
}

}  // namespace
}  // namespace tavro
