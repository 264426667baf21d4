// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/voice_keyer.h"

#include <utility>

namespace tavro {
namespace {

// Memory 0 stops the one playing, on the rigs with voice memories. Rig
// daemons before 4.6 (Debian 12 has 4.5) have no stop_voice_mem, and do not
// even answer it.
constexpr const char* kStop = "\\send_voice_mem 0";
// Rigs keep a handful of voice memories; a larger number is a typing slip.
constexpr int kHighestMemory = 99;

}  // namespace

bool VoiceSettings::any() const {
  for (const auto& memory : memories) {
    if (memory) return true;
  }
  return false;
}

VoiceSettings ReadVoiceSettings(const IniFile& ini) {
  VoiceSettings settings;
  for (std::size_t key = 0; key < settings.memories.size(); ++key) {
    const std::string name = "F" + std::to_string(key + 1);
    if (!ini.ReadText("Voce", name)) continue;
    // The fallback 0 lies outside the accepted 1 to 99, so it leaves the key without a memory,
    // just as a 0 or 100 in the file does.
    const int memory = ini.ReadInteger("Voce", name, 0);
    if (memory >= 1 && memory <= kHighestMemory) {
      settings.memories[key] = memory;
    }
  }
  return settings;
}

void VoiceKeyer::Configure(const VoiceSettings& settings, bool linked) {
  // Only the settings and the link flag change: queued commands, the playing flag and the record
  // of a notice already given carry over.
  settings_ = settings;
  linked_ = linked;
}

std::optional<StatusMessage> VoiceKeyer::Play(int number) {
  if (number < 1 || number > int(settings_.memories.size())) {
    return std::nullopt;
  }
  if (!linked_ || !settings_.any()) {
    // The exchange sets the flag and returns its old value, so only the first call gets past it.
    // One flag serves both reasons, and a missing link is named before missing memories.
    if (std::exchange(told_unavailable_, true)) return std::nullopt;
    return StatusMessage::Refusal(
        !linked_ ? "Voce: fara rig (Rigctld= in sectiunea [Rig] a setarilor)"
                 : "Voce: nicio memorie (F1=1 ... in sectiunea [Voce] a "
                   "setarilor)");
  }
  const auto& memory = settings_.memories[std::size_t(number - 1)];
  if (!memory) {
    return StatusMessage::Refusal("Voce: F" + std::to_string(number) +
                                  " nu are memorie in sectiunea [Voce]");
  }
  // Only queued here, for TakeCommands to hand over: F3 set to 5 queues "\send_voice_mem 5".
  // playing_ is set before the daemon has answered; Answered clears it on failure.
  commands_.push_back("\\send_voice_mem " + std::to_string(*memory));
  playing_ = true;
  return StatusMessage::Report("Voce: F" + std::to_string(number) +
                               " memoria " + std::to_string(*memory));
}

std::optional<StatusMessage> VoiceKeyer::Stop() {
  // Cleared as it is tested, so a second Stop queues nothing.
  if (!std::exchange(playing_, false)) return std::nullopt;
  commands_.push_back(kStop);
  return StatusMessage::Report("Voce: oprit");
}

std::vector<std::string> VoiceKeyer::TakeCommands() {
  return std::exchange(commands_, {});
}

std::optional<StatusMessage> VoiceKeyer::Answered(
    const std::optional<std::string>& answer) {
  if (!answer) {
    playing_ = false;
    return StatusMessage::Refusal("Voce: fara legatura");
  }
  // The daemon's success reply accepts the command without telling that the memory ended, so
  // playing_ stays set and Stop still works.
  if (*answer == "RPRT 0") return std::nullopt;
  playing_ = false;
  return StatusMessage::Refusal("Voce: rig-ul a raspuns " + *answer);
}

}  // namespace tavro
