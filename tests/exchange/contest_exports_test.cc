// SPDX-License-Identifier: GPL-3.0-or-later
// The exports of a log kept under a contest definition, through the
// program: the Cabrillo 3.0 file as the national robot reads it, the
// category the station dialog refuses for it, and the contest's ADIF file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/adif.h"
#include "lifecycle/main_window_state.h"
#include "logcore/cabrillo_category.h"
#include "tests/contest_fixtures.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/state_fixture.h"

namespace tavro {
namespace {

using testing::Golden;
using testing::Joined;
using testing::kGoodLines;
using testing::ReadBytes;
using testing::StartProgram;
using testing::TestFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Beside the program: the smallest Cabrillo 3.0 definition with fixed
// header lines, the same as Cabrillo 2.0, and one that cannot be read.
class ContestExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "regulamente");
    std::vector<std::string> lines = kGoodLines;
    for (const char* line : {"[AntetCabrillo]", "CATEGORY-OPERATOR=SINGLE-OP",
                             "CATEGORY-MODE=MIXED", "CATEGORY-BAND=80M"}) {
      lines.push_back(line);
    }
    WriteBytes(folder_ / "regulamente/proba.ini", Joined(lines));
    for (std::string& line : lines) {
      if (line == "Versiune=3.0") line = "Versiune=2.0";
    }
    WriteBytes(folder_ / "regulamente/proba20.ini", Joined(lines));
    WriteBytes(folder_ / "regulamente/rupt.ini", "[Concurs]\r\n");
    WriteBytes(folder_ / "tavro.ini", testing::kStationSettings);
    state_ = StartProgram(folder_);
  }

  // The dialog shown, the category typed, the definition chosen, "SALVARE".
  std::optional<std::string> Save(const std::string& category,
                                  const std::string& definition) {
    state_->StationDialogShow();
    state_->station().dialog().category = category;
    state_->station().dialog_definition() = definition;
    return state_->StationDialogOk();
  }

  void Log(const std::string& time, const std::string& mode,
           const std::string& call, const std::string& county) {
    EntryFields& fields = state_->form().contact().fields;
    fields.frequency = "3500";
    fields.mode = mode;
    fields.hour = time.substr(0, 2);
    fields.minute = time.substr(2, 2);
    fields.call = call;
    fields.code_received = "001";
    fields.county_received = county;
    state_->form().call_check().CheckCallAgain();
    state_->form().call_check().CallKeyReleased();
    testing::LogAsItIs(*state_);
  }

  TestFolder folder_;
  std::unique_ptr<MainWindowState> state_;
};

TEST_F(ContestExportsTest, CategoryRefusedOnlyForACabrillo3Definition) {
  const struct {
    const char* name;
    const char* in_force;  // chosen before, with an accepted category
    const char* category;
    const char* chosen;
    bool refused;
  } cases[] = {
      {"the robot's words", "", "junior-op CW", "proba.ini", false},
      {"an empty category", "", " ", "proba.ini", false},
      {"a word the robot does not take", "", "SO-CW", "proba.ini", true},
      {"a tag given twice", "", "SINGLE-OP LOW HIGH", "proba.ini", true},
      {"a general Cabrillo word", "", "SINGLE-OP RTTY", "proba.ini", true},
      {"kept while the definition stays", "proba.ini", "Seniori", "proba.ini",
       true},
      {"Cabrillo 2.0 carries any text", "", "SO-CW", "proba20.ini", false},
      {"no definition", "", "SO-CW", "", false},
      {"leaving the 3.0 definition", "proba.ini", "SO-CW", "", false},
      {"an unreadable definition leaves the 3.0 one in force", "proba.ini",
       "SO-CW", "rupt.ini", true},
      {"an unreadable definition with none in force", "", "SO-CW", "rupt.ini",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Save("SINGLE-OP", c.in_force), std::nullopt);
    ASSERT_EQ(state_->book().contest().file_name(), c.in_force);
    const auto refusal = Save(c.category, c.chosen);
    if (c.refused) {
      ASSERT_TRUE(refusal);
      EXPECT_EQ(*refusal, CabrilloCategoryRefusal(c.category));
      // Nothing is applied; the dialog keeps what was typed.
      EXPECT_EQ(state_->station().data().category, "SINGLE-OP");
      EXPECT_EQ(state_->book().contest().file_name(), c.in_force);
      EXPECT_EQ(state_->station().dialog().category, c.category);
    } else {
      EXPECT_EQ(refusal, std::nullopt);
      EXPECT_EQ(state_->station().data().category, c.category);
    }
  }
}

// The station's category, operators and club win over the definition's
// fixed lines, which fill in the rest; each contact carries its mode's
// token, RY for RTTY.
TEST_F(ContestExportsTest, CabrilloThreeAsTheRobotReadsIt) {
  state_->StationDialogShow();
  StationData& station = state_->station().dialog();
  station.name = "Ion Popescu";
  station.club = "YO8KGA";
  station.category = "multi-op cw low";
  station.operators = "YO8ABC YO8XYZ";
  station.soapbox1 = "73";
  state_->station().dialog_definition() = "proba.ini";
  ASSERT_EQ(state_->StationDialogOk(), std::nullopt);
  Log("1505", "CW", "YO5AAA", "AB");
  Log("1510", "RY", "YO8BBB", "BC");
  Log("1605", "PH", "YO9CCC", "DB");
  const std::string path = folder_ / "YO8ABC.log";
  testing::SaveCabrillo(*state_, [&] { return std::optional(path); });
  std::string bytes = ReadBytes(path);
  // The program's own version stands after its name.
  const std::string created = "CREATED-BY: tavro ";
  const std::size_t version = bytes.find(created);
  ASSERT_NE(version, std::string::npos) << bytes;
  bytes.erase(version + created.size(),
              bytes.find("\r\n", version) - version - created.size());
  EXPECT_EQ(bytes, Golden("cabrillo_30_contest.log"));
}

// A settings file of an earlier run may name the definition and hold a
// category it refuses; the export then says so and writes nothing.
TEST_F(ContestExportsTest, RefusedCategoryWritesNoCabrilloFile) {
  state_->ShutDown();
  state_.reset();
  WriteBytes(folder_ / "tavro.ini",
             std::string(testing::kStationSettings) +
                 "Categoria=SO-CW\r\n[Regulament]\r\nFisier=proba.ini\r\n");
  state_ = StartProgram(folder_);
  ASSERT_EQ(state_->book().contest().file_name(), "proba.ini");
  ASSERT_EQ(state_->station().data().category, "SO-CW");
  const std::string path = folder_ / "YO8ABC.log";
  EXPECT_THROW(
      testing::SaveCabrillo(*state_, [&] { return std::optional(path); }),
      std::invalid_argument);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ContestExportsTest, AdifWithADefinitionSaysWhatWasExchanged) {
  Log("1505", "CW", "YO5AAA", "AB");
  const std::string path = folder_ / "YO8ABC_.adi";
  state_->log_commands().SaveAdif();
  const std::string plain = FormatAdif(state_->book().log().rows());
  EXPECT_EQ(ReadBytes(path), plain);

  ASSERT_EQ(Save("", "proba.ini"), std::nullopt);
  Log("1510", "DG", "YO3BBB", "bu");
  state_->log_commands().SaveAdif();
  const std::string bytes = ReadBytes(path);
  const std::string records =
      "<EOH>\r\n"
      "<QSO_DATE:8>20240309 <TIME_ON:4>1505 <CALL:6>YO5AAA <BAND:3>80M "
      "<MODE:2>CW <RST_SENT:2>59 <RST_RCVD:2>59 <STX_STRING:6>001 NT "
      "<SRX_STRING:6>001 AB <STATE:2>AB <CONTEST_ID:5>PROBA "
      "<STATION_CALLSIGN:6>YO8ABC <EOR>\r\n"
      "<QSO_DATE:8>20240309 <TIME_ON:4>1510 <CALL:6>YO3BBB <BAND:3>80M "
      "<MODE:3>PSK <SUBMODE:5>PSK63 <RST_SENT:2>59 <RST_RCVD:2>59 "
      "<STX_STRING:6>001 NT <SRX_STRING:6>001 bu <STATE:2>BU "
      "<CONTEST_ID:5>PROBA <STATION_CALLSIGN:6>YO8ABC <EOR>\r\n";
  EXPECT_TRUE(
      bytes.starts_with("Log de concurs scris de tavro\r\n"
                        "<ADIF_VER:5>3.1.4 <PROGRAMID:5>tavro "
                        "<PROGRAMVERSION:"))
      << bytes;
  EXPECT_TRUE(
      bytes.ends_with("<CREATED_TIMESTAMP:15>20240309 140500 " + records))
      << bytes;

  // Back without a definition, the file is the plain one again.
  ASSERT_EQ(Save("", ""), std::nullopt);
  state_->log_commands().SaveAdif();
  EXPECT_EQ(ReadBytes(path), FormatAdif(state_->book().log().rows()));
  EXPECT_EQ(ReadBytes(path).substr(0, plain.size()), plain);
}

}  // namespace
}  // namespace tavro
