// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_STATION_H_
#define TAVRO_LIFECYCLE_STATION_H_

#include <string>

#include "exchange/cabrillo.h"
#include "lifecycle/settings.h"

namespace tavro {

// The station data in force (the Cabrillo header's, the settings', the own
// call of each contact) and the station dialog's copy of it, which only
// "SALVARE" applies.
class Station {
 public:
  // At start-up: the settings' data, and the title shows the call.
  void Start(const StationData& data);
  const StationData& data() const { return data_; }
  const std::string& callsign() const { return data_.callsign; }
  // A listener's station (CATEGORY-TRANSMITTER SWL): every row of its log
  // is a reception, with the correspondent's call in place of the own.
  bool listener() const;
  const std::string& title() const { return title_; }

  StationData& dialog() { return dialog_; }
  // The file name of the contest definition the dialog shows chosen;
  // empty for none.
  std::string& dialog_definition() { return dialog_definition_; }
  void DialogShow() { dialog_ = data_; }    // refilled from the data in force
  void DialogOk();                          // "SALVARE"
  void DialogCancel() { dialog_ = data_; }  // Esc or the close box

  CabrilloHeader Header() const;
  // The name the Cabrillo save dialog proposes: the callsign's, ".log".
  std::string ProposedCabrilloName() const;

 private:
  StationData data_;
  StationData dialog_;
  std::string dialog_definition_;
  std::string title_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_STATION_H_
