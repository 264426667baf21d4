// SPDX-License-Identifier: GPL-3.0-or-later
// The rig followed and keyed: its readings into the lists and the status
// bar, the F-keys' messages through its keyer or its voice memories.

#include <iterator>
#include <utility>

#include "lifecycle/main_window_state.h"
#include "logcore/band_table.h"

namespace tavro {

void MainWindowState::RigPolled(const std::optional<RigReading>& reading) {
  if (!reading) {
    rig_line_ = "Rig: fara legatura";
    rig_hertz_.reset();
    return;
  }
  rig_hertz_ = reading->hertz;
  const std::int64_t tenths = reading->hertz / 100;
  rig_line_ = "Rig: " + std::to_string(tenths / 10) + "." +
              std::to_string(tenths % 10) + " kHz " + reading->mode;
  const RigListValues values{QrgOfFrequency(reading->hertz, contest_.rules()),
                             EntryModeOfRigMode(reading->mode)};
  const bool first = !rig_followed_;
  form_.RigReported(first || values.frequency != rig_followed_->frequency
                        ? std::optional(reading->hertz)
                        : std::nullopt,
                    first || values.mode != rig_followed_->mode
                        ? std::optional(reading->mode)
                        : std::nullopt);
  rig_followed_ = values;
}

void MainWindowState::CwMessageKey(int number) {
  const EntryFields& fields = form_.contact().fields;
  if (const Mode* mode = FindMode(fields.mode); mode && mode->digital) {
    return FldigiMessageKey(number);
  }
  auto message = fields.mode == "PH"
                     ? voice_.Play(number)
                     : keyer_.SendMessage(
                           number, CwValues{station_.callsign(), fields.call,
                                            fields.rst_sent, fields.code_sent,
                                            fields.county_sent});
  if (message) form_.Show(std::move(*message));
}

bool MainWindowState::CwStopKey() {
  auto message = voice_.Stop();
  if (!message) message = keyer_.Stop();
  if (!message) return false;
  form_.Show(std::move(*message));
  return true;
}

std::vector<std::string> MainWindowState::TakeKeyerCommands() {
  std::vector<std::string> commands = keyer_.TakeCommands();
  std::vector<std::string> voice = voice_.TakeCommands();
  if (!commands.empty() || !voice.empty()) voice_answers_ = !voice.empty();
  commands.insert(commands.end(), std::make_move_iterator(voice.begin()),
                  std::make_move_iterator(voice.end()));
  return commands;
}

void MainWindowState::KeyerAnswered(const std::optional<std::string>& answer) {
  auto message =
      voice_answers_ ? voice_.Answered(answer) : keyer_.Answered(answer);
  if (message) form_.Show(std::move(*message));
}

}  // namespace tavro
