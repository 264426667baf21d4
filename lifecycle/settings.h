// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_SETTINGS_H_
#define TAVRO_LIFECYCLE_SETTINGS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lifecycle/voice_keyer.h"
#include "platform/ini_file.h"

namespace tavro {

// The eight station texts, as the station data dialog holds them.
struct StationData {
  std::string callsign;
  std::string name;
  std::string county;
  std::string club;
  std::string category;
  std::string contest;
  std::string soapbox1;
  std::string soapbox2;
  // The calls of a team for the Cabrillo 3.0 OPERATORS: line; empty for
  // the callsign alone.
  std::string operators;
};

// Index of the control type list; any other number selects nothing.
enum ControlType : int {
  kControlNone = -1,
  kControlFix = 0,
  kControlSerial = 1,
  kControlStafeta = 2,
};

// Where the main window's top left corner was put, in screen pixels.
struct WindowPosition {
  int x = 0;
  int y = 0;
  bool operator==(const WindowPosition&) const = default;
};

// Section "CW", the operator's own and never written by the program: the
// messages of F1 to F8 (keys "F1" to "F8"; a missing key keeps the usual
// message), "NumereTaiate=1" to send the code's nines and zeros as N and T,
// and "Viteza", the keyer's speed in words per minute.
inline constexpr int kSlowestCw = 5;
inline constexpr int kFastestCw = 60;
struct CwSettings {
  std::array<std::optional<std::string>, 8> messages;
  bool cut_numbers = false;
  int speed = 25;
};

// What the settings file carries from one run to the next.
struct Settings {
  StationData station;
  std::string county_sent;  // read from "Jud", never written from here
  std::string frequency;    // "Frecventa", empty when missing
  int control_type = kControlFix;
  std::string mode = "PH";
  std::string code_sent = "001";
  std::string rst_sent = "59";
  std::string rst_received = "59";
  bool auto_county = true;
  // "Rigctld" of section "Rig": the rig daemon's "HOST:PORT", never written
  // from here. Empty: the lists do not follow a rig.
  std::string rig_address;
  // Section "Fereastra", keys "X" and "Y": written only once the operator
  // moved the window, so a file without it keeps its bytes.
  std::optional<WindowPosition> window_position;
  CwSettings cw;
  VoiceSettings voice;
  // "Adresa" of section "Fldigi": fldigi's XML-RPC "HOST:PORT"; "Port" of
  // section "WSJTX": the loopback port its contacts arrive at, 0 for none.
  // Both the operator's own, never written from here.
  std::string fldigi_address;
  int wsjtx_port = 0;
  // "Contacte" of section "UDP": "HOST:PORT" where each contact is
  // announced, never written from here. Empty: nothing is sent.
  std::string contacts_address;
  // "SunetDublura=1" of section "Acces": a short sound when the call typed
  // is a duplicate, for operators who do not look at the screen. The
  // operator's own, never written from here.
  bool duplicate_beep = false;
  // "Fisier" of section "Regulament": the file name of the contest
  // definition chosen, empty for none. Nothing: the settings never named
  // one, or the definition in force is not the one they name (it was
  // refused), and the section is left as it is.
  std::optional<std::string> contest_definition;
};

// What the main window keeps of the settings for itself: where it stands,
// written back for the next run, and whether a duplicate call beeps.
struct WindowSettings {
  std::optional<WindowPosition> position;
  bool duplicate_beep = false;
};

// A settings file holds a few hundred bytes; one of megabytes is not one.
inline constexpr std::uint64_t kMaxSettingsFileBytes = std::uint64_t{1} << 20;

// The lines of the settings file, none when it is missing. Throws FileError
// when it cannot be read or is larger than kMaxSettingsFileBytes.
IniFile LoadSettingsFile(const std::string& path);

// Reads section "Setari" with the defaults above, and the sections the
// program only reads: "Rig", "CW", "UDP", "Acces", and "Fereastra" when
// there is one; a missing file gives the defaults. Throws as
// LoadSettingsFile does.
Settings ReadSettings(const std::string& path);

// Sets the fifteen keys in their write order, and the window's place when
// there is one, keeping every other line.
// "Jud" comes from the station data.
void PutSettings(const Settings& settings, IniFile& ini);

// Puts the settings into the file's own lines and saves it; throws
// FileError, and writes nothing when the file cannot be read.
void WriteSettings(const std::string& path, const Settings& settings);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_SETTINGS_H_
