// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/station.h"

#include "logcore/cabrillo_category.h"
#include "logcore/columns.h"

namespace tavro {

// Keeps the station data in force apart from the dialog's copy, which replaces it only in
// DialogOk; header, listener check and proposed file name all read the data in force.
void Station::Start(const StationData& data) {
  data_ = data;
  dialog_ = data;
  title_ = "    " + data.callsign;
}

void Station::DialogOk() {
  data_ = dialog_;
  title_ = data_.callsign;
}

bool Station::listener() const { return IsListenerCategory(data_.category); }

CabrilloHeader Station::Header() const {
  return CabrilloHeader{data_.callsign, data_.contest, data_.name,
                        data_.category, data_.club,    data_.soapbox1,
                        data_.soapbox2};
}

// "YO3ABC/P" gives "YO3ABC-P.log"; a blank callsign gives an empty name, without the extension.
std::string Station::ProposedCabrilloName() const {
  std::string name(Trimmed(data_.callsign));
  if (name.empty()) return name;
  // A portable call's "/" would name a folder.
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '-';
  }
  return name + ".log";
}

}  // namespace tavro
