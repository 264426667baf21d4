// SPDX-License-Identifier: GPL-3.0-or-later
// What a contact must hold to be logged, and how the state tells the
// operator: a band, mode or time that cannot be logged refuses the
// contact; an empty exchange received is logged at the second Enter.

#include "lifecycle/contact_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/adif.h"
#include "lifecycle/main_window_state.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
namespace fs = std::filesystem;

TEST(ContactCheckTest, TimeIsPaddedThenChecked) {
  const struct {
    const char* hour;
    const char* minute;
    const char* hour_after;
    const char* minute_after;
    std::optional<Focus> refused;
  } cases[] = {
      {"14", "05", "14", "05", std::nullopt},
      {"7", "7", "07", "07", std::nullopt},
      {"0", "0", "00", "00", std::nullopt},
      {"23", "59", "23", "59", std::nullopt},
      {" 9", "3 ", "09", "03", std::nullopt},  // the Hour field takes spaces
      {"24", "00", "24", "00", Focus::kHour},
      {"25", "00", "25", "00", Focus::kHour},
      {"", "00", "", "00", Focus::kHour},
      {"1 4", "00", "1 4", "00", Focus::kHour},
      {"14", "60", "14", "60", Focus::kMinute},
      {"14", "75", "14", "75", Focus::kMinute},
      {"14", "", "14", "", Focus::kMinute},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
    EntryFields fields;
    fields.hour = c.hour;
    fields.minute = c.minute;
    PadTime(fields);
    EXPECT_EQ(fields.hour, c.hour_after);
    EXPECT_EQ(fields.minute, c.minute_after);
    const auto problem = RefuseContact(fields);
    EXPECT_EQ(problem.has_value(), c.refused.has_value());
    if (problem && c.refused) {
      EXPECT_EQ(problem->focus, *c.refused);
    }
  }
}

TEST(ContactCheckTest, BandAndModeMustBeOfTheLists) {
  const struct {
    const char* frequency;
    const char* mode;
    std::optional<Focus> refused;
    const char* said;
  } cases[] = {
      {"1800", "CW", std::nullopt, ""},
      {"7000", "PH", std::nullopt, ""},
      {"", "PH", Focus::kFrequency, "QRG \"\" nu e in lista"},
      {"14", "PH", Focus::kFrequency, "alegeti 1800, 3500 sau 7000"},
      {"3500 ", "PH", Focus::kFrequency, "QRG"},
      {"3500", "ph", Focus::kMode, "alegeti CW sau PH"},
      {"3500", "", Focus::kMode, "Mod \"\""},
      {"3500", "RTTY", Focus::kMode, "Mod \"RTTY\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.frequency) + " " + c.mode);
    EntryFields fields;
    fields.frequency = c.frequency;
    fields.mode = c.mode;
    const auto problem = RefuseContact(fields);
    ASSERT_EQ(problem.has_value(), c.refused.has_value());
    if (!problem) continue;
    EXPECT_EQ(problem->focus, *c.refused);
    EXPECT_NE(problem->message.find(c.said), std::string::npos)
        << problem->message;
  }
}

TEST(ContactCheckTest, MissingExchangeNamesWhatIsEmpty) {
  EntryFields fields;
  fields.code_received = "12";
  fields.county_received = "NT";
  EXPECT_EQ(MissingExchange(fields), std::nullopt);
  fields.county_received = "  ";
  EXPECT_EQ(MissingExchange(fields), "Jud receptionat");
  fields.code_received = "";
  EXPECT_EQ(MissingExchange(fields), "Cod receptionat si Jud receptionat");
  fields.county_received = "NT";
  EXPECT_EQ(MissingExchange(fields), "Cod receptionat");
}

// A contest in a new folder, which has no band: nothing is written until
// one of the list's bands is chosen.
TEST(ContactRefusedTest, NothingIsWrittenAndTheFocusGoesToTheField) {
  TestFolder folder;
  auto state = StartProgram(folder);
  ASSERT_EQ(state->fields().frequency, "");
  state->fields().call = "YO8ABC";
  state->fields().code_received = "12";
  state->fields().county_received = "NT";
  state->TakeFocusRequest();
  state->CountyReceivedKey('\r');
  EXPECT_TRUE(state->rows().empty());
  EXPECT_FALSE(fs::exists(folder / "_Log_actual.txt"));
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"), "");
  EXPECT_EQ(state->TakeFocusRequest(), Focus::kFrequency);
  ASSERT_TRUE(state->message());
  EXPECT_EQ(state->message()->kind, StatusMessage::Kind::kRefusal);
  // The contact stays on screen to be mended.
  EXPECT_EQ(state->fields().call, "YO8ABC");
  EXPECT_EQ(state->fields().code_received, "12");

  state->fields().frequency = "3500";
  state->fields().hour = "25";
  state->CountyReceivedKey('\r');
  EXPECT_TRUE(state->rows().empty());
  EXPECT_EQ(state->TakeFocusRequest(), Focus::kHour);

  state->fields().hour = "9";
  state->fields().minute = "7";
  state->KeyTyped();
  EXPECT_FALSE(state->message());
  state->CountyReceivedKey('\r');
  ASSERT_EQ(state->rows().size(), 1u);
  EXPECT_EQ(state->rows()[0].substr(0, 24), "3500 PH 2024-03-09 0907 ");
  EXPECT_EQ(state->fields().hour, "09");
  EXPECT_EQ(state->fields().minute, "07");
  EXPECT_TRUE(state->duplicate_index().Contains("YO8ABC", "09"));
  // Every column after the time is where the exports read it.
  WriteAdif(folder / "log.adi", state->rows());
  EXPECT_NE(ReadBytes(folder / "log.adi").find("<CALL:6>YO8ABC"),
            std::string::npos);
}

TEST(ContactRefusedTest, EmptyExchangeIsLoggedAtTheSecondEnter) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->fields().frequency = "3500";
  state->fields().call = "YO8ABC";
  state->fields().code_received = "12";
  state->TakeFocusRequest();
  state->CountyReceivedKey('\r');
  EXPECT_TRUE(state->rows().empty());
  ASSERT_TRUE(state->message());
  EXPECT_NE(state->message()->text.find("Lipseste Jud receptionat"),
            std::string::npos);
  EXPECT_EQ(state->TakeFocusRequest(), std::nullopt);

  // Mended after the warning, the contact is checked again.
  state->fields().code_received = "";
  state->fields().county_received = "NT";
  state->CountyReceivedKey('\r');
  EXPECT_TRUE(state->rows().empty());
  EXPECT_NE(state->message()->text.find("Lipseste Cod receptionat"),
            std::string::npos);
  // Enter again on the same texts logs it as it is.
  state->CountyReceivedKey('\r');
  ASSERT_EQ(state->rows().size(), 1u);
  EXPECT_EQ(state->rows()[0].substr(67), "    NT ");
  // The next contact is warned of again.
  state->fields().call = "YO8XYZ";
  state->CountyReceivedKey('\r');
  EXPECT_EQ(state->rows().size(), 1u);
}

// The colour and the previous contact always match the time that will be
// logged: a change of the hour or the date checks the call again.
TEST(ContactRefusedTest, HourChangeChecksTheCallAgain) {
  TestFolder folder;
  auto state = StartProgram(folder);
  testing::TypeWholeContact(*state, "YO8ABC");
  state->LogQso();
  ASSERT_EQ(state->rows().size(), 1u);
  state->fields().call = "YO8ABC";
  state->CallEdited();
  state->CallKeyReleased();
  EXPECT_EQ(state->call_colour(), CallColour::kRed);
  ASSERT_FALSE(state->partial_calls().empty());
  EXPECT_TRUE(state->partial_calls()[0].worked);

  state->fields().hour = "15";
  state->HourEdited();
  EXPECT_EQ(state->call_colour(), CallColour::kBlack);
  EXPECT_FALSE(state->partial_calls()[0].worked);
  EXPECT_EQ(state->previous_contact(), " " + std::string(state->rows()[0]));

  state->fields().hour = "14";
  state->ContestDateChosen(2024, 3, 10);
  EXPECT_EQ(state->call_colour(), CallColour::kRed);
  EXPECT_EQ(state->contest_date_text(), "2024-03-10");
}

}  // namespace
}  // namespace tavro
