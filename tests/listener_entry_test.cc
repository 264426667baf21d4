// SPDX-License-Identifier: GPL-3.0-or-later
// A listener's receptions typed from the keyboard alone: the Enter chain
// ending in the correspondent's call, the first Enter's warning, the
// Transmis fields holding what each correspondent sent and the own code
// sent kept, untouched, for when the station transmits again; the
// callbook's county of the station heard, and the log check.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lifecycle/entry_captions.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/typed_score.h"
#include "logcore/log_line.h"
#include "tests/contest_fixtures.h"
#include "tests/state_fixture.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ShippedRulesFolder;
using testing::TestFolder;
using testing::WriteBytes;

constexpr UtcTime kContestDay{2027, 2, 15, 15, 0, 0};

// A listener's settings, or with `category` a transmitting station's,
// numbering its contacts from 005, with Cupa Moldovei chosen.
void Prepare(const TestFolder& folder,
             const std::string& category = "SINGLE-OP SWL") {
  fs::create_directories(folder / "regulamente");
  fs::copy_file(ShippedRulesFolder() + "cupa_moldovei.ini",
                folder / "regulamente/cupa_moldovei.ini");
  WriteBytes(
      folder / "tavro.ini",
      "[Setari]\r\nIndicativ=YO8-R-123\r\nJud=NT\r\nCategoria=" + category +
          "\r\nFrecventa=3500\r\nModul=CW\r\nTip_Control=1\r\n"
          "Cod_trs=005\r\nrstTrs=599\r\nrstRec=599\r\n"
          "[Regulament]\r\nFisier=cupa_moldovei.ini\r\n");
}

// Each field as the operator types it, then its Enter; what the key did
// to the focus comes back.
std::optional<Focus> Enter(MainWindowState& state, EntryField field) {
  const bool logs = field == EntryField::kCountyReceived ||
                    field == EntryField::kCorrespondent;
  EXPECT_EQ(logs ? state.LoggingKey(field, '\r')
                 : state.form().FilterKey(field, '\r'),
            KeyVerdict::kDiscard);
  return state.form().prompt().TakeFocusRequest();
}

std::string Reception(const std::string& time, const std::string& sent,
                      const std::string& call,
                      const std::string& correspondent) {
  QsoEntry entry;
  entry.frequency = "3500";
  entry.mode = "CW";
  entry.date_text = "2027-02-15";
  entry.hour = time.substr(0, 2);
  entry.minute = time.substr(2, 2);
  entry.station_callsign = correspondent;
  entry.rst_sent = sent.empty() ? "" : "599";
  entry.code_sent = sent.empty() ? "" : sent.substr(0, 3);
  entry.county_sent = sent.empty() ? "   " : sent.substr(3) + " ";
  entry.call = call;
  entry.rst_received = "599";
  entry.code_received = "007";
  entry.county_received = "BC ";
  return ComposeLogLine(entry);
}

TEST(ListenerEntryTest, ReceptionTypedByKeyboardEndsInTheCorrespondent) {
  TestFolder folder;
  Prepare(folder);
  auto state = testing::StartProgram(folder, kContestDay);
  state->form().DateChosen(2027, 2, 15);
  EntryFields& fields = state->form().contact().fields;
  // Nothing of the own exchange stands in the correspondent's fields.
  EXPECT_EQ(fields.rst_sent, "");
  EXPECT_EQ(fields.code_sent, "");
  EXPECT_EQ(fields.county_sent, "");
  EXPECT_EQ(CaptionsFor(state->book().contest().listener()).call, "Auzit:");

  fields.call = "8BBB";
  EXPECT_EQ(Enter(*state, EntryField::kCall), Focus::kMinute);
  EXPECT_EQ(fields.call, "YO8BBB");
  fields.minute = "1";
  EXPECT_EQ(Enter(*state, EntryField::kMinute), Focus::kCodeReceived);
  fields.code_received = "7";
  EXPECT_EQ(Enter(*state, EntryField::kCodeReceived), Focus::kCountyReceived);
  fields.county_received = "BC";
  // The correspondent is typed last: the County's Enter goes on to it.
  EXPECT_EQ(Enter(*state, EntryField::kCountyReceived), Focus::kCorrespondent);
  EXPECT_TRUE(state->book().log().rows().empty());
  EXPECT_FALSE(state->form().prompt().message());
  fields.correspondent = "2AAA";
  EXPECT_EQ(Enter(*state, EntryField::kCorrespondent), Focus::kCall);
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  EXPECT_EQ(state->book().log().rows()[0],
            Reception("1501", "", "YO8BBB", "YO2AAA"));

  // No serial moved on; what the correspondent sent is emptied for the
  // next one's.
  EXPECT_EQ(fields.code_sent, "");
  EXPECT_EQ(fields.correspondent, "");
  fields.call = "YO2AAA";
  fields.minute = "02";
  fields.rst_sent = "599";
  fields.code_sent = "012";
  fields.county_sent = "TM";
  fields.code_received = "007";
  fields.county_received = "BC";
  fields.correspondent = "YO8BBB";
  // Typed already, the correspondent lets the County's Enter log.
  EXPECT_EQ(Enter(*state, EntryField::kCountyReceived), Focus::kCall);
  ASSERT_EQ(state->book().log().rows().size(), 2u);
  EXPECT_EQ(state->book().log().rows()[1],
            Reception("1502", "012TM", "YO2AAA", "YO8BBB"));
  EXPECT_EQ(fields.rst_sent, "");
  EXPECT_EQ(fields.code_sent, "");
  EXPECT_EQ(fields.county_sent, "");
  EXPECT_EQ(TypedScoreLine(state->book().contest(), state->form().contact()),
            "Etapa 1: 2 receptii, 8 p x 2 = 16; total 16");

  // Without the correspondent the first Enter warns and stays there; the
  // second logs what could be copied.
  fields.call = "YO5CCC";
  fields.minute = "03";
  fields.code_received = "007";
  fields.county_received = "BC";
  EXPECT_EQ(Enter(*state, EntryField::kCountyReceived), Focus::kCorrespondent);
  EXPECT_EQ(Enter(*state, EntryField::kCorrespondent), Focus::kCorrespondent);
  ASSERT_TRUE(state->form().prompt().message());
  EXPECT_EQ(state->form().prompt().message()->text,
            "Lipseste Corespondent. Enter inca o data il logheaza asa.");
  EXPECT_EQ(state->book().log().rows().size(), 2u);
  EXPECT_EQ(Enter(*state, EntryField::kCorrespondent), Focus::kCall);
  ASSERT_EQ(state->book().log().rows().size(), 3u);
  EXPECT_EQ(state->book().log().rows()[2], Reception("1503", "", "YO5CCC", ""));
  EXPECT_EQ(ReadBytes(folder / "_Back_up.txt"),
            std::string(state->book().log().rows()[0]) + "\r\n" +
                std::string(state->book().log().rows()[1]) + "\r\n" +
                std::string(state->book().log().rows()[2]) + "\r\n");

  // The codes sent are the correspondents': no serial for the check to
  // find out of order.
  for (const LogFinding& finding : state->log_commands().CheckLog()) {
    EXPECT_EQ(finding.reason.find("Numar"), std::string::npos)
        << FindingText(finding);
  }

  // The own serial and RST the settings held are kept for the station.
  state->ShutDown();
  const std::string settings = ReadBytes(folder / "tavro.ini");
  EXPECT_NE(settings.find("\r\nCod_trs=005\r\n"), std::string::npos);
  EXPECT_NE(settings.find("\r\nrstTrs=599\r\n"), std::string::npos);
}

// A station that listens for a while, then transmits again, takes up its
// own RST, code and county sent where it left them; the mode chosen while
// listening gives the RST it transmits.
TEST(ListenerEntryTest, OwnExchangeComesBackWhenTheStationTransmits) {
  TestFolder folder;
  Prepare(folder, "SINGLE-OP");
  auto state = testing::StartProgram(folder, kContestDay);
  EntryFields& fields = state->form().contact().fields;
  EXPECT_EQ(CaptionsFor(state->book().contest().listener()).call, "Call:");
  EXPECT_EQ(fields.code_sent, "005");
  EXPECT_EQ(fields.county_sent, "NT");

  auto choose = [&](const char* category) {
    state->StationDialogShow();
    state->station().dialog().category = category;
    EXPECT_EQ(state->StationDialogOk(), std::nullopt);
  };
  choose("SINGLE-OP SWL");
  EXPECT_EQ(fields.code_sent, "");
  EXPECT_EQ(fields.county_sent, "");
  EXPECT_EQ(CaptionsFor(state->book().contest().listener()).sent_group,
            " Corespondent: ");
  // The control type does nothing to a listener's code sent.
  state->form().ControlTypeConfirmed();
  EXPECT_EQ(state->form().prompt().TakeFocusRequest(), Focus::kCall);
  EXPECT_EQ(fields.code_sent, "");
  fields.rst_sent = "579";
  fields.code_sent = "012";
  state->form().sent().CodeSentEdited();
  fields.mode = "PH";
  state->form().ModeEdited();
  EXPECT_EQ(fields.rst_sent, "579");
  EXPECT_EQ(fields.rst_received, "59");
  // The dialog again, still listening: the correspondent's code typed
  // stays.
  choose("SINGLE-OP SWL");
  EXPECT_EQ(fields.code_sent, "012");

  choose("SINGLE-OP");
  EXPECT_EQ(fields.code_sent, "005");
  EXPECT_EQ(fields.rst_sent, "59");
  EXPECT_EQ(fields.county_sent, "NT");
  EXPECT_EQ(CaptionsFor(state->book().contest().listener()).sent_group,
            " Transmis: ");
  testing::TypeWholeContact(*state, "YO9AAA");
  fields.hour = "15";
  testing::LogAsItIs(*state);
  ASSERT_EQ(state->book().log().rows().size(), 1u);
  EXPECT_EQ(std::string(state->book().log().rows()[0]).substr(24, 25),
            "YO8-R-123     59  005 NT ");
  EXPECT_EQ(fields.code_sent, "006");
}

// The callbook fills the county of the station heard, though a listener
// sends none of its own; "Auto - Jud" still decides.
TEST(ListenerEntryTest, CallbookFillsTheHeardStationsCounty) {
  for (const bool auto_county : {true, false}) {
    SCOPED_TRACE(auto_county);
    TestFolder folder;
    Prepare(folder);
    WriteBytes(folder / "_Index.txt", "YO8BBB    IS Maria\r\n");
    auto state = testing::StartProgram(folder, kContestDay);
    state->form().contact().fields.auto_county = auto_county;
    state->form().contact().fields.county_received = "XX";
    state->form().contact().fields.call = "YO8BBB";
    state->form().call_check().CallEdited();
    EXPECT_EQ(state->form().contact().fields.county_received,
              auto_county ? "IS" : "XX");
    EXPECT_EQ(state->form().call_check().callbook().information(), "Maria");
  }
}

// F12 empties the correspondent with the call, and F12 again brings both
// back.
TEST(ListenerEntryTest, AbandonedReceptionComesBackWithItsCorrespondent) {
  TestFolder folder;
  Prepare(folder);
  auto state = testing::StartProgram(folder, kContestDay);
  EntryFields& fields = state->form().contact().fields;
  fields.call = "YO8BBB";
  fields.correspondent = "YO2AAA";
  state->form().AbandonContact();
  EXPECT_EQ(fields.call, "");
  EXPECT_EQ(fields.correspondent, "");
  state->form().AbandonContact();
  EXPECT_EQ(fields.call, "YO8BBB");
  EXPECT_EQ(fields.correspondent, "YO2AAA");
}

}  // namespace
}  // namespace tavro
