// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_VOICE_KEYER_H_
#define TAVRO_LIFECYCLE_VOICE_KEYER_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/status_message.h"
#include "platform/ini_file.h"

namespace tavro {

// Section "Voce", the operator's own: which of the rig's voice memories
// each of F1 to F8 plays ("F1=1"); a key without a number plays nothing.
struct VoiceSettings {
  std::array<std::optional<int>, 8> memories;
  bool any() const;
};
VoiceSettings ReadVoiceSettings(const IniFile& ini);

// The rig's voice memories through the rig daemon, for SSB. Like the CW
// keyer it only makes the daemon's commands; the window hands them to the
// rig poller, and the answers come back.
class VoiceKeyer {
 public:
  // `linked` when a rig daemon is set.
  void Configure(const VoiceSettings& settings, bool linked);

  // F1 to F8. Without a daemon or without memories the key says so the
  // first time and is quiet after that.
  std::optional<StatusMessage> Play(int number);
  // Esc after a memory was played: nothing otherwise, and Esc is then the
  // key's own. The daemon is not asked whether the memory ended.
  std::optional<StatusMessage> Stop();
  std::vector<std::string> TakeCommands();
  std::optional<StatusMessage> Answered(
      const std::optional<std::string>& answer);

 private:
  VoiceSettings settings_;
  bool linked_ = false;
  bool told_unavailable_ = false;
  bool playing_ = false;
  std::vector<std::string> commands_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_VOICE_KEYER_H_
