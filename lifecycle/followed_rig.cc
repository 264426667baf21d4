// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/followed_rig.h"

#include <string_view>

#include "lifecycle/program_contact.h"

namespace tavro {
namespace {

// What RigPolled takes for fldigi's modem: its voice, CW and RTTY modems,
// and a data mode for every other.
std::string RigModeOfModem(std::string_view modem) {
  const std::string mode = EntryModeOfProgramMode(modem);
  if (mode == "CW") return "CW";
  if (mode == "PH") return "USB";
  if (mode == "RY") return "RTTY";
  return "PKTUSB";
}

}  // namespace

void FollowedRig::RigPolled(const std::optional<RigReading>& reading) {
  if (!reading) {
    line_ = "Rig: fara legatura";
    hertz_.reset();
    return;
  }
  hertz_ = reading->hertz;
  const std::int64_t tenths = reading->hertz / 100;
  line_ = "Rig: " + std::to_string(tenths / 10) + "." +
          std::to_string(tenths % 10) + " kHz " + reading->mode;
  const ListValues values{QrgOfFrequency(reading->hertz, contest_.rules()),
                          EntryModeOfRigMode(reading->mode)};
  const bool first = !followed_;
  form_.RigReported(first || values.frequency != followed_->frequency
                        ? std::optional(reading->hertz)
                        : std::nullopt,
                    first || values.mode != followed_->mode
                        ? std::optional(reading->mode)
                        : std::nullopt);
  followed_ = values;
}

void FollowedRig::FldigiPolled(const std::optional<FldigiReading>& reading) {
  if (!reading) {
    line_ = "Fldigi: fara legatura";
    return;
  }
  const std::string rig_mode = RigModeOfModem(reading->modem);
  RigPolled(RigReading{reading->hertz, rig_mode});
  // "Rig: 3580.0 kHz PKTUSB" told as fldigi's, with its modem.
  line_ = "Fldigi" + line_.substr(3, line_.size() - 3 - rig_mode.size()) +
          reading->modem;
}

}  // namespace tavro
