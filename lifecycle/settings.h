// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_SETTINGS_H_
#define TAVRO_LIFECYCLE_SETTINGS_H_

#include <string>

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
};

// Index of the control type list; any other number selects nothing.
enum ControlType : int {
  kControlNone = -1,
  kControlFix = 0,
  kControlSerial = 1,
  kControlStafeta = 2,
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
};

// Reads section "Setari" with the defaults above; never fails.
Settings ReadSettings(const std::string& path);

// Writes the fifteen keys in their write order, keeping every other line
// of an existing file. "Jud" comes from the station data; throws FileError.
void WriteSettings(const std::string& path, const Settings& settings);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_SETTINGS_H_
