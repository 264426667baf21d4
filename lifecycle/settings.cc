// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/settings.h"

#include <algorithm>

namespace tavro {
namespace {
// Turns the operator's INI file into a Settings value and puts such a value back into the file's
// own lines. ReadSettings loads the file and takes each key with its fallback, checking or
// clamping the numbers that have a valid range. PutSettings only changes an IniFile in memory, so
// a caller may pass the lines it loaded or an empty file; WriteSettings chains load, put and save.
// More is read than is put back: keys such as the rig address and the keyer messages reach
// Settings but PutSettings leaves them alone.
constexpr const char* kSection = "Setari";
constexpr const char* kWindowSection = "Fereastra";
constexpr const char* kDefinitionSection = "Regulament";

std::optional<WindowPosition> ReadWindowPosition(const IniFile& ini) {
  const auto x = ini.ReadText(kWindowSection, "X");
  const auto y = ini.ReadText(kWindowSection, "Y");
  // Half a place is no place: a file with X but no Y gives nothing.
  if (!x || !y) return std::nullopt;
  // Far beyond any screen: a damaged value, not a place.
  constexpr int kFar = 1 << 20;
  // The fallback is itself out of range, so a fallen-back coordinate is rejected below instead of
  // being taken as a real one.
  const int left = ini.ReadInteger(kWindowSection, "X", kFar);
  const int top = ini.ReadInteger(kWindowSection, "Y", kFar);
  // Negative places pass, since a screen may lie left of or above the main one. Both bounds are
  // exclusive: 1048575 is accepted, 1048576 is not.
  if (left <= -kFar || left >= kFar || top <= -kFar || top >= kFar) {
    return std::nullopt;
  }
  return WindowPosition{left, top};
}
}  // namespace

IniFile LoadSettingsFile(const std::string& path) {
  return IniFile::Load(path, kMaxSettingsFileBytes);
}

Settings ReadSettings(const std::string& path) {
  const IniFile ini = LoadSettingsFile(path);
  Settings settings;
  StationData& station = settings.station;
  station.callsign = ini.ReadText(kSection, "Indicativ", "");
  station.name = ini.ReadText(kSection, "Nume", "");
  // One key fills both the County sent field and the station data; only the station's county is
  // written back.
  settings.county_sent = ini.ReadText(kSection, "Jud", "");
  station.county = ini.ReadText(kSection, "Jud", "");
  station.contest = ini.ReadText(kSection, "Concurs", "");
  station.category = ini.ReadText(kSection, "Categoria", "");
  station.club = ini.ReadText(kSection, "Club", "");
  station.soapbox1 = ini.ReadText(kSection, "Soapbox1", "");
  station.soapbox2 = ini.ReadText(kSection, "Soapbox2", "");
  station.operators = ini.ReadText(kSection, "Operatori", "");
  settings.frequency = ini.ReadText(kSection, "Frecventa", "");
  const int control_type = ini.ReadInteger(kSection, "Tip_Control", 0);
  // A missing key gives 0, the fixed code; a number outside the list, such as 3, becomes
  // kControlNone.
  settings.control_type =
      (control_type >= kControlFix && control_type <= kControlStafeta)
          ? control_type
          : kControlNone;
  settings.mode = ini.ReadText(kSection, "Modul", "PH");
  settings.code_sent = ini.ReadText(kSection, "Cod_Trs", "001");
  settings.rst_sent = ini.ReadText(kSection, "rstTrs", "59");
  settings.rst_received = ini.ReadText(kSection, "rstRec", "59");
  settings.auto_county = ini.ReadBoolean(kSection, "AutoJud", true);
  settings.rig_address = ini.ReadText("Rig", "Rigctld", "");
  settings.window_position = ReadWindowPosition(ini);
  // Index 0 reads "F1" and index 7 reads "F8". No fallback is passed, so a missing key stays
  // distinct from an empty message.
  for (std::size_t key = 0; key < settings.cw.messages.size(); ++key) {
    settings.cw.messages[key] =
        ini.ReadText("CW", "F" + std::to_string(key + 1));
  }
  settings.cw.cut_numbers = ini.ReadBoolean("CW", "NumereTaiate", false);
  // A speed of 3 becomes 5 and one of 100 becomes 60.
  settings.cw.speed =
      std::clamp(ini.ReadInteger("CW", "Viteza", 25), kSlowestCw, kFastestCw);
  settings.voice = ReadVoiceSettings(ini);
  settings.fldigi_address = ini.ReadText("Fldigi", "Adresa", "");
  // A port out of range, such as 70000, leaves the default 0, which means none.
  if (const int port = ini.ReadInteger("WSJTX", "Port", 0);
      port > 0 && port <= 65535) {
    settings.wsjtx_port = port;
  }
  settings.contacts_address = ini.ReadText("UDP", "Contacte", "");
  settings.duplicate_beep = ini.ReadBoolean("Acces", "SunetDublura", false);
  settings.contest_definition = ini.ReadText(kDefinitionSection, "Fisier");
  return settings;
}

void PutSettings(const Settings& settings, IniFile& ini) {
  const StationData& station = settings.station;
  ini.WriteText(kSection, "Indicativ", station.callsign);
  ini.WriteText(kSection, "Nume", station.name);
  ini.WriteText(kSection, "Jud", station.county);
  ini.WriteText(kSection, "Club", station.club);
  ini.WriteText(kSection, "Categoria", station.category);
  ini.WriteText(kSection, "Concurs", station.contest);
  ini.WriteText(kSection, "Frecventa", settings.frequency);
  ini.WriteText(kSection, "Cod_trs", settings.code_sent);
  ini.WriteText(kSection, "Soapbox2", station.soapbox2);
  ini.WriteText(kSection, "Soapbox1", station.soapbox1);
  ini.WriteText(kSection, "Modul", settings.mode);
  ini.WriteText(kSection, "rstTrs", settings.rst_sent);
  ini.WriteText(kSection, "rstRec", settings.rst_received);
  ini.WriteInteger(kSection, "Tip_Control", settings.control_type);
  ini.WriteBoolean(kSection, "AutoJud", settings.auto_county);
  // A station that never named a team keeps the file's bytes.
  if (!station.operators.empty() || ini.ReadText(kSection, "Operatori")) {
    // An emptied list is still written when the key exists; otherwise the old team would return at
    // the next start.
    ini.WriteText(kSection, "Operatori", station.operators);
  }
  // With no position, any place already in the file stays.
  if (const auto& place = settings.window_position) {
    ini.WriteInteger(kWindowSection, "X", place->x);
    ini.WriteInteger(kWindowSection, "Y", place->y);
  }
  // Without a definition ever chosen the file keeps its bytes.
  if (const auto& definition = settings.contest_definition;
      definition &&
      (!definition->empty() || ini.ReadText(kDefinitionSection, "Fisier"))) {
    // An empty name replaces an existing one, so a definition given up does not come back at the
    // next run.
    ini.WriteText(kDefinitionSection, "Fisier", *definition);
  }
}

void WriteSettings(const std::string& path, const Settings& settings) {
  // Loading comes first: if it throws, Save is never reached and the file stays as it was.
  IniFile ini = LoadSettingsFile(path);
  PutSettings(settings, ini);
  ini.Save(path);
}

}  // namespace tavro
