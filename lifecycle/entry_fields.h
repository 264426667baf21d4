// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_ENTRY_FIELDS_H_
#define TAVRO_LIFECYCLE_ENTRY_FIELDS_H_

#include <string>

#include "lifecycle/settings.h"

namespace tavro {

// The texts of the main window's entry fields and lists.
struct EntryFields {
  std::string call;  // Call field
  // A listener's: the call of the station the one heard works.
  std::string correspondent;
  std::string hour = "14";    // Hour field
  std::string minute = "00";  // Minute field
  std::string rst_sent = "59";
  std::string code_sent = "001";
  std::string county_sent;
  std::string rst_received = "59";
  std::string code_received;
  std::string county_received;
  std::string frequency = "3500";  // QRG list
  int control_type = kControlFix;  // index or -1
  std::string mode = "PH";
  bool auto_county = true;  // "Auto - Jud"
  bool operator==(const EntryFields&) const = default;
};

// The controls a handler may send the focus to.
enum class Focus {
  kCall,
  kCorrespondent,  // a listener's
  kHour,
  kMinute,
  kCodeSent,  // the cursor at the end of the text, nothing selected
  kCodeReceived,
  kCountyReceived,
  kFrequency,
  kMode,
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_ENTRY_FIELDS_H_
