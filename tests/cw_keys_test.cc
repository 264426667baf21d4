// SPDX-License-Identifier: GPL-3.0-or-later
// The CW messages: their macros and the characters Morse can send, and the
// keys that send, stop and pace them through the rig daemon's keyer.

#include <gtest/gtest.h>

#include "lifecycle/main_window_state.h"
#include "logcore/cw_message.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

// The rows share one set of values, so only the message and the cut flag differ. The typed call
// yo9xyz goes out as YO9XYZ, because the composed text is in capitals.
TEST(CwMessageTest, MacrosTakeTheValuesToBeLogged) {
  const CwValues values{"YO8ABC", "yo9xyz", "599", "001", "BV"};
  const struct {
    const char* message;
    // The flag acts on the code and not on the report: 599 becomes 5NN in both rows, while 001
    // stays 001 without it and becomes TT1 with it.
    bool cut_numbers;
    const char* text;
    // Characters left out of the text, each listed once and whole: "CQ é#é" gives "é#", though é
    // stands there twice.
    const char* dropped;
  } cases[] = {
      {"CQ TEST {MYCALL}", false, "CQ TEST YO8ABC", ""},
      {"{RST} {CODE} {MYCOUNTY}", false, "5NN 001 BV", ""},
      {"{RST} {CODE} {MYCOUNTY}", true, "5NN TT1 BV", ""},
      {"{CALL} tu", false, "YO9XYZ TU", ""},
      {"{call}", false, "CALL", "{}"},  // macros are written in capitals
      {"QRL? 73!", false, "QRL? 73", "!"},
      {"CQ é#é", false, "CQ ", "é#"},
      {"{UNKNOWN}", false, "UNKNOWN", "{}"},
      {"", false, "", ""},
  };
  for (const auto& c : cases) {
    const CwText composed = ComposeCwMessage(c.message, values, c.cut_numbers);
    EXPECT_EQ(composed.text, c.text) << c.message;
    EXPECT_EQ(composed.dropped, c.dropped) << c.message;
    // Leaving out a character does not count as cutting; the flag is for text that ran over the
    // length limit.
    EXPECT_FALSE(composed.cut) << c.message;
  }
  const CwText longest = ComposeCwMessage(std::string(250, 'e'), values, false);
  EXPECT_EQ(longest.text, std::string(kMaxCwCharacters, 'E'));
  EXPECT_TRUE(longest.cut);
}

// Only F3 has a text in the settings, so keys 1, 2 and 5 show the built-in messages. Each command
// holds the values of the moment its key was pressed, and the call is typed only before key 5.
TEST(CwKeysTest, MessagesSpeedAndStopBecomeKeyerCommands) {
  TestFolder folder;
  WriteBytes(
      folder / "tavro.ini",
      "[Setari]\r\nIndicativ=YO8ABC\r\nJud=BV\r\nFrecventa=3500\r\n"
      "Tip_Control=1\r\nModul=CW\r\nrstTrs=599\r\nCod_trs=007\r\n"
      "[Rig]\r\nRigctld=127.0.0.1:4532\r\n"
      "[CW]\r\nF3=TU {MYCALL} {CODE}\r\nNumereTaiate=1\r\nViteza=30\r\n");
  auto state = StartProgram(folder);
  state->programs().CwMessageKey(1);
  state->programs().CwMessageKey(2);
  state->programs().CwMessageKey(3);
  state->form().contact().fields.call = "YO9XYZ";
  state->programs().CwMessageKey(5);
  // Taking the commands also empties the queue, so the next check sees only what was queued after
  // this one. The code 007 goes out as TT7 because NumereTaiate is 1.
  EXPECT_EQ(state->programs().TakeKeyerCommands(),
            (std::vector<std::string>{"b CQ TEST YO8ABC", "b 5NN TT7 BV",
                                      "b TU YO8ABC TT7", "b YO9XYZ"}));
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text, "CW: YO9XYZ");

  // Esc stops the message while it is sending (the clock stands still).
  EXPECT_TRUE(state->programs().CwStopKey());
  EXPECT_FALSE(state->programs().CwStopKey());  // nothing sending any more
  // A step is 2 WPM from the 30 in the settings: up to 32, back to 30, down to 28. Each command
  // carries the resulting speed, not the step.
  state->programs().CwSpeedKey(1);
  state->programs().CwSpeedKey(-1);
  state->programs().CwSpeedKey(-1);
  EXPECT_EQ(state->programs().TakeKeyerCommands(),
            (std::vector<std::string>{"\\stop_morse", "L KEYSPD 32",
                                      "L KEYSPD 30", "L KEYSPD 28"}));
  EXPECT_EQ(state->form().prompt().message()->text, "CW: 28 WPM");

  // What the daemon answered.
  state->programs().KeyerAnswered("RPRT 0");
  // RPRT 0 is the daemon's success answer, so the speed message stays; a negative code replaces
  // it.
  EXPECT_EQ(state->form().prompt().message()->text, "CW: 28 WPM");
  state->programs().KeyerAnswered("RPRT -11");
  EXPECT_EQ(state->form().prompt().message()->text,
            "CW: rig-ul a raspuns RPRT -11");
  // No value stands for a daemon that gave no answer, which is shown as a refusal.
  state->programs().KeyerAnswered(std::nullopt);
  EXPECT_EQ(state->form().prompt().message()->text, "CW: fara legatura");
  EXPECT_EQ(state->form().prompt().message()->kind,
            StatusMessage::Kind::kRefusal);

  // Messages not yet taken for the daemon are dropped by Esc, and the stop
  // goes ahead of a speed change waiting with them.
  state->programs().CwMessageKey(1);
  state->programs().CwSpeedKey(1);
  state->programs().CwMessageKey(2);
  // Both messages vanish from the queue, but the speed change from 28 to 30 stays, since the
  // setting has already moved.
  EXPECT_TRUE(state->programs().CwStopKey());
  EXPECT_EQ(state->programs().TakeKeyerCommands(),
            (std::vector<std::string>{"\\stop_morse", "L KEYSPD 30"}));
}

// With no settings file there is no rig address. The keys then queue nothing and say so in the
// status bar, and the typed call is left alone. Esc returns false because no message was started.
TEST(CwKeysTest, WithoutARigNothingIsSentAndEntryGoesOn) {
  TestFolder folder;
  auto state = StartProgram(folder);
  state->form().contact().fields.mode = "CW";
  state->form().contact().fields.call = "YO9XY";
  state->programs().CwMessageKey(1);
  state->programs().CwSpeedKey(1);
  EXPECT_TRUE(state->programs().TakeKeyerCommands().empty());
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text, "CW: fara legatura");
  EXPECT_EQ(state->form().contact().fields.call, "YO9XY");
  EXPECT_FALSE(state->programs().CwStopKey());
}

}  // namespace
}  // namespace tavro
