// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/keyer.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tavro {
namespace {

// Turns message keys, Esc and speed changes into command strings for the rig daemon and texts for
// the status bar, with no input or output of its own. Configure comes first, as it supplies the
// messages, the speed and the link; commands then gather in a queue until TakeCommands empties it.
// The estimated end of sending links the rest: SendMessage sets it, Stop reads it to decide
// whether Esc has work to do, and a failed answer clears it.
constexpr int kSpeedStep = 2;

// Seconds since 1 March of year 0, enough to tell how long ago a message
// started; the days follow the civil calendar.
std::int64_t SecondsOf(const UtcTime& time) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day
  // last. The month term then gives the days before a month: April is month 1, (153 + 2) / 5 = 31.
  const int year = time.year - (time.month <= 2 ? 1 : 0);
  const int month = time.month <= 2 ? time.month + 9 : time.month - 3;
  const std::int64_t days = std::int64_t(year) * 365 + year / 4 - year / 100 +
                            year / 400 + (153 * month + 2) / 5 + time.day - 1;
  return ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

// A character takes about ten dot lengths with its gaps, a dot 1.2 s over
// the speed in words per minute.
std::int64_t SendingSeconds(std::size_t characters, int speed) {
  // The added second covers the rounding down: 20 characters at 25 WPM give 240 / 25 = 9, plus 1,
  // so 10. The speed must not be zero.
  return std::int64_t(characters) * 12 / speed + 1;
}

}  // namespace

void Keyer::Configure(const CwSettings& settings, bool linked) {
  settings_ = settings;
  // Speed changes made by key are lost here, while queued commands stay.
  speed_ = settings.speed;
  linked_ = linked;
}

std::optional<StatusMessage> Keyer::SendMessage(int number,
                                                const CwValues& values) {
  if (number < 1 || number > int(settings_.messages.size())) {
    return std::nullopt;
  }
  const auto& own = settings_.messages[std::size_t(number - 1)];
  const std::string_view message =
      own ? std::string_view(*own)
          : kDefaultCwMessages[std::size_t(number - 1)];
  const CwText composed =
      ComposeCwMessage(message, values, settings_.cut_numbers);
  if (!linked_) return StatusMessage::Refusal("CW: fara legatura");
  if (composed.text.empty()) return std::nullopt;
  commands_.push_back("b " + composed.text);
  sending_until_ =
      SecondsOf(clock_()) + SendingSeconds(composed.text.size(), speed_);
  std::string report = "CW: " + composed.text;
  if (!composed.dropped.empty()) report += " (omise: " + composed.dropped + ")";
  if (composed.cut) report += " (taiat la 200 de caractere)";
  return StatusMessage::Report(std::move(report));
}

std::optional<StatusMessage> Keyer::Stop() {
  // The final second still counts as sending.
  if (!sending_until_ || SecondsOf(clock_()) > *sending_until_) {
    return std::nullopt;
  }
  sending_until_.reset();
  PutStopFirst(commands_);
  return StatusMessage::Report("CW: oprit");
}

StatusMessage Keyer::ChangeSpeed(int steps) {
  if (!linked_) return StatusMessage::Refusal("CW: fara legatura");
  // At either limit the unchanged speed is still queued and reported.
  speed_ = std::clamp(speed_ + steps * kSpeedStep, kSlowestCw, kFastestCw);
  commands_.push_back("L KEYSPD " + std::to_string(speed_));
  return StatusMessage::Report("CW: " + std::to_string(speed_) + " WPM");
}

std::vector<std::string> Keyer::TakeCommands() {
  return std::exchange(commands_, {});
}

std::optional<StatusMessage> Keyer::Answered(
    const std::optional<std::string>& answer) {
  if (!answer) {
    sending_until_.reset();
    return StatusMessage::Refusal("CW: fara legatura");
  }
  if (*answer != "RPRT 0") {
    sending_until_.reset();
    return StatusMessage::Refusal("CW: rig-ul a raspuns " + *answer);
  }
  return std::nullopt;
}

}  // namespace tavro
