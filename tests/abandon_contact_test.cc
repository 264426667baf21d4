// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "lifecycle/main_window_state.h"
#include "logcore/log_line.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

// A program whose log already holds YO9XYZ at 14:01 and whose callbook
// knows it, with the operator half-way through a second contact with it.
class AbandonContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QsoEntry earlier{"3500", "PH",  "2024-03-09", "14", "01",  "YO8TST", "59",
                     "001",  "BC ", "YO9XYZ",     "59", "123", "AB "};
    WriteBytes(folder_ / "_Log_actual.txt", ComposeLogLine(earlier) + "\r\n");
    WriteBytes(folder_ / "_Index.txt", "YO9XYZ    AB Ion din Bacau\r\n");
    state_ = StartProgram(folder_);
    state_->fields().county_sent = "BC";
    TypeCall("YO9XYZ");
    state_->fields().code_received = "77";
    state_->fields().county_received = "CJ";  // the callbook's AB overtyped
  }

  void TypeCall(const std::string& call) {
    state_->fields().call = call;
    state_->CallEdited();
    state_->CallKeyReleased();
  }

  void ExpectEmptied() {
    EXPECT_EQ(state_->fields().call, "");
    EXPECT_EQ(state_->fields().code_received, "");
    EXPECT_EQ(state_->fields().county_received, "");
    EXPECT_EQ(state_->callbook_information(), "");
    EXPECT_EQ(state_->previous_contact(), "");
    EXPECT_EQ(state_->call_colour(), CallColour::kBlack);
  }

  void ExpectHalfTypedContact() {
    EXPECT_EQ(state_->fields().call, "YO9XYZ");
    EXPECT_EQ(state_->fields().code_received, "77");
    EXPECT_EQ(state_->fields().county_received, "CJ");
    EXPECT_EQ(state_->callbook_information(), "Ion din Bacau");
    EXPECT_EQ(state_->previous_contact(), " " + std::string(state_->rows()[0]));
    EXPECT_EQ(state_->call_colour(), CallColour::kRed);
  }

  TestFolder folder_;
  std::unique_ptr<MainWindowState> state_;
};

TEST_F(AbandonContactTest, SecondF12BringsBackWhatTheFirstEmptied) {
  ExpectHalfTypedContact();
  state_->AbandonContact();
  ExpectEmptied();
  state_->AbandonContact();
  ExpectHalfTypedContact();
  // The brought-back contact is abandoned and brought back again.
  state_->AbandonContact();
  ExpectEmptied();
  state_->AbandonContact();
  ExpectHalfTypedContact();
  EXPECT_EQ(state_->rows().size(), 1u);
}

TEST_F(AbandonContactTest, AnythingTypedInBetweenForgetsTheEmptiedTexts) {
  state_->AbandonContact();
  state_->EntryTyped();  // say a letter typed and erased again
  state_->AbandonContact();
  ExpectEmptied();

  // A new contact typed, then abandoned: F12 again brings back that one.
  TypeCall("YO5NEW");
  state_->AbandonContact();
  state_->AbandonContact();
  EXPECT_EQ(state_->fields().call, "YO5NEW");
  EXPECT_EQ(state_->fields().code_received, "");
  EXPECT_EQ(state_->call_colour(), CallColour::kBlack);
}

TEST_F(AbandonContactTest, LoggedContactForgetsTheEmptiedTexts) {
  state_->AbandonContact();
  testing::TypeWholeContact(*state_, "YO5NEW");
  testing::LogAsItIs(*state_);
  state_->AbandonContact();
  ExpectEmptied();
  EXPECT_EQ(state_->rows().size(), 2u);
}

// Wherever the cursor was, the next key starts the next call.
TEST_F(AbandonContactTest, F12PutsTheCursorInCall) {
  state_->TakeFocusRequest();
  state_->AbandonContact();
  EXPECT_EQ(state_->TakeFocusRequest(), Focus::kCall);
  state_->AbandonContact();  // brought back: the call is where it is mended
  EXPECT_EQ(state_->TakeFocusRequest(), Focus::kCall);
  state_->AbandonContact();
  state_->AbandonContact();
  state_->AbandonContact();  // nothing to bring back twice
  EXPECT_EQ(state_->TakeFocusRequest(), Focus::kCall);
}

TEST(AbandonContactEmptyTest, F12OnEmptyFieldsKeepsThemEmpty) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->AbandonContact();
  state->AbandonContact();
  EXPECT_EQ(state->fields().call, "");
  EXPECT_EQ(state->fields().code_received, "");
  EXPECT_EQ(state->fields().county_received, "");
}

}  // namespace
}  // namespace tavro
