// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/rig_answers.h"

#include <gtest/gtest.h>

#include "lifecycle/main_window_state.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;

// Checks the path from a rig's text answers to the entry fields. Answers are parsed or refused,
// frequency and mode are mapped onto the band and mode lists, and the window state then moves its
// fields. The first two tests run tables through free functions. The last two drive a started
// program through RigReported and RigPolled; the latter weighs each reading against earlier ones,
// so the order of calls matters there.
TEST(RigAnswersTest, AnswersReadOrRefused) {
  EXPECT_EQ(ParseFrequencyAnswer("3532000\n"), 3'532'000);
  EXPECT_EQ(ParseFrequencyAnswer("7010000"), 7'010'000);
  // An answer is refused whole, not read up to its first bad character. The sixteen nines would
  // fit 64 bits, so a tighter limit than overflow refuses them.
  for (const char* wrong : {"", "\n", "RPRT -1\n", "-3532000", "3.532e6",
                            "35320x0", "9999999999999999"}) {
    EXPECT_FALSE(ParseFrequencyAnswer(wrong)) << wrong;
  }
  EXPECT_EQ(ParseModeAnswer("CW\n", "500\n"), "CW");
  EXPECT_EQ(ParseModeAnswer("USB", "2400"), "USB");
  EXPECT_FALSE(ParseModeAnswer("RPRT -11", ""));
  EXPECT_FALSE(ParseModeAnswer("CW", "RPRT -1"));
  EXPECT_FALSE(ParseModeAnswer("", "500"));
  EXPECT_FALSE(ParseModeAnswer("C W", "500"));
}

TEST(RigAnswersTest, BandAndModeOfTheLists) {
  // Both edges of each band are tried: the lower belongs to it, the upper does not, so 3'500'000
  // gives "3500" and 4'000'000 nothing.
  const struct {
    std::int64_t hertz;
    const char* qrg;  // nullptr: outside the list
  } bands[] = {
      {1'799'999, nullptr}, {1'800'000, "1800"},   {1'843'000, "1800"},
      {1'999'999, "1800"},  {2'000'000, nullptr},  {3'499'999, nullptr},
      {3'500'000, "3500"},  {3'532'000, "3500"},   {3'999'999, "3500"},
      {4'000'000, nullptr}, {7'000'000, "7000"},   {7'299'999, "7000"},
      {7'300'000, nullptr}, {14'025'000, nullptr}, {0, nullptr},
  };
  for (const auto& band : bands) {
    const auto qrg = QrgOfFrequency(band.hertz);
    if (band.qrg) {
      EXPECT_EQ(qrg, band.qrg) << band.hertz;
    } else {
      EXPECT_FALSE(qrg) << band.hertz;
    }
  }
  const struct {
    const char* rig_mode;
    const char* mode;
  } modes[] = {{"CW", "CW"},      {"CWR", "CW"},       {"USB", "PH"},
               {"LSB", "PH"},     {"AM", "PH"},        {"FM", "PH"},
               {"RTTY", "RY"},    {"RTTYR", "RY"},     {"PKTUSB", "DG"},
               {"PKTLSB", "DG"},  {"WFM", nullptr},    {"cw", nullptr}};
  for (const auto& m : modes) {
    const auto mode = EntryModeOfRigMode(m.rig_mode);
    if (m.mode) {
      EXPECT_EQ(mode, m.mode) << m.rig_mode;
    } else {
      EXPECT_FALSE(mode) << m.rig_mode;
    }
  }
}

TEST(RigAnswersTest, ListsFollowTheRigWithTheChangeSteps) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->TakeFocusRequest();
  state->fields().frequency = "3500";
  state->fields().mode = "PH";
  // Neither RST is a value that a mode change sets (59 or 599), so an unwanted reset would show.
  state->fields().rst_sent = "57";
  state->fields().rst_received = "55";

  // The same band and mode change nothing, not even the RSTs.
  state->RigReported(3'532'000, "LSB");
  EXPECT_EQ(state->fields().rst_sent, "57");

  state->RigReported(7'010'000, "CW");
  EXPECT_EQ(state->fields().frequency, "7000");
  EXPECT_EQ(state->fields().mode, "CW");
  EXPECT_EQ(state->fields().rst_sent, "599");
  EXPECT_EQ(state->fields().rst_received, "599");
  // The start-up's own request was taken above, so one found here would come from the rig's
  // report.
  EXPECT_FALSE(state->TakeFocusRequest());

  // Outside the lists, or nothing read: the lists stay.
  state->RigReported(14'025'000, "WFM");
  state->RigReported(std::nullopt, std::nullopt);
  EXPECT_EQ(state->fields().frequency, "7000");
  EXPECT_EQ(state->fields().mode, "CW");
  state->RigReported(1'843'000, "USB");
  EXPECT_EQ(state->fields().frequency, "1800");
  EXPECT_EQ(state->fields().mode, "PH");
  EXPECT_EQ(state->fields().rst_sent, "59");
}

TEST(RigAnswersTest, ListsFollowOnlyWhenTheRigsBandOrModeChanges) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->fields().frequency = "3500";
  state->fields().mode = "PH";
  EXPECT_EQ(state->rig_line(), "");

  state->RigPolled(std::nullopt);
  EXPECT_EQ(state->rig_line(), "Rig: fara legatura");
  EXPECT_EQ(state->fields().frequency, "3500");

  state->RigPolled(RigReading{7'010'000, "CW"});
  EXPECT_EQ(state->rig_line(), "Rig: 7010.0 kHz CW");
  EXPECT_EQ(state->fields().frequency, "7000");
  EXPECT_EQ(state->fields().mode, "CW");

  // The operator's own choice stands while the rig stays on its band and
  // mode, tuning or not, and across a lost link.
  state->fields().frequency = "1800";
  state->ChoiceConfirmed();
  state->fields().mode = "PH";
  state->ModeEdited();
  state->ChoiceConfirmed();
  // Still the 7000 band, and CWR counts as CW in the list, so neither has changed and the
  // operator's 1800 and PH stand.
  state->RigPolled(RigReading{7'012'399, "CWR"});
  // The tenths are cut, not rounded: 7012.399 shows as 7012.3.
  EXPECT_EQ(state->rig_line(), "Rig: 7012.3 kHz CWR");
  state->RigPolled(std::nullopt);
  // Compared with the last reading before the link was lost; were that forgotten, this one would
  // overwrite the operator's choice.
  state->RigPolled(RigReading{7'012'399, "CW"});
  EXPECT_EQ(state->fields().frequency, "1800");
  EXPECT_EQ(state->fields().mode, "PH");

  // A change of either follows on its own.
  state->RigPolled(RigReading{3'532'000, "CW"});
  EXPECT_EQ(state->fields().frequency, "3500");
  EXPECT_EQ(state->fields().mode, "PH");
  // USB matches the PH already in the field; it is here so that the CW after it counts as a
  // change.
  state->RigPolled(RigReading{3'532'000, "USB"});
  state->RigPolled(RigReading{3'532'000, "CW"});
  EXPECT_EQ(state->fields().mode, "CW");
  // Out of the lists and back: the band changed twice.
  state->fields().frequency = "7000";
  state->RigPolled(RigReading{14'025'000, "CW"});
  EXPECT_EQ(state->fields().frequency, "7000");
  state->RigPolled(RigReading{3'600'000, "CW"});
  EXPECT_EQ(state->fields().frequency, "3500");
}

}  // namespace
}  // namespace tavro
