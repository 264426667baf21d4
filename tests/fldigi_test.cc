// SPDX-License-Identifier: GPL-3.0-or-later
// fldigi through its XML-RPC interface: the texts of the calls, the client
// against a stand-in that answers, falls silent, answers garbage or is
// gone, and what the window's state makes of it all.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lifecycle/fldigi_client.h"
#include "lifecycle/main_window_state.h"
#include "logcore/xml_rpc.h"
#include "tests/eventually.h"
#include "tests/fake_fldigi.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using testing::Eventually;
using testing::FakeFldigi;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;

constexpr RigPollTiming kQuick{20ms, 50ms, 1000ms};

TEST(XmlRpcTest, CallsAndAnswers) {
  // The text carries all three characters XML needs escaped, and a ^r that must pass through
  // unchanged.
  const std::string request =
      XmlRpcRequest("127.0.0.1:7362", "text.add_tx", "CQ <&> TEST^r");
  // The body starts after the four characters of the blank line. Were that missing, npos + 4 would
  // wrap round to 3 and the header comparison below would fail, not crash.
  const std::size_t body = request.find("\r\n\r\n") + 4;
  // The length is worked out from the request itself, so the header must count the body as
  // escaped, where "&" has become the five characters "&amp;".
  EXPECT_EQ(request.substr(0, body),
            "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1:7362\r\n"
            "Content-Type: text/xml\r\nContent-Length: " +
                std::to_string(request.size() - body) +
                "\r\nConnection: close\r\n\r\n");
  EXPECT_NE(request.find("<methodName>text.add_tx</methodName><params><param>"
                         "<value><string>CQ &lt;&amp;&gt; TEST^r</string>"),
            std::string::npos);
  // A call without a parameter keeps an empty params element; it does not send one empty string.
  EXPECT_NE(XmlRpcRequest("h:1", "main.tx").find("<params></params>"),
            std::string::npos);

  EXPECT_TRUE(IsHttpOk("HTTP/1.1 200 OK"));
  EXPECT_TRUE(IsHttpOk("HTTP/1.0 200 OK"));
  EXPECT_FALSE(IsHttpOk("HTTP/1.1 500 Internal Server Error"));
  EXPECT_FALSE(IsHttpOk("xxx"));
  // The header's name is matched whatever its case, and the space after the colon may be absent.
  EXPECT_EQ(ContentLength("Content-Length: 120"), 120u);
  EXPECT_EQ(ContentLength("content-length:7"), 7u);
  EXPECT_FALSE(ContentLength("Content-Length: -1"));
  // Eleven digits, beyond what 32 bits hold: an absurd length is refused like a negative one, not
  // cut down to something plausible.
  EXPECT_FALSE(ContentLength("Content-Length: 99999999999"));
  EXPECT_FALSE(ContentLength("Content-Type: text/xml"));

  // Wraps a value as a successful answer does, so those cases differ in the value element alone.
  auto answer = [](const std::string& value) {
    return "<?xml version=\"1.0\"?><methodResponse><params><param><value>" +
           value + "</value></param></params></methodResponse>";
  };
  // An answer comes back as text whatever its type, and a value without a type element counts as a
  // string. An empty string is still an answer, unlike nullopt, which stands for a fault, a struct
  // or a body that is no answer at all. The fault holds a string of its own, "no", which must not
  // be taken for the value.
  const struct {
    std::string body;
    std::optional<std::string> value;
  } cases[] = {
      {answer("<string>YO9XYZ</string>"), "YO9XYZ"},
      {answer("YO9XYZ"), "YO9XYZ"},
      {answer("<string>A &amp; B</string>"), "A & B"},
      {answer("<string/>"), ""},
      {answer("<double>3580123.5</double>"), "3580123.5"},
      {answer("<i4>15</i4>"), "15"},
      {answer("<struct><member/></struct>"), std::nullopt},
      {"<methodResponse><fault><value><string>no</string></value></fault>"
       "</methodResponse>",
       std::nullopt},
      {"<html>garbage</html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlRpcAnswerValue(c.body), c.value) << c.body;
  }
}

// Covers the methods the client calls in these tests; one left out would answer a fault. The empty
// values for text.add_tx and main.tx are enough for the client to report the text as sent.
void AnswerAsFldigi(FakeFldigi& fldigi) {
  fldigi.Answer("main.get_frequency", "<double>3580123.5</double>");
  fldigi.Answer("modem.get_name", "<string>RTTY</string>");
  fldigi.Answer("log.get_call", "<string>yo9xyz</string>");
  fldigi.Answer("log.get_rst_in", "<string>599</string>");
  fldigi.Answer("log.get_exchange", "<string>BV</string>");
  fldigi.Answer("log.get_serial_number", "<string>015</string>");
  fldigi.Answer("text.add_tx", "");
  fldigi.Answer("main.tx", "");
}

TEST(FldigiClientTest, FollowsReadsTheLogFieldsAndSends) {
  FakeFldigi fldigi;
  AnswerAsFldigi(fldigi);
  // With true the client polls by itself: nothing below asks for a reading, yet one arrives.
  FldigiClient client(fldigi.address(), true, kQuick);
  ASSERT_TRUE(Eventually([&] {
    // The 3580123.5 Hz answered is rounded to whole hertz, the half going up: 3580124.
    return client.Latest().reading == FldigiReading{3580124, "RTTY"};
  }));
  client.AskLogFields();
  client.Send("CQ TEST YO8ABC");
  // The client works on its own thread, so the test waits for both revisions. Each goes from 0 to
  // 1 when its request is finished with.
  ASSERT_TRUE(Eventually([&] {
    const auto report = client.Latest();
    return report.log_revision == 1 && report.send_revision == 1;
  }));
  const auto report = client.Latest();
  // The fields come as fldigi gave them, the call still in lower case; capitals are the window
  // state's work.
  EXPECT_EQ(report.log_fields, (FldigiLogFields{"yo9xyz", "599", "BV", "015"}));
  EXPECT_TRUE(report.sent);
  // How many polls fall between the requests depends on timing, so they are left out; the rest
  // must match exactly and in order.
  std::vector<std::string> asked;
  for (const std::string& call : fldigi.calls()) {
    if (!call.starts_with("main.get_frequency") &&
        !call.starts_with("modem.get_name")) {
      asked.push_back(call);
    }
  }
  // The text goes in before main.tx starts transmitting, and the client adds ^r, fldigi's mark for
  // returning to receive once the text is out.
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "log.get_call", "log.get_rst_in", "log.get_exchange",
                       "log.get_serial_number", "text.add_tx(CQ TEST YO8ABC^r)",
                       "main.tx"}));
}

// Whatever fldigi does, the client's report is there at once and says no
// link once the deadline passed; nothing waits on fldigi but its thread.
TEST(FldigiClientTest, SilentGarbageOrClosedIsNoLink) {
  for (const auto behaviour :
       {FakeFldigi::Behaviour::kSilent, FakeFldigi::Behaviour::kGarbage,
        FakeFldigi::Behaviour::kNotHttp}) {
    FakeFldigi fldigi;
    AnswerAsFldigi(fldigi);
    fldigi.Set(behaviour);
    FldigiClient client(fldigi.address(), false, kQuick);
    client.AskLogFields();
    if (behaviour == FakeFldigi::Behaviour::kSilent) {
      // The call is with fldigi, which says nothing: the report is still
      // there to take, unanswered.
      ASSERT_TRUE(Eventually([&] { return !fldigi.calls().empty(); }));
      // Revision 0 tells a request still waiting from one that failed. This look has to come
      // before the client's deadline runs out.
      EXPECT_EQ(client.Latest().log_revision, 0u);
    }
    // In the silent case this is asked while the first call still hangs; it must wait its turn and
    // not be lost.
    client.Send("TU");
    // A failure counts as finished too: the revisions move on, and the missing fields and the
    // false `sent` say that it went wrong.
    ASSERT_TRUE(Eventually([&] {
      const auto report = client.Latest();
      return report.log_revision == 1 && report.send_revision == 1;
    })) << int(behaviour);
    EXPECT_FALSE(client.Latest().log_fields);
    EXPECT_FALSE(client.Latest().sent);
  }
  FakeFldigi closed;
  closed.Close();
  FldigiClient client(closed.address(), true, kQuick);
  client.AskLogFields();
  ASSERT_TRUE(Eventually([&] {
    const auto report = client.Latest();
    // A revision other than 0 shows that a poll was tried, so the missing reading below is its
    // result and not a look taken too early.
    return report.revision != 0 && report.log_revision == 1;
  }));
  EXPECT_FALSE(client.Latest().reading);
  EXPECT_FALSE(client.Latest().log_fields);
}

// `more` goes last because it may open sections of its own; placed earlier, it would take the
// mode, RST and code keys into its section. The file must be there before the program starts and
// reads it.
std::unique_ptr<MainWindowState> StartWithFldigi(TestFolder& folder,
                                                 const std::string& more) {
  WriteBytes(folder / "tavro.ini",
             std::string(testing::kStationSettings) +
                 "Modul=RY\r\nrstTrs=599\r\nCod_trs=007\r\n" + more);
  return StartProgram(folder);
}

TEST(FldigiStateTest, LogFieldsComeIntoTheEntryFields) {
  TestFolder folder;
  auto state = StartWithFldigi(folder, "[Fldigi]\r\nAdresa=127.0.0.1:7362\r\n");
  EXPECT_TRUE(state->programs().links().follows_fldigi());
  // The key just leaves a request to be collected. No client runs in these tests: they take the
  // requests and hand in the answers themselves.
  state->programs().FldigiLogFieldsKey();
  EXPECT_TRUE(state->programs().TakeFldigiRequests().log_fields);
  // Taking the requests empties them, so one key press asks fldigi once.
  EXPECT_FALSE(state->programs().TakeFldigiRequests().log_fields);
  // The values are in the order call, RST, exchange, serial. The exchange "bv" becomes the county
  // and the serial "015" the code, and the message puts the code before the county.
  state->programs().FldigiLogFieldsAnswered(
      FldigiLogFields{"yo9xyz", "579", "bv", "015"});
  EXPECT_EQ(state->form().contact().fields.call, "YO9XYZ");
  EXPECT_EQ(state->form().contact().fields.rst_received, "579");
  EXPECT_EQ(state->form().contact().fields.code_received, "015");
  EXPECT_EQ(state->form().contact().fields.county_received, "BV");
  EXPECT_EQ(state->form().prompt().message()->text,
            "Fldigi: YO9XYZ 579 015 BV");
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kCountyReceived);

  // Nothing in fldigi's Call field, or no callsign there: said, not taken.
  state->programs().FldigiLogFieldsAnswered(FldigiLogFields{"", "599", "", ""});
  EXPECT_EQ(state->form().prompt().message()->text,
            "Fldigi: indicativul lipseste");
  state->programs().FldigiLogFieldsAnswered(
      FldigiLogFields{"CQ CQ", "599", "", ""});
  EXPECT_EQ(state->form().prompt().message()->text,
            "Fldigi: \"CQ CQ\" nu este un indicativ");
  state->programs().FldigiLogFieldsAnswered(std::nullopt);
  EXPECT_EQ(state->form().prompt().message()->text, "Fldigi: fara legatura");
  // None of the three refused answers touched the call already entered.
  EXPECT_EQ(state->form().contact().fields.call, "YO9XYZ");
}

TEST(FldigiStateTest, KeysSendTextInTheDigitalModesAndCwInCw) {
  TestFolder folder;
  auto state = StartWithFldigi(
      folder, "[Fldigi]\r\nAdresa=127.0.0.1:7362\r\n[CW]\r\nF3=TU {CALL}\r\n");
  state->form().contact().fields.call = "YO9XYZ";
  // The settings file has no F2 text, so a built-in one is sent, filled in with the 599 and 007
  // written there.
  state->programs().CwMessageKey(2);
  state->programs().CwMessageKey(3);
  // The texts wait in the order of the keys, each ending in a space; the message shows the last
  // one without it.
  EXPECT_EQ(state->programs().TakeFldigiRequests().texts,
            (std::vector<std::string>{"599 007 NT ", "TU YO9XYZ "}));
  EXPECT_EQ(state->form().prompt().message()->text, "Fldigi: TU YO9XYZ");
  EXPECT_TRUE(state->programs().TakeKeyerCommands().empty());
  state->programs().FldigiSent(false);
  EXPECT_EQ(state->form().prompt().message()->text,
            "Fldigi: fara legatura, mesajul nu s-a trimis");

  // The same key now goes to the CW keyer, which has no link here, and leaves nothing for fldigi.
  state->form().contact().fields.mode = "CW";
  state->programs().CwMessageKey(3);
  EXPECT_TRUE(state->programs().TakeFldigiRequests().texts.empty());
  EXPECT_EQ(state->form().prompt().message()->text, "CW: fara legatura");

  TestFolder without;
  auto unset = StartWithFldigi(without, "");
  unset->programs().CwMessageKey(1);
  unset->programs().FldigiLogFieldsKey();
  EXPECT_EQ(unset->form().prompt().message()->text,
            "Fldigi: nu e setat (Adresa= in sectiunea [Fldigi] a setarilor)");
  EXPECT_TRUE(unset->programs().TakeFldigiRequests().texts.empty());
}

TEST(FldigiStateTest, FrequencyAndModemFollowTheLists) {
  TestFolder folder;
  auto state = StartWithFldigi(folder, "[Fldigi]\r\nAdresa=127.0.0.1:7362\r\n");
  // Starts from a mode neither reading gives, so that the change to DG is seen to come from
  // fldigi.
  state->form().contact().fields.mode = "CW";
  // 7040500 Hz is entered as the band, 7000, while the line shows 7040.5 kHz. BPSK31 becomes DG,
  // the list's digital mode, whereas RTTY below has its own, RY.
  state->rig().FldigiPolled(FldigiReading{7040500, "BPSK31"});
  EXPECT_EQ(state->form().contact().fields.frequency, "7000");
  EXPECT_EQ(state->form().contact().fields.mode, "DG");
  EXPECT_EQ(state->rig().line(), "Fldigi: 7040.5 kHz BPSK31");
  state->rig().FldigiPolled(FldigiReading{3580000, "RTTY"});
  EXPECT_EQ(state->form().contact().fields.mode, "RY");
  EXPECT_EQ(state->form().contact().fields.frequency, "3500");
  state->rig().FldigiPolled(std::nullopt);
  EXPECT_EQ(state->rig().line(), "Fldigi: fara legatura");

  // With a rig daemon, the rig is followed, not fldigi.
  TestFolder with_rig;
  auto rigged = StartWithFldigi(with_rig,
                                "[Rig]\r\nRigctld=127.0.0.1:4532\r\n[Fldigi]"
                                "\r\nAdresa=127.0.0.1:7362\r\n");
  EXPECT_FALSE(rigged->programs().links().follows_fldigi());
}

}  // namespace
}  // namespace tavro
