// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_FOLLOWED_RIG_H_
#define TAVRO_LIFECYCLE_FOLLOWED_RIG_H_

// The rig followed: the rig daemon's readings, or fldigi's without one,
// into the QRG and mode lists and the rig part of the status bar.

#include <cstdint>
#include <optional>
#include <string>

#include "lifecycle/contest_choice.h"
#include "lifecycle/entry_form.h"
#include "lifecycle/fldigi_client.h"
#include "logcore/rig_answers.h"

namespace tavro {

class FollowedRig {
 public:
  FollowedRig(EntryForm& form, const ContestChoice& contest)
      : form_(form), contest_(contest) {}

  // A reading of the rig poller, or nothing when there is no link: the rig
  // part of the status bar shows it, and the lists follow the rig only
  // when its band or mode changed since the last reading, so a choice the
  // operator made while the rig stayed put stands.
  void RigPolled(const std::optional<RigReading>& reading);
  // Without a rig daemon fldigi's frequency and modem are followed as the
  // rig's would be, and told as fldigi's.
  void FldigiPolled(const std::optional<FldigiReading>& reading);

  // The rig part of the status bar; empty until the first reading.
  const std::string& line() const { return line_; }
  // The rig's frequency at the last reading; nothing without a link.
  const std::optional<std::int64_t>& hertz() const { return hertz_; }

 private:
  EntryForm& form_;
  const ContestChoice& contest_;
  std::string line_;
  // The band and mode of the lists' values the rig was last read on;
  // nothing before the first reading.
  struct ListValues {
    std::optional<std::string> frequency;
    std::optional<std::string> mode;
  };
  std::optional<ListValues> followed_;
  std::optional<std::int64_t> hertz_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_FOLLOWED_RIG_H_
