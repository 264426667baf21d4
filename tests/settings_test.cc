// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_error.h"
#include "tests/test_folder.h"

namespace tavro {
namespace {

using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// Checks how settings pass between tavro.ini and the Settings structure in both directions.
// ReadSettings starts from defaults and takes over what the file holds; WriteSettings merges into
// the file already there, replacing values in place, adding missing keys and leaving other
// sections and comments alone. The rig address and the duplicate sound are read but not written,
// while the operators and the window place are written once known. Tests of writing therefore
// compare the file's exact bytes.
TEST(SettingsTest, NoFileGivesTheDefaults) {
  TestFolder folder;
  const Settings settings = ReadSettings(folder / "tavro.ini");
  EXPECT_EQ(settings.station.callsign, "");
  EXPECT_EQ(settings.station.soapbox2, "");
  EXPECT_EQ(settings.county_sent, "");
  EXPECT_EQ(settings.frequency, "");
  EXPECT_EQ(settings.control_type, kControlFix);
  EXPECT_EQ(settings.mode, "PH");
  EXPECT_EQ(settings.code_sent, "001");
  EXPECT_EQ(settings.rst_sent, "59");
  EXPECT_EQ(settings.rst_received, "59");
  EXPECT_TRUE(settings.auto_county);
}

TEST(SettingsTest, FileMadeFromNothingListsTheKeysInWriteOrder) {
  TestFolder folder;
  Settings settings;
  settings.station = {"YO8ABC", "Ion",  "NT", "Club",
                      "SOAB",   "Cupa", "s1", "s2"};
  settings.county_sent = "XX";  // never written
  settings.frequency = "3500";
  settings.control_type = kControlNone;
  settings.code_sent = "013";
  settings.auto_county = false;
  WriteSettings(folder / "tavro.ini", settings);
  // The fifteen keys come in a fixed order, Soapbox2 ahead of Soapbox1, and kControlNone is stored
  // as -1. PH and the 59 reports are the untouched defaults.
  EXPECT_EQ(
      ReadBytes(folder / "tavro.ini"),
      "[Setari]\r\nIndicativ=YO8ABC\r\nNume=Ion\r\nJud=NT\r\nClub=Club\r\n"
      "Categoria=SOAB\r\nConcurs=Cupa\r\nFrecventa=3500\r\nCod_trs=013\r\n"
      "Soapbox2=s2\r\nSoapbox1=s1\r\nModul=PH\r\nrstTrs=59\r\n"
      "rstRec=59\r\nTip_Control=-1\r\nAutoJud=0\r\n");
  const Settings back = ReadSettings(folder / "tavro.ini");
  EXPECT_EQ(back.code_sent, "013");
  // Jud is written from station.county and fills both fields when read, so NT comes back in place
  // of XX.
  EXPECT_EQ(back.county_sent, "NT");
  EXPECT_EQ(back.control_type, kControlNone);
  EXPECT_FALSE(back.auto_county);
}

TEST(SettingsTest, ValuesReadByTheFileRules) {
  // Names match in either case. Bad numbers fall back differently: Tip_Control=7 gives
  // kControlNone but the unreadable abc gives kControlFix, and AutoJud is off for 0, while 5 and
  // the unreadable yes leave it on.
  const struct {
    const char* file;
    void (*check)(const Settings&);
  } cases[] = {
      {"[setari]\nCOD_TRS=012\n",
       [](const Settings& s) { EXPECT_EQ(s.code_sent, "012"); }},
      {"[Setari]\nModul=\nCod_trs=\n",
       [](const Settings& s) {
         // A key present without a value reads as empty text; the PH and 001 defaults stand in
         // only for a missing key.
         EXPECT_EQ(s.mode, "");
         EXPECT_EQ(s.code_sent, "");
       }},
      {"[Setari]\nTip_Control=-1\n",
       [](const Settings& s) { EXPECT_EQ(s.control_type, kControlNone); }},
      {"[Setari]\nTip_Control=7\n",
       [](const Settings& s) { EXPECT_EQ(s.control_type, kControlNone); }},
      {"[Setari]\nTip_Control=abc\n",
       [](const Settings& s) { EXPECT_EQ(s.control_type, kControlFix); }},
      {"[Setari]\nAutoJud=0\n",
       [](const Settings& s) { EXPECT_FALSE(s.auto_county); }},
      {"[Setari]\nAutoJud=5\n",
       [](const Settings& s) { EXPECT_TRUE(s.auto_county); }},
      {"[Setari]\nAutoJud=yes\n",
       [](const Settings& s) { EXPECT_TRUE(s.auto_county); }},
      {"[Setari]\nJud=CJ\n",
       [](const Settings& s) {
         EXPECT_EQ(s.county_sent, "CJ");
         EXPECT_EQ(s.station.county, "CJ");
       }},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", c.file);
    SCOPED_TRACE(c.file);
    c.check(ReadSettings(folder / "tavro.ini"));
  }
}

TEST(SettingsTest, WriteIntoExistingFileKeepsForeignKeysAndSections) {
  TestFolder folder;
  WriteBytes(folder / "tavro.ini",
             "[Fereastra]\r\nX=10\r\n[SETARI]\r\nCod_Trs=012\r\nAlta=da\r\n"
             "; nota\r\n");
  Settings settings;
  settings.code_sent = "020";
  WriteSettings(folder / "tavro.ini", settings);
  const std::string bytes = ReadBytes(folder / "tavro.ini");
  // Cod_Trs takes its new value in place, while a key the section lacks goes in after the
  // section's last line, here a comment. Other missing keys follow Indicativ, so only this start
  // is compared.
  const std::string kept =
      "[Fereastra]\r\nX=10\r\n[SETARI]\r\nCod_Trs=020\r\nAlta=da\r\n"
      "; nota\r\nIndicativ=\r\n";
  EXPECT_EQ(bytes.substr(0, kept.size()), kept);
  // The key was found despite its different case, so no second one is added beside it.
  EXPECT_EQ(bytes.find("Cod_trs"), std::string::npos);
  EXPECT_EQ(ReadSettings(folder / "tavro.ini").code_sent, "020");
}

TEST(SettingsTest, RigSectionIsReadAndKeptAsItIs) {
  // All fifteen keys are present with values that read and write back alike, so a write has
  // nothing to add or alter and the file can be compared byte for byte.
  const std::string setari =
      "[Setari]\r\nIndicativ=YO8ABC\r\nNume=Ion\r\nJud=NT\r\nClub=\r\n"
      "Categoria=\r\nConcurs=\r\nFrecventa=3500\r\nCod_trs=013\r\n"
      "Soapbox2=\r\nSoapbox1=\r\nModul=CW\r\nrstTrs=599\r\n"
      "rstRec=599\r\nTip_Control=1\r\nAutoJud=0\r\n";
  // Reading strips the spaces and quotes around the address, while writing leaves the line as
  // typed.
  const std::string rig =
      "[rig]\r\nRigctld = \"192.168.1.5:4532\"\r\nAlt=da\r\n; nota\r\n";
  const struct {
    const char* name;
    std::string file;
    const char* address;
  } cases[] = {
      {"rig after", setari + rig, "192.168.1.5:4532"},
      {"rig before", rig + setari, "192.168.1.5:4532"},
      {"no key", setari + "[Rig]\r\nAlt=da\r\n", ""},
      {"empty value", setari + "[Rig]\r\nRigctld=\r\n", ""},
      {"no section", setari, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", c.file);
    const Settings settings = ReadSettings(folder / "tavro.ini");
    EXPECT_EQ(settings.rig_address, c.address);
    WriteSettings(folder / "tavro.ini", settings);
    EXPECT_EQ(ReadBytes(folder / "tavro.ini"), c.file);
  }
  // Never written from here.
  TestFolder folder;
  Settings settings;
  settings.rig_address = "127.0.0.1:4532";
  WriteSettings(folder / "tavro.ini", settings);
  EXPECT_EQ(ReadBytes(folder / "tavro.ini").find("Rig"), std::string::npos);
}

// A team's calls are kept once named, emptied too, and a station that never
// named one keeps the file's bytes.
TEST(SettingsTest, OperatorsAreWrittenOnceNamed) {
  TestFolder folder;
  const std::string path = folder / "tavro.ini";
  Settings settings;
  WriteSettings(path, settings);
  // The base for the later comparisons: with Setari the only section, a new key lands at the
  // file's end.
  const std::string without = ReadBytes(path);
  EXPECT_EQ(without.find("Operatori"), std::string::npos);

  settings.station.operators = "YO8ABC YO8XYZ";
  WriteSettings(path, settings);
  EXPECT_EQ(ReadBytes(path), without + "Operatori=YO8ABC YO8XYZ\r\n");
  EXPECT_EQ(ReadSettings(path).station.operators, "YO8ABC YO8XYZ");

  // The operators are as empty as at the first write, but the key is now in the file and must be
  // rewritten, or the old calls would be read back.
  settings.station.operators.clear();
  WriteSettings(path, settings);
  EXPECT_EQ(ReadBytes(path), without + "Operatori=\r\n");
  EXPECT_EQ(ReadSettings(path).station.operators, "");
}

TEST(SettingsTest, UnreadableOrUnwritableFile) {
  TestFolder folder;
  // A folder in the file's place makes both directions fail, whereas a missing file just gives the
  // defaults.
  std::filesystem::create_directory(folder / "tavro.ini");
  EXPECT_THROW(ReadSettings(folder / "tavro.ini"), FileError);
  EXPECT_THROW(WriteSettings(folder / "tavro.ini", Settings{}), FileError);
  WriteBytes(folder / "file", "x");
  EXPECT_THROW(WriteSettings(folder / "file/tavro.ini", Settings{}), FileError);
}

TEST(SettingsTest, WindowPlaceIsASectionWrittenOnlyOnceKnown) {
  TestFolder folder;
  const std::string path = folder / "tavro.ini";
  const std::string without = "[Setari]\r\nIndicativ=YO8ABC\r\n";
  WriteBytes(path, without);
  Settings settings = ReadSettings(path);
  EXPECT_EQ(settings.window_position, std::nullopt);
  WriteSettings(path, settings);
  // Taken after the first write, which has filled in the missing Setari keys, so the next
  // comparison shows the new section alone.
  const std::string written = ReadBytes(path);
  EXPECT_EQ(written.find("Fereastra"), std::string::npos) << written;

  // A negative coordinate is a valid place, so an unknown one is std::nullopt and not a special
  // number.
  settings.window_position = WindowPosition{-20, 130};
  WriteSettings(path, settings);
  EXPECT_EQ(ReadBytes(path), written + "[Fereastra]\r\nX=-20\r\nY=130\r\n");
  EXPECT_EQ(ReadSettings(path).window_position, (WindowPosition{-20, 130}));

  // A damaged or half place is no place.
  for (const char* section :
       {"[Fereastra]\r\nX=10\r\n", "[Fereastra]\r\nX=a\r\nY=1\r\n",
        "[Fereastra]\r\nX=99999999999\r\nY=1\r\n"}) {
    // Both numbers must read: X alone, X=a and a value beyond 32 bits each drop the whole pair.
    WriteBytes(path, without + section);
    EXPECT_EQ(ReadSettings(path).window_position, std::nullopt) << section;
  }
}

TEST(SettingsTest, DuplicateSoundIsTheOperatorsToSwitchOn) {
  const std::string setari =
      "[Setari]\r\nIndicativ=YO8ABC\r\nNume=Ion\r\nJud=NT\r\nClub=\r\n"
      "Categoria=\r\nConcurs=\r\nFrecventa=3500\r\nCod_trs=013\r\n"
      "Soapbox2=\r\nSoapbox1=\r\nModul=CW\r\nrstTrs=599\r\n"
      "rstRec=599\r\nTip_Control=1\r\nAutoJud=0\r\n";
  const struct {
    const char* name;
    std::string file;
    // Only 1 is shown to switch the sound on; 0, text that is no number and a missing section
    // leave it off.
    bool beep;
  } cases[] = {
      {"on", setari + "[Acces]\r\nSunetDublura=1\r\n", true},
      {"on, section first", "[acces]\r\nSunetDublura = 1\r\n" + setari, true},
      {"off", setari + "[Acces]\r\nSunetDublura=0\r\n", false},
      {"not a number", setari + "[Acces]\r\nSunetDublura=da\r\n", false},
      {"no section", setari, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteBytes(folder / "tavro.ini", c.file);
    const Settings settings = ReadSettings(folder / "tavro.ini");
    EXPECT_EQ(settings.duplicate_beep, c.beep);
    WriteSettings(folder / "tavro.ini", settings);
    EXPECT_EQ(ReadBytes(folder / "tavro.ini"), c.file);
  }
  // Never written from here.
  TestFolder folder;
  Settings settings;
  // Even a sound switched on in memory adds no section to a new file.
  settings.duplicate_beep = true;
  WriteSettings(folder / "tavro.ini", settings);
  EXPECT_EQ(ReadBytes(folder / "tavro.ini").find("Acces"), std::string::npos);
}

}  // namespace
}  // namespace tavro
