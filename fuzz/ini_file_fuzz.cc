// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader. Any bytes parse and every read answers; integers
// read as the decimal rules say, the default beyond 32 bits; the text
// written back reads the same; a value written reads back, and writing
// it changes no other key.

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/ini_file.h"

namespace {

using tavro::IniFile;
using tavro::fuzz::SameName;

struct Probe {
  std::string section;
  std::string key;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The integer a text reads as: an optional sign and decimal digits and
// nothing else; nothing for any other text or beyond 32 bits.
std::optional<int> ExpectedInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    ++digits;
  }
  if (digits == 0 || digits != text.size()) return std::nullopt;
  std::string_view number = text.substr(0, digits);
  while (number.size() > 1 && number[0] == '0') number.remove_prefix(1);
  if (number.size() > 10) return std::nullopt;
  long long value = std::stoll(std::string(number));
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return int(value);
}

void CheckReads(const IniFile& ini, const Probe& probe) {
  const auto text = ini.ReadText(probe.section, probe.key);
  FUZZ_REQUIRE(ini.ReadText(probe.section, probe.key, "fallback") ==
               text.value_or("fallback"));
  const auto expected = text ? ExpectedInteger(*text) : std::optional<int>();
  FUZZ_REQUIRE(ini.ReadInteger(probe.section, probe.key, 77) ==
               expected.value_or(77));
  FUZZ_REQUIRE(ini.ReadInteger(probe.section, probe.key, -77) ==
               expected.value_or(-77));
}

// A name the file can hold as it is: no line end, no blanks around it, and
// nothing that would make a key line read as a section or a comment.
bool IsPlainSection(std::string_view name) {
  return !name.empty() && !HasLineEnd(name) &&
         name.find(']') == std::string_view::npos && !IsBlank(name.front()) &&
         !IsBlank(name.back());
}
bool IsPlainKey(std::string_view name) {
  return !name.empty() && !HasLineEnd(name) &&
         name.find('=') == std::string_view::npos && !IsBlank(name.front()) &&
         !IsBlank(name.back()) && name.front() != ';' && name.front() != '[';
}
// A value that reads back as written: no line end, no blanks around it,
// not enclosed in quotation marks.
bool IsPlainValue(std::string_view value) {
  if (HasLineEnd(value)) return false;
  if (value.empty()) return true;
  if (IsBlank(value.front()) || IsBlank(value.back())) return false;
  return !(value.size() >= 2 &&
           (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Probe written{input.ConsumeRandomLengthString(24),
                      input.ConsumeRandomLengthString(24)};
  const std::string value = input.ConsumeRandomLengthString(256);
  IniFile ini = IniFile::Parse(input.ConsumeRemainingBytesAsString());

  std::vector<Probe> probes{written};
  for (const char* key :
       {"Indicativ", "Nume", "Jud", "Concurs", "Categoria", "Club", "Soapbox1",
        "Soapbox2", "Frecventa", "Tip_Control", "Modul", "Cod_Trs", "rstTrs",
        "rstRec", "AutoJud"}) {
    probes.push_back({"Setari", key});
  }
  for (const auto& probe : probes) CheckReads(ini, probe);

  // The text written back reads the same.
  const std::string text = ini.Serialize();
  const IniFile again = IniFile::Parse(text);
  FUZZ_REQUIRE(again.Serialize() == text);
  for (const auto& probe : probes) {
    FUZZ_REQUIRE(again.ReadText(probe.section, probe.key) ==
                 ini.ReadText(probe.section, probe.key));
  }

  if (!IsPlainSection(written.section) || !IsPlainKey(written.key) ||
      !IsPlainValue(value)) {
    return 0;
  }
  std::vector<std::optional<std::string>> before;
  for (const auto& probe : probes) {
    before.push_back(ini.ReadText(probe.section, probe.key));
  }
  ini.WriteText(written.section, written.key, value);
  const IniFile saved = IniFile::Parse(ini.Serialize());
  FUZZ_REQUIRE(saved.ReadText(written.section, written.key) == value);
  for (size_t i = 0; i < probes.size(); ++i) {
    const Probe& probe = probes[i];
    if (SameName(probe.section, written.section) &&
        SameName(probe.key, written.key)) {
      continue;
    }
    FUZZ_REQUIRE(saved.ReadText(probe.section, probe.key) == before[i]);
  }
  return 0;
}
