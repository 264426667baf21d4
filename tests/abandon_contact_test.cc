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
    state_->form().contact().fields.county_sent = "BC";
    TypeCall("YO9XYZ");
    state_->form().contact().fields.code_received = "77";
    state_->form().contact().fields.county_received =
        "CJ";  // the callbook's AB overtyped
  }

  void TypeCall(const std::string& call) {
    state_->form().contact().fields.call = call;
    state_->form().call_check().CallEdited();
    state_->form().call_check().CallKeyReleased();
  }

  void ExpectEmptied() {
    EXPECT_EQ(state_->form().contact().fields.call, "");
    EXPECT_EQ(state_->form().contact().fields.code_received, "");
    EXPECT_EQ(state_->form().contact().fields.county_received, "");
    EXPECT_EQ(state_->form().call_check().callbook().information(), "");
    EXPECT_EQ(state_->form().call_check().previous_contact(), "");
    EXPECT_EQ(state_->form().call_check().call_colour(), CallColour::kBlack);
  }

  void ExpectHalfTypedContact() {
    EXPECT_EQ(state_->form().contact().fields.call, "YO9XYZ");
    EXPECT_EQ(state_->form().contact().fields.code_received, "77");
    EXPECT_EQ(state_->form().contact().fields.county_received, "CJ");
    EXPECT_EQ(state_->form().call_check().callbook().information(),
              "Ion din Bacau");
    EXPECT_EQ(state_->form().call_check().previous_contact(),
              " " + std::string(state_->book().log().rows()[0]));
    EXPECT_EQ(state_->form().call_check().call_colour(), CallColour::kRed);
  }

  TestFolder folder_;
  std::unique_ptr<MainWindowState> state_;
};

TEST_F(AbandonContactTest, SecondF12BringsBackWhatTheFirstEmptied) {
  ExpectHalfTypedContact();
  state_->form().AbandonContact();
  ExpectEmptied();
  state_->form().AbandonContact();
  ExpectHalfTypedContact();
  // The brought-back contact is abandoned and brought back again.
  state_->form().AbandonContact();
  ExpectEmptied();
  state_->form().AbandonContact();
  ExpectHalfTypedContact();
  EXPECT_EQ(state_->book().log().rows().size(), 1u);
}

TEST_F(AbandonContactTest, AnythingTypedInBetweenForgetsTheEmptiedTexts) {
  state_->form().AbandonContact();
  state_->form().EntryTyped();  // say a letter typed and erased again
  state_->form().AbandonContact();
  ExpectEmptied();

  // A new contact typed, then abandoned: F12 again brings back that one.
  TypeCall("YO5NEW");
  state_->form().AbandonContact();
  state_->form().AbandonContact();
  EXPECT_EQ(state_->form().contact().fields.call, "YO5NEW");
  EXPECT_EQ(state_->form().contact().fields.code_received, "");
  EXPECT_EQ(state_->form().call_check().call_colour(), CallColour::kBlack);
}

TEST_F(AbandonContactTest, LoggedContactForgetsTheEmptiedTexts) {
  state_->form().AbandonContact();
  testing::TypeWholeContact(*state_, "YO5NEW");
  testing::LogAsItIs(*state_);
  state_->form().AbandonContact();
  ExpectEmptied();
  EXPECT_EQ(state_->book().log().rows().size(), 2u);
}

// Wherever the cursor was, the next key starts the next call.
TEST_F(AbandonContactTest, F12PutsTheCursorInCall) {
  state_->form().prompt().TakeFocusRequest();
  state_->form().AbandonContact();
  EXPECT_EQ(state_->form().prompt().TakeFocusRequest(), Focus::kCall);
  state_->form()
      .AbandonContact();  // brought back: the call is where it is mended
  EXPECT_EQ(state_->form().prompt().TakeFocusRequest(), Focus::kCall);
  state_->form().AbandonContact();
  state_->form().AbandonContact();
  state_->form().AbandonContact();  // nothing to bring back twice
  EXPECT_EQ(state_->form().prompt().TakeFocusRequest(), Focus::kCall);
}

TEST(AbandonContactEmptyTest, F12OnEmptyFieldsKeepsThemEmpty) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->form().AbandonContact();
  state->form().AbandonContact();
  EXPECT_EQ(state->form().contact().fields.call, "");
  EXPECT_EQ(state->form().contact().fields.code_received, "");
  EXPECT_EQ(state->form().contact().fields.county_received, "");
}

}  // namespace
}  // namespace tavro
