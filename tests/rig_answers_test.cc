// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/rig_answers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lifecycle/main_window_state.h"
#include "tests/state_fixture.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

TEST(RigAnswersTest, AnswersReadOrRefused) {
  EXPECT_EQ(ParseFrequencyAnswer("3532000\n"), 3'532'000);
  EXPECT_EQ(ParseFrequencyAnswer("7010000"), 7'010'000);
  // An empty answer must be refused rather than read as 0 Hz. Sixteen nines still fit in a 64-bit
  // integer, so their refusal rests on a narrower limit and not on overflow.
  for (const char* wrong : {"", "\n", "RPRT -1\n", "-3532000", "3.532e6",
                            "35320x0", "9999999999999999"}) {
    EXPECT_FALSE(ParseFrequencyAnswer(wrong)) << wrong;
  }
  // The second line is the passband: its value is not returned, but an error there refuses the
  // mode as well.
  EXPECT_EQ(ParseModeAnswer("CW\n", "500\n"), "CW");
  EXPECT_EQ(ParseModeAnswer("USB", "2400"), "USB");
  EXPECT_FALSE(ParseModeAnswer("RPRT -11", ""));
  EXPECT_FALSE(ParseModeAnswer("CW", "RPRT -1"));
  EXPECT_FALSE(ParseModeAnswer("", "500"));
  EXPECT_FALSE(ParseModeAnswer("C W", "500"));
}

TEST(RigAnswersTest, BandAndModeOfTheLists) {
  // Without a contest the list's own bands; with one, the contest's.
  ContestRules contest;
  contest.bands = {"3500", "14000", "28000"};
  // Each band takes in its lower edge and leaves out its upper one: 1'800'000 Hz and 1'999'999 Hz
  // are "1800", but 2'000'000 Hz is outside. The label is the band's lower edge in kHz, so
  // 3'532'000 Hz gives "3500".
  const struct {
    std::int64_t hertz;
    const char* qrg;          // nullptr: outside the list
    const char* contest_qrg;  // the same, with the contest chosen
  } bands[] = {
      {1'799'999, nullptr, nullptr},  {1'800'000, "1800", nullptr},
      {1'843'000, "1800", nullptr},   {1'999'999, "1800", nullptr},
      {2'000'000, nullptr, nullptr},  {3'499'999, nullptr, nullptr},
      {3'500'000, "3500", "3500"},    {3'532'000, "3500", "3500"},
      {3'999'999, "3500", "3500"},    {4'000'000, nullptr, nullptr},
      {7'000'000, "7000", nullptr},   {7'299'999, "7000", nullptr},
      {7'300'000, nullptr, nullptr},  {14'025'000, nullptr, "14000"},
      {14'350'000, nullptr, nullptr}, {21'025'000, nullptr, nullptr},
      {29'699'999, nullptr, "28000"}, {29'700'000, nullptr, nullptr},
      {0, nullptr, nullptr},
  };
  for (const auto& band : bands) {
    const auto qrg = QrgOfFrequency(band.hertz, nullptr);
    if (band.qrg) {
      EXPECT_EQ(qrg, band.qrg) << band.hertz;
    } else {
      EXPECT_FALSE(qrg) << band.hertz;
    }
    const auto contest_qrg = QrgOfFrequency(band.hertz, &contest);
    if (band.contest_qrg) {
      EXPECT_EQ(contest_qrg, band.contest_qrg) << band.hertz << " contest";
    } else {
      EXPECT_FALSE(contest_qrg) << band.hertz << " contest";
    }
  }
  // Sideband and reversed variants fold into one entry mode. Names match by exact case, so "cw"
  // gives nothing.
  const struct {
    const char* rig_mode;
    const char* mode;
  } modes[] = {{"CW", "CW"},     {"CWR", "CW"},    {"USB", "PH"},
               {"LSB", "PH"},    {"AM", "PH"},     {"FM", "PH"},
               {"RTTY", "RY"},   {"RTTYR", "RY"},  {"PKTUSB", "DG"},
               {"PKTLSB", "DG"}, {"WFM", nullptr}, {"cw", nullptr}};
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
  // Clears any request left from the start, so the check after the mode change can only see one
  // raised by RigReported.
  state->form().prompt().TakeFocusRequest();
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.mode = "PH";
  // Both RSTs differ from the 59 that a change to PH sets, so change steps run without a change
  // would show here.
  state->form().contact().fields.rst_sent = "57";
  state->form().contact().fields.rst_received = "55";

  // The same band and mode change nothing, not even the RSTs.
  state->form().RigReported(3'532'000, "LSB");
  EXPECT_EQ(state->form().contact().fields.rst_sent, "57");

  state->form().RigReported(7'010'000, "CW");
  EXPECT_EQ(state->form().contact().fields.frequency, "7000");
  EXPECT_EQ(state->form().contact().fields.mode, "CW");
  EXPECT_EQ(state->form().contact().fields.rst_sent, "599");
  EXPECT_EQ(state->form().contact().fields.rst_received, "599");
  EXPECT_FALSE(state->form().prompt().TakeFocusRequest());

  // Outside the lists, or nothing read: the lists stay.
  state->form().RigReported(14'025'000, "WFM");
  state->form().RigReported(std::nullopt, std::nullopt);
  // Without a contest 14'025'000 Hz is in no band, and WFM has no entry mode, so both halves of
  // that report are dropped.
  EXPECT_EQ(state->form().contact().fields.frequency, "7000");
  EXPECT_EQ(state->form().contact().fields.mode, "CW");
  state->form().RigReported(1'843'000, "USB");
  EXPECT_EQ(state->form().contact().fields.frequency, "1800");
  EXPECT_EQ(state->form().contact().fields.mode, "PH");
  EXPECT_EQ(state->form().contact().fields.rst_sent, "59");
}

TEST(RigAnswersTest, ListsFollowOnlyWhenTheRigsBandOrModeChanges) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->form().contact().fields.frequency = "3500";
  state->form().contact().fields.mode = "PH";
  EXPECT_EQ(state->rig().line(), "");

  state->rig().RigPolled(std::nullopt);
  EXPECT_EQ(state->rig().line(), "Rig: fara legatura");
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");

  state->rig().RigPolled(RigReading{7'010'000, "CW"});
  EXPECT_EQ(state->rig().line(), "Rig: 7010.0 kHz CW");
  EXPECT_EQ(state->form().contact().fields.frequency, "7000");
  EXPECT_EQ(state->form().contact().fields.mode, "CW");

  // The operator's own choice stands while the rig stays on its band and
  // mode, tuning or not, and across a lost link.
  state->form().contact().fields.frequency = "1800";
  state->form().ChoiceConfirmed();
  state->form().contact().fields.mode = "PH";
  state->form().ModeEdited();
  state->form().ChoiceConfirmed();
  // 7'012'399 Hz is shown as 7012.3, cut rather than rounded up to 7012.4. CWR maps to CW as
  // before, so neither band nor mode counts as changed.
  state->rig().RigPolled(RigReading{7'012'399, "CWR"});
  EXPECT_EQ(state->rig().line(), "Rig: 7012.3 kHz CWR");
  state->rig().RigPolled(std::nullopt);
  // The missing reading did not wipe the remembered band and mode: had it done so, this one would
  // count as new and overwrite the form with 7000 and CW.
  state->rig().RigPolled(RigReading{7'012'399, "CW"});
  EXPECT_EQ(state->form().contact().fields.frequency, "1800");
  EXPECT_EQ(state->form().contact().fields.mode, "PH");

  // A change of either follows on its own.
  state->rig().RigPolled(RigReading{3'532'000, "CW"});
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");
  EXPECT_EQ(state->form().contact().fields.mode, "PH");
  // The form already shows PH, so the step through USB is what makes the return to CW a change.
  state->rig().RigPolled(RigReading{3'532'000, "USB"});
  state->rig().RigPolled(RigReading{3'532'000, "CW"});
  EXPECT_EQ(state->form().contact().fields.mode, "CW");
  // Out of the lists and back: the band changed twice.
  state->form().contact().fields.frequency = "7000";
  // Being in no band is remembered as a state of its own, so 3'600'000 Hz afterwards counts as a
  // change to 3500 although that was the last band found.
  state->rig().RigPolled(RigReading{14'025'000, "CW"});
  EXPECT_EQ(state->form().contact().fields.frequency, "7000");
  state->rig().RigPolled(RigReading{3'600'000, "CW"});
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");
}

// A contest worked on 80 m and 20 m: the lists follow the rig onto 20 m,
// and leave 40 m, which the contest is not worked on, to the operator.
TEST(RigAnswersTest, ListsFollowTheRigOnTheContestsBands) {
  TestFolder folder;
  // The contest file and the settings naming it must be on disk before StartProgram, which picks
  // the contest up.
  std::filesystem::create_directories(folder / "regulamente");
  WriteBytes(folder / "regulamente/doua_benzi.ini",
             "[Concurs]\r\nNume=Doua benzi\r\nBenzi=3500 14000\r\n"
             "Moduri=CW\r\n[Cabrillo]\r\nVersiune=2.0\r\nConcurs=PROBA\r\n"
             "[Etape]\r\nEtapa1=14:00-14:30\r\n[Dubluri]\r\n"
             "Domeniu=etapa\r\n[Puncte]\r\nCW=2\r\n[Multiplicatori]\r\n"
             "Domeniu=etapa\r\n[Scor]\r\nMod=suma_produselor\r\n"
             "[Judete]\r\nLista=AB BC\r\n");
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nIndicativ=YO8TST\r\nJud=AB\r\nFrecventa=3500\r\n"
             "[Regulament]\r\nFisier=doua_benzi.ini\r\n");
  auto state = StartProgram(folder);
  ASSERT_EQ(state->book().contest().file_name(), "doua_benzi.ini");

  state->rig().RigPolled(RigReading{14'025'000, "CW"});
  EXPECT_EQ(state->form().contact().fields.frequency, "14000");
  state->rig().RigPolled(RigReading{7'010'000, "CW"});
  EXPECT_EQ(state->form().contact().fields.frequency, "14000");
  state->rig().RigPolled(RigReading{3'532'000, "CW"});
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");
}

}  // namespace
}  // namespace tavro
