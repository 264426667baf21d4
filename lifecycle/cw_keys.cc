// SPDX-License-Identifier: GPL-3.0-or-later

// The CW messages of the main-window state: F1 to F8 send a message through
// the rig daemon's keyer, Esc stops it while it is sending, and the keyer's
// speed moves up and down.

#include <algorithm>
#include <utility>

#include "lifecycle/main_window_state.h"
#include "logcore/cw_message.h"

namespace tavro {
namespace {

constexpr int kSpeedStep = 2;

// Seconds since 1 March of year 0, enough to tell how long ago a message
// started; the days follow the civil calendar.
std::int64_t SecondsOf(const UtcTime& time) {
  const int year = time.year - (time.month <= 2 ? 1 : 0);
  const int month = time.month <= 2 ? time.month + 9 : time.month - 3;
  const std::int64_t days = std::int64_t(year) * 365 + year / 4 - year / 100 +
                            year / 400 + (153 * month + 2) / 5 + time.day - 1;
  return ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

// A character takes about ten dot lengths with its gaps, a dot 1.2 s over
// the speed in words per minute.
std::int64_t SendingSeconds(std::size_t characters, int speed) {
  return std::int64_t(characters) * 12 / speed + 1;
}

}  // namespace

void MainWindowState::CwMessageKey(int number) {
  if (number < 1 || number > int(cw_.messages.size())) return;
  const auto& own = cw_.messages[std::size_t(number - 1)];
  const std::string_view message =
      own ? std::string_view(*own)
          : kDefaultCwMessages[std::size_t(number - 1)];
  const CwText composed = ComposeCwMessage(
      message,
      CwValues{station_callsign_, fields_.call, fields_.rst_sent,
               fields_.code_sent, fields_.county_sent},
      cw_.cut_numbers);
  if (rig_address_.empty()) {
    Refuse("CW: fara legatura");
    return;
  }
  if (composed.text.empty()) return;
  keyer_commands_.push_back("b " + composed.text);
  cw_sending_until_ =
      SecondsOf(clock_()) + SendingSeconds(composed.text.size(), cw_speed_);
  std::string report = "CW: " + composed.text;
  if (!composed.dropped.empty()) report += " (omise: " + composed.dropped + ")";
  if (composed.cut) report += " (taiat la 200 de caractere)";
  Report(std::move(report));
}

bool MainWindowState::CwStopKey() {
  if (!cw_sending_until_ || SecondsOf(clock_()) > *cw_sending_until_) {
    return false;
  }
  cw_sending_until_.reset();
  keyer_commands_.push_back("\\stop_morse");
  Report("CW: oprit");
  return true;
}

void MainWindowState::CwSpeedKey(int steps) {
  if (rig_address_.empty()) {
    Refuse("CW: fara legatura");
    return;
  }
  cw_speed_ =
      std::clamp(cw_speed_ + steps * kSpeedStep, kSlowestCw, kFastestCw);
  keyer_commands_.push_back("L KEYSPD " + std::to_string(cw_speed_));
  Report("CW: " + std::to_string(cw_speed_) + " WPM");
}

std::vector<std::string> MainWindowState::TakeKeyerCommands() {
  std::vector<std::string> commands(
      std::make_move_iterator(keyer_commands_.begin()),
      std::make_move_iterator(keyer_commands_.end()));
  keyer_commands_.clear();
  return commands;
}

void MainWindowState::KeyerAnswered(const std::optional<std::string>& answer) {
  if (!answer) {
    cw_sending_until_.reset();
    Refuse("CW: fara legatura");
  } else if (*answer != "RPRT 0") {
    cw_sending_until_.reset();
    Refuse("CW: rig-ul a raspuns " + *answer);
  }
}

}  // namespace tavro
