// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace tavro {
namespace {

// Section and key names match whatever their case, and the first of two equal names wins: "Key"
// gives "first", and the second [Setari] block is not merged into [SETARI]. The "Key=foreign" in
// [other] checks that a lookup stays inside its own section.
TEST(IniFileTest, ReadRulesForNamesBlanksAndQuotes) {
  const IniFile ini = IniFile::Parse(
      "; comment\r\n"
      "[other]\r\nKey=foreign\r\n"
      "[SETARI]\r\n"
      "cod_TRS=012\r\n"
      "  Spaced  =   two words   \r\n"
      "Quoted=\"  kept inside  \"\r\n"
      "Single='x'\r\n"
      "Half=\"open\r\n"
      "Empty=\r\n"
      "Key=first\r\n"
      "key=second\r\n"
      "[Setari]\r\nLater=ignored\r\n");
  EXPECT_EQ(ini.ReadText("Setari", "Cod_Trs"), "012");
  EXPECT_EQ(ini.ReadText("setari", "spaced"), "two words");
  EXPECT_EQ(ini.ReadText("Setari", "Quoted"), "  kept inside  ");
  EXPECT_EQ(ini.ReadText("Setari", "Single"), "x");
  // Quotes come off only as a matching pair, so a lone opening quote stays part of the value.
  EXPECT_EQ(ini.ReadText("Setari", "Half"), "\"open");
  EXPECT_EQ(ini.ReadText("Setari", "Empty"), "");
  EXPECT_EQ(ini.ReadText("Setari", "Key"), "first");
  EXPECT_EQ(ini.ReadText("Setari", "Later"), std::nullopt);
  EXPECT_EQ(ini.ReadText("Setari", "Missing", "dflt"), "dflt");
}

TEST(IniFileTest, IntegersAndBooleansFallBackWhenNotANumber) {
  const IniFile ini = IniFile::Parse(
      "[S]\nneg=-1\nfive=5\nzero=0\nword=yes\nlead=12abc\nhuge=99999999999\n"
      "max=2147483647\nmin=-2147483648\nover=2147483648\nsign=-\n");
  // 77 is the fallback passed to every read, so a row expecting 77 means that the text was
  // refused, or that the key is absent.
  const struct {
    const char* key;
    int value;
  } cases[] = {
      {"neg", -1},  {"five", 5},  {"zero", 0},         {"word", 77},
      {"lead", 77}, {"huge", 77}, {"max", 2147483647}, {"min", -2147483647 - 1},
      {"over", 77}, {"sign", 77}, {"absent", 77}};
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger("S", c.key, 77), c.value) << c.key;
  }
  EXPECT_TRUE(ini.ReadBoolean("S", "five", false));
  EXPECT_FALSE(ini.ReadBoolean("S", "zero", true));
  // "yes" is not a number, so the answer is whichever default the caller passed.
  EXPECT_TRUE(ini.ReadBoolean("S", "word", true));
  EXPECT_FALSE(ini.ReadBoolean("S", "word", false));
}

TEST(IniFileTest, WritingKeepsForeignLinesAndAddsMissingKeysAtSectionEnd) {
  IniFile ini = IniFile::Parse(
      "; keep me\n[Other]\nA=1\n\n[setari]\nCod_Trs=012\nForeign=x\n\n"
      "[Tail]\nB=2");
  // The key is found despite the different case, and the file's own spellings, "Cod_Trs" and
  // "[setari]", survive; only the value changes.
  ini.WriteText("Setari", "Cod_trs", "013");
  ini.WriteText("Setari", "New", "v");
  ini.WriteText("Fresh", "K", "");
  // "New" lands before the blank line that closes its section. LF input comes out as CRLF, and the
  // unfinished last line "B=2" gets an ending before [Fresh] is appended.
  EXPECT_EQ(ini.Serialize(),
            "; keep me\r\n[Other]\r\nA=1\r\n\r\n[setari]\r\nCod_Trs=013\r\n"
            "Foreign=x\r\nNew=v\r\n\r\n[Tail]\r\nB=2\r\n[Fresh]\r\nK=\r\n");
}

TEST(IniFileTest, GarbageReadsAsNoKeysWithoutCrashing) {
  std::string garbage;
  // 37 and 256 share no factor, so the 4096 steps run through every byte value 16 times, line ends
  // and brackets included.
  for (int i = 0; i < 4096; ++i) garbage.push_back(char(i * 37 % 256));
  garbage += std::string(3 << 20, 'x');  // a line of megabytes
  // The s suffix keeps the NUL inside the string; a plain literal would end at "K=".
  garbage += "\n[Setari]\nK=\0v\n"s;
  const IniFile ini = IniFile::Parse(garbage);
  EXPECT_EQ(ini.ReadText("Setari", "K"), std::string("\0v", 2));
  EXPECT_EQ(ini.ReadInteger("Setari", "Nope", 3), 3);
}

}  // namespace
}  // namespace tavro
