// SPDX-License-Identifier: GPL-3.0-or-later
// In SSB the F-keys play the rig's voice memories through the rig daemon,
// and Esc stops them.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "lifecycle/rig_poller.h"
#include "tests/eventually.h"
#include "tests/fake_rig_daemon.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using testing::Eventually;
using testing::FakeRigDaemon;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

using Commands = std::vector<std::string>;

// Checks the voice keys from the settings file to the commands sent and the messages shown. A key
// press queues a command in the program's state, TakeKeyerCommands() hands the queue over and
// empties it, and KeyerAnswered() brings back the daemon's reply, which may change the message.
// The first tests play the part of the window by calling these by hand; the last one passes the
// commands through a RigPoller to a fake daemon. The settings text built here puts Modul=PH right
// after the station settings, ahead of any new section header, and leaves out [Rig] when there is
// no address.
std::string VoiceSettingsFile(const std::string& rig_address,
                              const std::string& voice_section) {
  return std::string(testing::kStationSettings) + "Modul=PH\r\n" +
         (rig_address.empty() ? ""
                              : "[Rig]\r\nRigctld=" + rig_address + "\r\n") +
         voice_section;
}

// The settings cover each kind of entry: F1 and F2 with memories, F2 with a number other than its
// own, F3 missing, F4 not a number and F5 zero. Zero must be refused as a memory, because
// "\send_voice_mem 0" is the command that stops the playing.
TEST(VoiceKeysTest, KeysPlayTheirMemoriesAndEscStops) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             VoiceSettingsFile("127.0.0.1:4532",
                               "[Voce]\r\nF1=1\r\nF2=3\r\nF4=x\r\nF5=0\r\n"));
  auto state = StartProgram(folder);
  state->programs().CwMessageKey(2);
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text, "Voce: F2 memoria 3");
  state->programs().CwMessageKey(1);
  // Taking the commands empties the queue, so the next take shows only what was queued since. The
  // order is that of the key presses, 2 before 1.
  EXPECT_EQ(state->programs().TakeKeyerCommands(),
            (Commands{"\\send_voice_mem 3", "\\send_voice_mem 1"}));
  EXPECT_TRUE(state->programs().CwStopKey());
  EXPECT_EQ(state->form().prompt().message()->text, "Voce: oprit");
  // The second stop returns false and queues nothing, which is why the take below finds a single
  // stop command.
  EXPECT_FALSE(state->programs().CwStopKey());  // nothing played since
  EXPECT_EQ(state->programs().TakeKeyerCommands(),
            (Commands{"\\send_voice_mem 0"}));

  // Keys without a memory, or with no number for one, play nothing.
  for (int key : {3, 4, 5}) {
    state->programs().CwMessageKey(key);
    EXPECT_EQ(state->form().prompt().message()->text,
              "Voce: F" + std::to_string(key) +
                  " nu are memorie in sectiunea [Voce]");
    EXPECT_EQ(state->form().prompt().message()->kind,
              StatusMessage::Kind::kRefusal);
  }
  EXPECT_TRUE(state->programs().TakeKeyerCommands().empty());

  // In CW the same keys send CW.
  state->form().contact().fields.mode = "CW";
  // The mode is read at each press, so changing the field is enough to switch the same key from
  // voice to CW.
  state->programs().CwMessageKey(1);
  EXPECT_EQ(state->programs().TakeKeyerCommands(),
            (Commands{"b CQ TEST YO8ABC"}));
  EXPECT_EQ(state->form().prompt().message()->text, "CW: CQ TEST YO8ABC");
}

TEST(VoiceKeysTest, AnswersOfTheDaemon) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             VoiceSettingsFile("127.0.0.1:4532", "[Voce]\r\nF1=2\r\n"));
  auto state = StartProgram(folder);
  state->programs().CwMessageKey(1);
  state->programs().TakeKeyerCommands();
  // A zero code means success and leaves the message of the key press standing; the negative code
  // below replaces it with a refusal.
  state->programs().KeyerAnswered("RPRT 0");
  EXPECT_EQ(state->form().prompt().message()->text, "Voce: F1 memoria 2");
  state->programs().KeyerAnswered("RPRT -11");
  EXPECT_EQ(state->form().prompt().message()->text,
            "Voce: rig-ul a raspuns RPRT -11");
  EXPECT_EQ(state->form().prompt().message()->kind,
            StatusMessage::Kind::kRefusal);
  // The refused command also ends the playing state, so there is nothing left for Esc to stop.
  EXPECT_FALSE(state->programs().CwStopKey());  // the rig plays nothing

  state->programs().CwMessageKey(1);
  state->programs().TakeKeyerCommands();
  // No answer at all, as when the daemon cannot be reached, is told apart from a refusal by its
  // own message.
  state->programs().KeyerAnswered(std::nullopt);
  EXPECT_EQ(state->form().prompt().message()->text, "Voce: fara legatura");

  // The CW keyer's answers stay its own.
  state->form().contact().fields.mode = "CW";
  state->programs().CwMessageKey(1);
  state->programs().TakeKeyerCommands();
  // The same reply as above now carries the prefix "CW:", since it belongs to a command sent in
  // CW.
  state->programs().KeyerAnswered("RPRT -11");
  EXPECT_EQ(state->form().prompt().message()->text,
            "CW: rig-ul a raspuns RPRT -11");
}

// The first press explains what is missing. KeyTyped() clears that message, and the second press
// must not bring it back. Neither press may queue a command or touch the call being entered.
TEST(VoiceKeysTest, WithoutADaemonOrMemoriesTheKeysSaySoOnce) {
  const struct {
    const char* rig;
    const char* voice;
    const char* told;
  } cases[] = {
      {"", "[Voce]\r\nF1=1\r\n",
       "Voce: fara rig (Rigctld= in sectiunea [Rig] a setarilor)"},
      {"127.0.0.1:4532", "",
       "Voce: nicio memorie (F1=1 ... in sectiunea [Voce] a setarilor)"},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", VoiceSettingsFile(c.rig, c.voice));
    auto state = StartProgram(folder);
    state->form().contact().fields.call = "YO9XY";
    state->programs().CwMessageKey(1);
    ASSERT_TRUE(state->form().prompt().message()) << c.told;
    EXPECT_EQ(state->form().prompt().message()->text, c.told);
    state->form().prompt().KeyTyped();
    state->programs().CwMessageKey(2);
    EXPECT_FALSE(state->form().prompt().message()) << c.told;
    EXPECT_FALSE(state->programs().CwStopKey());
    EXPECT_TRUE(state->programs().TakeKeyerCommands().empty());
    EXPECT_EQ(state->form().contact().fields.call, "YO9XY");
  }
}

// The window's round: keys, their commands handed to the poller, and the
// answers handed back, against a daemon that records what it was sent.
TEST(VoiceKeysTest, ThroughThePollerToARecordingDaemon) {
  FakeRigDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  daemon.Tune("3700000", "LSB");
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             VoiceSettingsFile(daemon.address(), "[Voce]\r\nF3=4\r\n"));
  auto state = StartProgram(folder);
  RigPoller poller(daemon.address(), RigPollTiming{20ms, 50ms, 1000ms});
  std::uint64_t answered = 0;
  auto round = [&] {
    for (std::string& command : state->programs().TakeKeyerCommands()) {
      poller.Key(std::move(command));
    }
    const RigPoller::Report report = poller.Latest();
    // The revision changes when a new answer has come, so each report is passed on once however
    // often the round runs.
    if (report.keyer_revision != answered) {
      answered = report.keyer_revision;
      state->programs().KeyerAnswered(report.keyer_answer);
    }
  };
  // Both keys are pressed before the first round, so play and stop wait in the queue together and
  // must reach the daemon in that order.
  state->programs().CwMessageKey(3);
  state->programs().CwStopKey();
  const Commands sent{"\\send_voice_mem 4", "\\send_voice_mem 0"};
  EXPECT_TRUE(Eventually([&] {
    round();
    // Both conditions are needed: the daemon records a command before its answer has travelled
    // back, so the round goes on until the revision is 2, one for each command.
    return daemon.keyer_commands() == sent && answered == sent.size();
  }));
  EXPECT_EQ(state->form().prompt().message()->text, "Voce: oprit");
}

}  // namespace
}  // namespace tavro
