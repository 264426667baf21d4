// SPDX-License-Identifier: GPL-3.0-or-later
// WSJT-X's "QSO Logged" datagrams, built here as WSJT-X builds them, read
// and logged as typed contacts; and what a hostile sender gets.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lifecycle/datagram_listener.h"
#include "lifecycle/main_window_state.h"
#include "logcore/wsjtx_datagram.h"
#include "platform/file_error.h"
#include "platform/udp_socket.h"
#include "tests/eventually.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::Eventually;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

// Qt's data stream as WSJT-X writes it: big endian, texts as UTF-8 byte
// arrays with a 32-bit length, all ones for a null one.
class QtStream {
 public:
  // The loop runs from the highest byte down to shift 0, so Unsigned(5, 4) appends 00 00 00 05.
  // The counter must be signed, since it ends the loop by falling to -8.
  QtStream& Unsigned(std::uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
      bytes_ += char(value >> shift & 0xff);
    }
    return *this;
  }
  // The length counts bytes, not letters. An empty text writes four zero bytes and nothing more,
  // which differs on the wire from the all ones of NullText().
  QtStream& Text(const std::string& utf8) {
    Unsigned(utf8.size(), 4);
    bytes_ += utf8;
    return *this;
  }
  QtStream& NullText() { return Unsigned(0xffffffff, 4); }
  // A date and time in UTC: Julian day, milliseconds, spec 1.
  QtStream& DateTime(int hour, int minute, std::uint8_t spec = 1) {
    Unsigned(2460379, 8);  // 2024-03-09
    // For 14:07 this is 847 minutes, or 50820123 ms. The odd 123 ms show that the reader drops
    // what is below a minute. Minute 60 simply runs into the next hour, so callers may add one to
    // the minute.
    Unsigned(std::uint64_t((hour * 60 + minute) * 60) * 1000 + 123, 4);
    // Spec 2 needs a four-byte offset after this byte. It is not written here, so a caller with
    // such a time adds it.
    return Unsigned(spec, 1);
  }
  // Takes 22 bytes: three numbers of 4, a length of 4 and the 6 letters of the id. The tests that
  // patch bytes by position count on this.
  QtStream& Header(std::uint32_t type, std::uint32_t schema = 3) {
    return Unsigned(0xadbccbda, 4)
        .Unsigned(schema, 4)
        .Unsigned(type, 4)
        .Text("WSJT-X");
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The defaults make a contact that passes every check, so a test changes only the field it is
// about.
struct Logged {
  std::string call = "YO9XYZ";
  std::uint64_t hertz = 3573000 + 1500;
  std::string mode = "FT8";
  std::string sent = "-10";
  std::string received = "-07";
  std::string exchange_received = "015 BV";
  int hour = 14;
  int minute = 7;
};

// A "QSO Logged" datagram of WSJT-X 2.6, every field there.
std::string QsoLogged(const Logged& contact, std::uint32_t schema = 3) {
  QtStream out;
  // The end time comes first and the start time only after the null text further down. They are a
  // minute apart, so a reader that mixes them up gives minute 8 instead of 7.
  out.Header(5, schema)
      .DateTime(contact.hour, contact.minute + 1)
      .Text(contact.call)
      .Text("KN37")
      .Unsigned(contact.hertz, 8)
      .Text(contact.mode)
      .Text(contact.sent)
      .Text(contact.received)
      .Text("100")
      .Text("multumesc")
      .NullText()
      .DateTime(contact.hour, contact.minute)
      .NullText()
      .Text("YO8ABC")
      .Text("KN27")
      .Text("001 NT")
      .Text(contact.exchange_received)
      .NullText();
  return out.bytes();
}

TEST(WsjtxDatagramTest, QsoLoggedIsRead) {
  const WsjtxDatagram datagram = ReadWsjtxDatagram(QsoLogged(Logged{}));
  // Must be an ASSERT: the contact is dereferenced next, and a datagram of another kind need not
  // have one.
  ASSERT_EQ(datagram.kind, WsjtxDatagram::Kind::kContactLogged)
      << datagram.problem;
  const WsjtxContact& contact = *datagram.contact;
  EXPECT_EQ(contact.call, "YO9XYZ");
  EXPECT_EQ(contact.grid, "KN37");
  EXPECT_EQ(contact.hertz, 3574500u);
  EXPECT_EQ(contact.mode, "FT8");
  EXPECT_EQ(contact.report_sent, "-10");
  EXPECT_EQ(contact.report_received, "-07");
  EXPECT_EQ(contact.exchange_sent, "001 NT");
  EXPECT_EQ(contact.exchange_received, "015 BV");
  EXPECT_EQ(contact.hour, 14);
  EXPECT_EQ(contact.minute, 7);  // the start, not the end
}

TEST(WsjtxDatagramTest, OlderVersionsOffsetsAndOtherMessages) {
  // Before 2.1 the datagram ended after the start time.
  QtStream older;
  // Schema 2 is accepted as well as 3, and stopping right after the start time is a whole
  // datagram, not a cut one.
  older.Header(5, 2)
      .DateTime(9, 30)
      .Text("YO2AAA")
      .NullText()
      .Unsigned(7074000, 8)
      .Text("FT4")
      .Text("+01")
      .Text("-03")
      .NullText()
      .NullText()
      .NullText()
      .DateTime(9, 29);
  WsjtxDatagram datagram = ReadWsjtxDatagram(older.bytes());
  ASSERT_EQ(datagram.kind, WsjtxDatagram::Kind::kContactLogged)
      << datagram.problem;
  // Fields the older form does not carry come out as empty texts, not as a failure.
  EXPECT_EQ(datagram.contact->exchange_received, "");
  EXPECT_EQ(datagram.contact->minute, 29);

  // A time given with its offset from UTC is read in UTC.
  QtStream offset;
  // The start is 01:05 at two hours ahead of UTC. 65 minutes less 120 is -55, which must wrap to
  // 23:05 of the day before. Spec 2 is what announces the extra offset, given in seconds.
  offset.Header(5)
      .DateTime(0, 10)
      .Text("YO2AAA")
      .NullText()
      .Unsigned(7074000, 8)
      .Text("FT4")
      .NullText()
      .NullText()
      .NullText()
      .NullText()
      .NullText()
      .Unsigned(2460379, 8)
      .Unsigned((1 * 60 + 5) * 60 * 1000, 4)
      .Unsigned(2, 1)
      .Unsigned(2 * 3600, 4);  // UTC+2
  datagram = ReadWsjtxDatagram(offset.bytes());
  ASSERT_EQ(datagram.kind, WsjtxDatagram::Kind::kContactLogged)
      << datagram.problem;
  EXPECT_EQ(datagram.contact->hour, 23);
  EXPECT_EQ(datagram.contact->minute, 5);

  // A heartbeat, a status, the same contact as an ADIF record.
  for (std::uint32_t type : {0u, 1u, 12u}) {
    QtStream other;
    // The text is no proper body for these types. They are still kOther, so the type alone decides
    // and the rest is not judged.
    other.Header(type).Text("whatever follows");
    EXPECT_EQ(ReadWsjtxDatagram(other.bytes()).kind,
              WsjtxDatagram::Kind::kOther);
  }
}

TEST(WsjtxDatagramTest, HostileDatagramsAreMalformedNeverRead) {
  const std::string whole = QsoLogged(Logged{});
  std::string huge_length = whole;
  // The length turns from 6 into 0x7f000006, about two thousand million bytes. The reader must
  // compare it with what is left before it takes the text.
  huge_length[12] = '\x7f';  // the id's length, far past the end
  QtStream no_time;
  no_time.Header(5)
      .DateTime(1, 1)
      .Text("YO2AAA")
      .NullText()
      .Unsigned(7074000, 8)
      .Text("FT4")
      .NullText()
      .NullText()
      .NullText()
      .NullText()
      .NullText()
      .Unsigned(0, 8)
      .Unsigned(0xffffffff, 4)
      .Unsigned(1, 1);
  std::string no_times = no_time.bytes();
  // Skips the 22 header bytes and the 8 of the Julian day to reach the end time's milliseconds.
  // Four bytes replace four, so the fields after them stay in place.
  no_times.replace(22 + 8, 4, "\xff\xff\xff\xff");  // the end time too
  // The cuts fall in different places: 10 bytes end inside the type number, 40 leave one letter of
  // the call (22 of header, 13 of time, 4 of length, 1), and two bytes less than the whole split
  // the last null text's length.
  const struct {
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"", "datagrama nu este de la WSJT-X"},
      {"garbage that is long enough", "datagrama nu este de la WSJT-X"},
      {QtStream().Header(5, 1).bytes(), "versiune de protocol necunoscuta"},
      {QtStream().Header(5, 9).bytes(), "versiune de protocol necunoscuta"},
      {whole.substr(0, 10), "datagrama trunchiata"},
      {whole.substr(0, 40), "datagrama trunchiata"},
      {whole.substr(0, whole.size() - 2), "datagrama trunchiata"},
      {huge_length, "datagrama trunchiata"},
      {whole + "x", "octeti in plus la sfarsitul datagramei"},
      {no_times, "ora contactului lipseste"},
  };
  for (const auto& c : cases) {
    const WsjtxDatagram datagram = ReadWsjtxDatagram(c.bytes);
    EXPECT_EQ(datagram.kind, WsjtxDatagram::Kind::kMalformed) << c.problem;
    EXPECT_EQ(datagram.problem, c.problem) << c.bytes.size();
  }
  // Every cut of a whole datagram is refused or read, never read past.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    // Both other kinds are allowed, because a cut right after the start time is just the older,
    // shorter form. kOther would mean the type was misread.
    EXPECT_NE(ReadWsjtxDatagram(whole.substr(0, size)).kind,
              WsjtxDatagram::Kind::kOther)
        << size;
  }
}

std::string WsjtxSettings() {
  return std::string(testing::kStationSettings) +
         "Modul=PH\r\nTip_Control=1\r\nCod_trs=007\r\n"
         "[WSJTX]\r\nPort=2237\r\n";
}

class WsjtxLoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(folder_ / "tavro.ini", WsjtxSettings());
    state_ = StartProgram(folder_);
  }
  void Receive(std::vector<std::string> datagrams, std::size_t dropped = 0) {
    state_->programs().WsjtxDatagramsReceived(
        DatagramListener::Received{std::move(datagrams), dropped});
  }
  std::string Message() const {
    return state_->form().prompt().message()
               ? state_->form().prompt().message()->text
               : "";
  }

  // Declared before state_, so it is destroyed after it and the folder outlasts the program that
  // writes there.
  TestFolder folder_;
  std::unique_ptr<MainWindowState> state_;
};

TEST_F(WsjtxLoggingTest, ContactIsLoggedAsTypedAndTheTypedOneStays) {
  EXPECT_EQ(state_->programs().links().wsjtx_port, 2237);
  state_->form().contact().fields.call = "YO5OP";
  state_->form().contact().fields.code_received = "3";
  Receive({QsoLogged(Logged{})});
  ASSERT_EQ(state_->book().log().rows().size(), 1u) << Message();
  const std::string line(state_->book().log().rows()[0]);
  EXPECT_EQ(line.substr(0, 24), "3500 DG 2024-03-09 1407 ");
  EXPECT_EQ(line.substr(38, 11), "-10 007 NT ");
  EXPECT_EQ(line.substr(49, 25), "YO9XYZ        -07 015 BV ");
  EXPECT_EQ(Message(), "WSJT-X: logat YO9XYZ 3500 DG 1407");
  EXPECT_EQ(state_->form().contact().fields.call, "YO5OP");
  EXPECT_EQ(state_->form().contact().fields.code_received, "3");
  EXPECT_EQ(state_->form().contact().fields.code_sent, "008");
  EXPECT_EQ(state_->form().contact().fields.mode, "PH");
  // In the journal and the working log on the disk.
  EXPECT_NE(testing::ReadBytes(folder_ / "_Back_up.txt").find(line),
            std::string::npos);
  EXPECT_NE(testing::ReadBytes(folder_ / "_Log_actual.txt").find(line),
            std::string::npos);

  // The same station again in the same hour: logged, and marked.
  Logged again;
  again.minute = 30;
  again.exchange_received = "599 016 BV";
  Receive({QsoLogged(again)});
  ASSERT_EQ(state_->book().log().rows().size(), 2u);
  EXPECT_EQ(state_->book().log().rows()[1].substr(63, 11), "599 016 BV ");
  EXPECT_EQ(Message(), "WSJT-X: logat YO9XYZ 3500 DG 1430 - DUBLURA");
  EXPECT_EQ(state_->form().prompt().message()->kind,
            StatusMessage::Kind::kRefusal);
}

TEST_F(WsjtxLoggingTest, ContactJoinsTheLogTheWayATypedOneDoes) {
  Receive({QsoLogged(Logged{})});
  ASSERT_EQ(state_->book().log().rows().size(), 1u) << Message();
  // After a hand edit the contact is appended to the file as it was, and
  // the file is written whole on a worker.
  std::string edited(state_->book().log().rows()[0]);
  edited.replace(49, 6, "YO9ABC");
  state_->book().log().ReplaceRange(0, 1, {edited});
  Logged again;
  again.minute = 30;
  Receive({QsoLogged(again)});
  ASSERT_EQ(state_->book().log().rows().size(), 2u) << Message();
  EXPECT_TRUE(state_->book().files().working_log().rewriting());
  state_->book().files().working_log().WaitForRewrite();
  EXPECT_EQ(testing::ReadBytes(folder_ / "_Log_actual.txt"),
            testing::Joined(state_->book().log().rows()));
  EXPECT_EQ(state_->book().status().total_line(), "  Total qso: 2");
}

// A journal that cannot be written keeps the contact in the log for the
// next save, and its failure is thrown before anything is saved. The
// journal is a folder from the start: an open file cannot be taken away on
// every system.
TEST(WsjtxJournalTest, UnwritableJournalKeepsTheContactForTheNextSave) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", WsjtxSettings());
  std::filesystem::create_directory(folder / "_Back_up.txt");
  MainWindowState state(folder / "tavro",
                        testing::FixedClock(testing::kStartTime));
  EXPECT_EQ(state.StartUp().size(), 1u);  // the journal's
  testing::TakeBackgroundWork(state);
  EXPECT_THROW(state.programs().WsjtxDatagramsReceived(
                   DatagramListener::Received{{QsoLogged(Logged{})}, 0}),
               FileError);
  EXPECT_EQ(state.book().log().rows().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder / "_Log_actual.txt"));
}

// A contact WSJT-X logged is announced to the receivers of the contacts
// judged as a typed one: a duplicate brings nothing, and the rig's
// frequency is told while the rig is on the contact's band.
TEST(WsjtxAnnouncedTest, AContactIsJudgedAsATypedOne) {
  UdpReceiver receivers;
  ASSERT_TRUE(receivers.Listen());
  TestFolder folder;
  WriteBytes(folder / "tavro.ini", std::string(testing::kStationSettings) +
                                       "[UDP]\r\nContacte=127.0.0.1:" +
                                       std::to_string(receivers.port()) +
                                       "\r\n");
  auto state = StartProgram(folder);
  auto receive = [&](const Logged& contact) {
    state->programs().WsjtxDatagramsReceived(
        DatagramListener::Received{{QsoLogged(contact)}, 0});
  };
  Logged contact;
  receive(contact);
  state->rig().RigPolled(RigReading{3'574'120, "PKTUSB"});
  contact.minute = 20;  // the same hour
  receive(contact);
  contact.call = "YO9ZZZ";
  contact.hertz = 7'074'000;  // another band than the rig's
  receive(contact);
  const struct {
    const char* points;
    const char* frequency;
  } told[] = {{"1", "350000"}, {"0", "357412"}, {"1", "700000"}};
  for (const auto& expected : told) {
    const auto datagram = receivers.Receive(std::chrono::steady_clock::now() +
                                            std::chrono::seconds(2));
    ASSERT_TRUE(datagram);
    EXPECT_NE(
        datagram->find("<points>" + std::string(expected.points) + "</points>"),
        std::string::npos)
        << *datagram;
    EXPECT_NE(datagram->find("<rxfreq>" + std::string(expected.frequency) +
                             "</rxfreq>"),
              std::string::npos)
        << *datagram;
  }
}

TEST_F(WsjtxLoggingTest, WhatFailsTheChecksIsNotLoggedAndSaysWhy) {
  auto with_call = [](const char* call) {
    Logged contact;
    contact.call = call;
    return QsoLogged(contact);
  };
  Logged far_band;
  far_band.hertz = 14074000;
  Logged no_exchange;
  no_exchange.exchange_received = "";
  const struct {
    std::string datagram;
    std::string said;
    std::size_t rows;
  } cases[] = {
      {with_call(""), "WSJT-X: Contact nelogat: indicativul lipseste", 0},
      {with_call("CQ"), "WSJT-X: Contact nelogat: \"CQ\" nu este un indicativ",
       0},
      {with_call("YO9 XYZ"),
       "WSJT-X: Contact nelogat: \"YO9 XYZ\" nu este un indicativ", 0},
      {with_call("YO9XYZ/QRPQRPQRP"),
       "WSJT-X: Contact nelogat: indicativ prea lung", 0},
      {QsoLogged(far_band),
       "WSJT-X: YO9XYZ: Contact nelogat: QRG \"14074\" nu e in lista, alegeti "
       "1800, 3500 sau 7000",
       0},
      {"\xad\xbc\xcb\xda", "WSJT-X: datagrama ignorata, datagrama trunchiata",
       0},
      // Logged: the operator logged it already, and it is said.
      {QsoLogged(no_exchange),
       "WSJT-X: logat YO9XYZ 3500 DG 1407 (lipseste Cod receptionat si Jud "
       "receptionat)",
       1},
  };
  for (const auto& c : cases) {
    const std::size_t before = state_->book().log().rows().size();
    state_->form().prompt().KeyTyped();
    Receive({c.datagram});
    EXPECT_EQ(state_->book().log().rows().size() - before, c.rows) << c.said;
    EXPECT_EQ(Message(), c.said);
  }
  Receive({}, 3);
  EXPECT_EQ(Message(), "WSJT-X: 3 datagrame pierdute, prea multe deodata");
}

TEST(DatagramListenerTest, DatagramsOnTheLoopbackPortReachTheWindow) {
  // A port the system gives, then asked for by number as the settings do.
  std::uint16_t port = 0;
  {
    // The probe lives only in this block. It must be gone before the listener asks for the same
    // port, which takes one listener at a time.
    UdpReceiver probe;
    ASSERT_TRUE(probe.Listen());
    port = probe.port();
  }
  DatagramListener listener(port);
  ASSERT_TRUE(listener.listening());
  DatagramListener taken(port);
  EXPECT_FALSE(taken.listening());  // one listener a port

  UdpSender sender;
  ASSERT_TRUE(sender.Open("127.0.0.1:" + std::to_string(port)));
  const std::string logged = QsoLogged(Logged{});
  // The result tests false when the datagram was sent; both are expected to arrive below.
  EXPECT_FALSE(sender.Send(logged));
  EXPECT_FALSE(sender.Send("garbage"));
  std::vector<std::string> received;
  EXPECT_TRUE(Eventually([&] {
    // One Take() may bring only the first datagram, so they are gathered over several tries. The
    // loop keeps a returned temporary alive while its member is walked.
    for (std::string& datagram : listener.Take().datagrams) {
      received.push_back(std::move(datagram));
    }
    return received.size() == 2;
  }));
  // The garbage arrives untouched: the listener does not judge contents, which is left to the
  // reader.
  EXPECT_EQ(received, (std::vector<std::string>{logged, "garbage"}));
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

TEST(WsjtxSettingsTest, OnlyAPortNumberListens) {
  // Section and key match in either letter case. 0 stands for not listening, and a missing
  // section, a word, a negative number or 65536, one past the highest port, all end there.
  const struct {
    const char* section;
    int port;
  } cases[] = {
      {"[WSJTX]\r\nPort=2237\r\n", 2237},
      {"[wsjtx]\r\nport=2238\r\n", 2238},
      {"[WSJTX]\r\nPort=0\r\n", 0},
      {"[WSJTX]\r\nPort=65536\r\n", 0},
      {"[WSJTX]\r\nPort=-5\r\n", 0},
      {"[WSJTX]\r\nPort=doi\r\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so no settings file is left over from the one before.
    TestFolder folder;
    WriteBytes(folder / "tavro.ini",
               std::string(testing::kStationSettings) + c.section);
    EXPECT_EQ(ReadSettings(folder / "tavro.ini").wsjtx_port, c.port)
        << c.section;
  }
}

}  // namespace
}  // namespace tavro
