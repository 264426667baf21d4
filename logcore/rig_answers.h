// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_RIG_ANSWERS_H_
#define TAVRO_LOGCORE_RIG_ANSWERS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logcore/contest_rules.h"

namespace tavro {

// What the rig said: its frequency and its own name of its mode.
struct RigReading {
  std::int64_t hertz = 0;
  std::string mode;
  bool operator==(const RigReading&) const = default;
};

// The answers of a rig daemon in its text protocol, one per line: `f`
// answers the frequency in hertz, `m` the mode and then the passband. An
// error answer ("RPRT -n") or anything else reads as nothing.
std::optional<std::int64_t> ParseFrequencyAnswer(std::string_view line);
std::optional<std::string> ParseModeAnswer(std::string_view mode_line,
                                           std::string_view passband_line);

// The keyer's commands in the same protocol: a message to send ("b " and
// its text), and the stop, which drops every message queued before it and
// goes ahead of every command still waiting.
inline constexpr std::string_view kStopKeying = "\\stop_morse";
inline bool IsKeyerMessage(std::string_view command) {
  return command.starts_with("b ");
}
// The stop put into a queue of commands not yet sent.
template <typename Queue>
void PutStopFirst(Queue& commands) {
  std::erase_if(commands, IsKeyerMessage);
  commands.emplace(commands.begin(), kStopKeying);
}

// The QRG list's value of the band a frequency is in ("3500" for
// 3.532 MHz), among the bands in force: the contest's, or without one
// (null) the list's own; nothing outside them.
std::optional<std::string> QrgOfFrequency(std::int64_t hertz,
                                          const ContestRules* contest);
// "CW" for CW and CWR, "PH" for USB, LSB, AM and FM, "RY" for RTTY and
// RTTYR, "DG" for the data modes PKTUSB, PKTLSB and PKTFM; nothing for
// others.
std::optional<std::string> EntryModeOfRigMode(std::string_view rig_mode);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_RIG_ANSWERS_H_
