// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file read at start-up and written at shutdown, over a file
// of any bytes and with any of the fifteen settings changed in between, as
// the operator may. The write keeps every line it does not own byte for
// byte and in its place (other sections, other keys, comments, repeated
// keys, odd lines); only line ends become CR LF. A line it owns keeps its
// key as spelt and gets the new value; a missing key or section is added.
// Read again, the file gives what was written; writing the same settings
// again changes no byte.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "lifecycle/settings.h"
#include "platform/text_file.h"

namespace {

using tavro::Settings;
using tavro::fuzz::HasLineEnd;
using tavro::fuzz::SameName;

struct Written {
  std::string_view key;  // as the writer spells it
  std::string value;
  bool used = false;  // a line of the new file took it
};

// The keys in the order the writer writes them, with their values.
std::vector<Written> WrittenKeys(const Settings& s) {
  const tavro::StationData& station = s.station;
  return {{"Indicativ", station.callsign},
          {"Nume", station.name},
          {"Jud", station.county},
          {"Club", station.club},
          {"Categoria", station.category},
          {"Concurs", station.contest},
          {"Frecventa", s.frequency},
          {"Cod_trs", s.code_sent},
          {"Soapbox2", station.soapbox2},
          {"Soapbox1", station.soapbox1},
          {"Modul", s.mode},
          {"rstTrs", s.rst_sent},
          {"rstRec", s.rst_received},
          {"Tip_Control", std::to_string(s.control_type)},
          {"AutoJud", s.auto_county ? "1" : "0"}};
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// A value as it reads back: blanks around it and one pair of enclosing
// quotation marks removed.
std::string AsRead(std::string_view value) {
  value = TrimBlanks(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The written key that `line`'s text before its first "=" names.
Written* KeyOf(std::vector<Written>& keys, std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return nullptr;
  const std::string_view name = TrimBlanks(line.substr(0, equals));
  for (auto& key : keys) {
    if (SameName(name, key.key)) return &key;
  }
  return nullptr;
}

// The old line with the text after its first "=" replaced by the key's new
// value, that key not used before.
bool IsRewritten(std::string_view old_line, std::string_view new_line,
                 std::vector<Written>& keys) {
  Written* key = KeyOf(keys, old_line);
  if (key == nullptr || key->used) return false;
  const size_t equals = old_line.find('=');
  if (new_line != std::string(old_line.substr(0, equals + 1)) + key->value) {
    return false;
  }
  key->used = true;
  return true;
}

// A key line added as the writer spells it, its key not used before.
bool IsAdded(std::string_view new_line, std::vector<Written>& keys) {
  for (auto& key : keys) {
    if (!key.used && new_line == std::string(key.key) + "=" + key.value) {
      key.used = true;
      return true;
    }
  }
  return false;
}

void CheckForeignLinesKept(std::string_view before, std::string_view after,
                           const Settings& written) {
  const std::vector<std::string> old_lines = tavro::fuzz::RowsOf(before);
  const auto pieces = tavro::fuzz::SplitAtCrLf(after);
  // Every line ends with CR LF, the last one too.
  FUZZ_REQUIRE(pieces.back().empty());
  std::vector<Written> keys = WrittenKeys(written);
  bool section_added = false;
  size_t old = 0;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const std::string_view line = pieces[i];
    FUZZ_REQUIRE(!HasLineEnd(line));
    if (old < old_lines.size() && line == old_lines[old]) {
      ++old;
    } else if (old < old_lines.size() &&
               IsRewritten(old_lines[old], line, keys)) {
      ++old;
    } else if (!section_added && line == "[Setari]") {
      section_added = true;
    } else {
      FUZZ_REQUIRE(IsAdded(line, keys));
    }
  }
  // No old line is missing.
  FUZZ_REQUIRE(old == old_lines.size());
}

void CheckReadBack(const Settings& read, const Settings& written) {
  const tavro::StationData& a = read.station;
  const tavro::StationData& b = written.station;
  FUZZ_REQUIRE(a.callsign == AsRead(b.callsign));
  FUZZ_REQUIRE(a.name == AsRead(b.name));
  FUZZ_REQUIRE(a.county == AsRead(b.county));
  FUZZ_REQUIRE(read.county_sent == AsRead(b.county));
  FUZZ_REQUIRE(a.club == AsRead(b.club));
  FUZZ_REQUIRE(a.category == AsRead(b.category));
  FUZZ_REQUIRE(a.contest == AsRead(b.contest));
  FUZZ_REQUIRE(a.soapbox1 == AsRead(b.soapbox1));
  FUZZ_REQUIRE(a.soapbox2 == AsRead(b.soapbox2));
  FUZZ_REQUIRE(read.frequency == AsRead(written.frequency));
  FUZZ_REQUIRE(read.mode == AsRead(written.mode));
  FUZZ_REQUIRE(read.code_sent == AsRead(written.code_sent));
  FUZZ_REQUIRE(read.rst_sent == AsRead(written.rst_sent));
  FUZZ_REQUIRE(read.rst_received == AsRead(written.rst_received));
  FUZZ_REQUIRE(read.control_type == written.control_type);
  FUZZ_REQUIRE(read.auto_county == written.auto_county);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string before = input.ConsumeRandomLengthString(1 << 14);
  const std::string path = tavro::fuzz::Folder() + "tavro.ini";
  tavro::WriteFileReplacing(path, before);

  Settings settings = tavro::ReadSettings(path);
  // What the operator changed while the program ran. The fields hold no
  // line end: none can be typed into them.
  tavro::StationData& station = settings.station;
  const std::array<std::string*, 13> texts = {
      &station.callsign,     &station.name,       &station.county,
      &station.club,         &station.category,   &station.contest,
      &station.soapbox1,     &station.soapbox2,   &settings.frequency,
      &settings.mode,        &settings.code_sent, &settings.rst_sent,
      &settings.rst_received};
  for (std::string* text : texts) {
    if (input.remaining_bytes() == 0) break;
    if (!input.ConsumeBool()) continue;
    *text = input.ConsumeRandomLengthString(40);
    std::erase_if(*text, [](char c) { return c == '\r' || c == '\n'; });
  }
  if (input.remaining_bytes() > 0) {
    settings.control_type = input.ConsumeIntegralInRange(-1, 2);
    settings.auto_county = input.ConsumeBool();
  }

  tavro::WriteSettings(path, settings);
  const std::string after = tavro::ReadFileBytes(path);
  CheckForeignLinesKept(before, after, settings);
  CheckReadBack(tavro::ReadSettings(path), settings);

  tavro::WriteSettings(path, settings);
  FUZZ_REQUIRE(tavro::ReadFileBytes(path) == after);
  return 0;
}
