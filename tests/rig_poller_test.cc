// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/rig_poller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/tcp_connection.h"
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

// Short enough for the tests to go quickly; the timeout still leaves a
// loaded machine time to answer over the loopback.
constexpr RigPollTiming kQuick{20ms, 50ms, 1000ms};

bool Reads(const RigPoller& poller, std::int64_t hertz, const char* mode) {
  return poller.Latest().reading == RigReading{hertz, mode};
}

bool Unlinked(const RigPoller& poller) {
  const RigPoller::Report report = poller.Latest();
  return report.revision != 0 && !report.reading;
}

TEST(TcpConnectionTest, LinesBothWaysAndMalformedAddresses) {
  TcpListener listener;
  ASSERT_TRUE(listener.Listen());
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  TcpConnection client;
  ASSERT_TRUE(
      client.Connect("127.0.0.1:" + std::to_string(listener.port()), deadline));
  std::optional<TcpConnection> server = listener.Accept(deadline);
  ASSERT_TRUE(server);
  // A line may come in pieces, and two in one piece; CR LF ends one too.
  ASSERT_TRUE(client.Send("f\nm", deadline));
  ASSERT_TRUE(client.Send("\r\n" + std::string(300, 'x') + "\n", deadline));
  EXPECT_EQ(server->ReadLine(deadline), "f");
  EXPECT_EQ(server->ReadLine(deadline), "m");
  EXPECT_FALSE(server->ReadLine(deadline)) << "longer than a line may be";
  // Nothing more comes: nothing by the deadline, and still connected.
  EXPECT_FALSE(server->ReadLine(std::chrono::steady_clock::now() + 50ms));
  EXPECT_TRUE(server->is_open());
  server.reset();
  EXPECT_FALSE(client.ReadLine(deadline));
  EXPECT_FALSE(client.is_open()) << "closed by the peer";

  for (const char* address :
       {"", "127.0.0.1", "127.0.0.1:", ":4532", "127.0.0.1:0",
        "127.0.0.1:65536", "127.0.0.1:45x2", "127.0.0.1:-1"}) {
    EXPECT_FALSE(client.Connect(address, deadline)) << address;
  }
}

TEST(RigPollerTest, FollowsTheRigAndReportsOnlyChanges) {
  FakeRigDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  RigPoller poller(daemon.address(), kQuick);
  ASSERT_TRUE(Eventually([&] { return Reads(poller, 3'532'000, "CW"); }));
  // The same answers again are no new reading.
  const std::uint64_t revision = poller.Latest().revision;
  const int commands = daemon.commands();
  ASSERT_TRUE(Eventually([&] { return daemon.commands() >= commands + 10; }));
  EXPECT_EQ(poller.Latest().revision, revision);

  // One answer changed, so no reading can be half old, half new.
  daemon.Tune("3532000", "USB");
  ASSERT_TRUE(Eventually([&] { return Reads(poller, 3'532'000, "USB"); }));
  EXPECT_EQ(poller.Latest().revision, revision + 1);
  daemon.Tune("7010000", "USB");
  ASSERT_TRUE(Eventually([&] { return Reads(poller, 7'010'000, "USB"); }));
  EXPECT_EQ(daemon.connections(), 1) << "one connection while all goes well";
}

TEST(RigPollerTest, AnyFailureIsNoLinkUntilTheDaemonAnswersAgain) {
  const struct {
    const char* name;
    FakeRigDaemon::Behaviour fault;
  } faults[] = {
      {"error for f", {"RPRT -11\n", "CW\n500\n"}},
      {"error for m", {"3532000\n", "RPRT -1\n"}},
      {"text for f", {"Frequency: 3532000\n", "CW\n500\n"}},
      {"no passband", {"3532000\n", "CW\nwide\n"}},
      {"silence", {.silent = true}},
      {"dropped connection", {.drop = true}},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    FakeRigDaemon daemon;
    ASSERT_TRUE(daemon.listening());
    RigPoller poller(daemon.address(), kQuick);
    ASSERT_TRUE(Eventually([&] { return Reads(poller, 3'532'000, "CW"); }));
    daemon.Set(fault.fault);
    ASSERT_TRUE(Eventually([&] { return Unlinked(poller); }));
    daemon.Tune("3510000", "CWR");
    ASSERT_TRUE(Eventually([&] { return Reads(poller, 3'510'000, "CWR"); }));
    // Each failure closed the connection: it answers on a fresh one.
    EXPECT_GE(daemon.connections(), 2);
  }
}

TEST(RigPollerTest, RefusedConnectionIsNoLink) {
  // A port just closed refuses connections.
  TcpListener closed;
  ASSERT_TRUE(closed.Listen());
  const std::string address = "127.0.0.1:" + std::to_string(closed.port());
  closed.Close();
  RigPoller poller(address, kQuick);
  ASSERT_TRUE(Eventually([&] { return Unlinked(poller); }));
  // Failing again is no change.
  EXPECT_EQ(poller.Latest().revision, 1u);
}

// Keyer commands go out on the poller's connection, in order, and the
// daemon's answer to each comes back; without a daemon each is no link.
TEST(RigPollerTest, KeyerCommandsAndTheirAnswers) {
  FakeRigDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  RigPoller poller(daemon.address(), kQuick);
  poller.Key("b CQ TEST YO8ABC");
  poller.Key("L KEYSPD 27");
  ASSERT_TRUE(Eventually([&] { return poller.Latest().keyer_revision == 2; }));
  EXPECT_EQ(poller.Latest().keyer_answer, "RPRT 0");
  FakeRigDaemon::Behaviour refusing;
  refusing.keyer_answer = "RPRT -11\n";
  daemon.Set(refusing);
  poller.Key("\\stop_morse");
  ASSERT_TRUE(Eventually([&] { return poller.Latest().keyer_revision == 3; }));
  EXPECT_EQ(poller.Latest().keyer_answer, "RPRT -11");
  EXPECT_EQ(daemon.keyer_commands(),
            (std::vector<std::string>{"b CQ TEST YO8ABC", "L KEYSPD 27",
                                      "\\stop_morse"}));

  TcpListener closed;
  ASSERT_TRUE(closed.Listen());
  const std::string address = "127.0.0.1:" + std::to_string(closed.port());
  closed.Close();
  RigPoller unlinked(address, kQuick);
  unlinked.Key("b CQ");
  ASSERT_TRUE(
      Eventually([&] { return unlinked.Latest().keyer_revision == 1; }));
  EXPECT_EQ(unlinked.Latest().keyer_answer, std::nullopt);
}

// Esc after a run of F-keys to a daemon that is slow to answer: the
// messages still queued are dropped and the stop goes ahead of every
// command waiting; only the message already sent went, and a speed change
// still goes after the stop.
TEST(RigPollerTest, StopDropsTheQueuedMessagesAndGoesFirst) {
  FakeRigDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  daemon.Set({.silent = true});
  RigPoller poller(daemon.address(), {20ms, 50ms, 300ms});
  poller.Key("b CQ 1");
  ASSERT_TRUE(Eventually([&] { return daemon.keyer_commands().size() == 1; }));
  for (const char* message : {"b CQ 2", "b CQ 3", "b CQ 4", "b CQ 5"}) {
    poller.Key(message);
  }
  poller.Key("L KEYSPD 27");
  poller.Key("b CQ 6");
  poller.Key("\\stop_morse");
  daemon.Set({});
  ASSERT_TRUE(Eventually([&] { return poller.Latest().keyer_revision >= 3; }));
  EXPECT_EQ(
      daemon.keyer_commands(),
      (std::vector<std::string>{"b CQ 1", "\\stop_morse", "L KEYSPD 27"}));
}

// The window closing while a daemon is slow to answer: the messages still
// queued are dropped rather than each sent and waited for.
TEST(RigPollerTest, ClosingDropsTheQueuedMessages) {
  FakeRigDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  daemon.Set({.silent = true});
  {
    RigPoller poller(daemon.address(), kQuick);
    poller.Key("b CQ 1");
    ASSERT_TRUE(
        Eventually([&] { return daemon.keyer_commands().size() == 1; }));
    poller.Key("b CQ 2");
    poller.Key("b CQ 3");
  }
  EXPECT_EQ(daemon.keyer_commands(), std::vector<std::string>{"b CQ 1"});
}

TEST(RigPollerTest, OnlyTheConfiguredAddressIsContacted) {
  FakeRigDaemon configured;
  FakeRigDaemon other;
  ASSERT_TRUE(configured.listening() && other.listening());
  configured.Set({.drop = true});
  {
    RigPoller poller(configured.address(), kQuick);
    ASSERT_TRUE(Eventually([&] { return configured.connections() >= 3; }));
  }
  EXPECT_EQ(other.connections(), 0);
}

TEST(RigPollerTest, StateFollowsTheRig) {
  TestFolder folder;
  FakeRigDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nFrecventa=1800\r\nModul=PH\r\n"
             "[Rig]\r\nRigctld=" +
                 daemon.address() + "\r\n");
  auto state = StartProgram(folder);
  ASSERT_EQ(state->programs().links().rig_address, daemon.address());
  RigPoller poller(state->programs().links().rig_address, kQuick);
  ASSERT_TRUE(Eventually([&] { return Reads(poller, 3'532'000, "CW"); }));
  state->rig().RigPolled(poller.Latest().reading);
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");
  EXPECT_EQ(state->form().contact().fields.mode, "CW");
  EXPECT_EQ(state->rig().line(), "Rig: 3532.0 kHz CW");
}

// Whether a program is found on the search path.
bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const size_t end = std::min(folders.find(':'), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(0, end)) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return true;
    folders.remove_prefix(std::min(end + 1, folders.size()));
  }
  return false;
}

// The real daemon with its dummy rig on a loopback port, stopped (by its
// process number) at the end.
class RealDaemon {
 public:
  explicit RealDaemon(const TestFolder& folder) : pid_file_(folder / "pid") {
    TcpListener free_port;
    if (!free_port.Listen()) return;
    address_ = "127.0.0.1:" + std::to_string(free_port.port());
    const std::string port = std::to_string(free_port.port());
    free_port.Close();
    started_ = std::system(("rigctld -m 1 -T 127.0.0.1 -t " + port +
                            " >/dev/null 2>&1 & echo $! >" + pid_file_)
                               .c_str()) == 0;
  }
  ~RealDaemon() {
    if (started_) {
      std::system(("kill $(cat " + pid_file_ + ")").c_str());
    }
  }
  bool started() const { return started_; }
  const std::string& address() const { return address_; }
  // rigctl with the network rig model, pointed at this daemon.
  bool Set(const std::string& command) const {
    return std::system(("rigctl -m 2 -r " + address_ + " " + command +
                        " >/dev/null 2>&1")
                           .c_str()) == 0;
  }

 private:
  std::string pid_file_;
  std::string address_;
  bool started_ = false;
};

TEST(RigPollerTest, RealDaemonWithItsDummyRig) {
#ifdef _WIN32
  GTEST_SKIP() << "the daemon is started and stopped through a POSIX shell";
#endif
  if (!OnPath("rigctld") || !OnPath("rigctl")) {
    GTEST_SKIP() << "rigctld and rigctl (Hamlib's utilities) are not installed";
  }
  TestFolder folder;
  RealDaemon daemon(folder);
  ASSERT_TRUE(daemon.started());
  // The daemon takes a moment before it listens.
  ASSERT_TRUE(Eventually([&] { return daemon.Set("F 3532000"); }));
  ASSERT_TRUE(daemon.Set("M CW 500"));
  WriteBytes(folder / "tavro.ini",
             "[Setari]\r\nFrecventa=7000\r\nModul=PH\r\n[Rig]\r\nRigctld=" +
                 daemon.address() + "\r\n");
  auto state = StartProgram(folder);
  RigPoller poller(state->programs().links().rig_address, kQuick);
  ASSERT_TRUE(Eventually([&] { return Reads(poller, 3'532'000, "CW"); }));
  state->rig().RigPolled(poller.Latest().reading);
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");
  EXPECT_EQ(state->form().contact().fields.mode, "CW");

  ASSERT_TRUE(daemon.Set("M USB 2400"));
  ASSERT_TRUE(Eventually([&] { return Reads(poller, 3'532'000, "USB"); }));
  state->rig().RigPolled(poller.Latest().reading);
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");
  EXPECT_EQ(state->form().contact().fields.mode, "PH");
  EXPECT_EQ(state->rig().line(), "Rig: 3532.0 kHz USB");

  // The dummy rig keys a message and takes a speed; it has nothing to stop.
  poller.Key("b CQ TEST YO8ABC");
  poller.Key("L KEYSPD 31");
  poller.Key("l KEYSPD");
  ASSERT_TRUE(Eventually([&] { return poller.Latest().keyer_revision == 3; }));
  EXPECT_EQ(poller.Latest().keyer_answer, "31");
  poller.Key("\\stop_morse");
  ASSERT_TRUE(Eventually([&] { return poller.Latest().keyer_revision == 4; }));
  ASSERT_TRUE(poller.Latest().keyer_answer);
  state->programs().KeyerAnswered(poller.Latest().keyer_answer);
  EXPECT_EQ(state->form().prompt().message()->text,
            "CW: rig-ul a raspuns " + *poller.Latest().keyer_answer);

  // It plays a voice memory, and memory 0 stops it: the only stop of the
  // daemons before 4.6, which do not answer stop_voice_mem at all.
  poller.Key("\\send_voice_mem 1");
  poller.Key("\\send_voice_mem 0");
  ASSERT_TRUE(Eventually([&] { return poller.Latest().keyer_revision == 6; }));
  EXPECT_EQ(poller.Latest().keyer_answer, "RPRT 0");
}

}  // namespace
}  // namespace tavro
