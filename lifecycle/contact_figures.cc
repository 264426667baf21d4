// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/contact_figures.h"

#include "logcore/log_line.h"
#include "logcore/rig_answers.h"

namespace tavro {
namespace {

// The points a contact or reception brings under the rules; a reception
// without its correspondent brings none.
int PointsOf(const ContestScore& score, const ContestContact& contact) {
  // A mode the rules give no points for counts as 0 in both branches.
  if (score.entrant() == Entrant::kListening) {
    return contact.own_call.empty()
               ? 0
               : ReceptionPoints(score.rules(), contact.mode).value_or(0);
  }
  return QsoPoints(score.rules(), contact.mode, contact.county_received)
      .value_or(0);
}

}  // namespace

RecordFigures ContactFigures::OfLogged(std::string_view row) const {
  RecordFigures figures;
  const LogLine line = ReadLogLine(row);
  if (const ContestScore* score = contest_.score()) {
    const auto contact = ReadContestContact(row);
    // A row that cannot be read as a contest contact gets an empty check here and 0 points below,
    // instead of the default figures.
    const auto check =
        contact ? score->Check(*contact) : ContestScore::TypedCheck();
    figures.points = contact && !check.duplicate && !check.outside_stages &&
                             !check.over_station_limit
                         ? PointsOf(*score, *contact)
                         : 0;
  } else if (duplicates_.Contains(line.call, line.hour)) {
    figures.points = 0;
  }
  const std::optional<std::int64_t>& rig_hertz = rig_.hertz();
  // The rig's frequency is turned into a band name under the rules in force and compared with the
  // line's. If the rig has moved to another band or has given no frequency, the default stays.
  if (rig_hertz &&
      QrgOfFrequency(*rig_hertz, contest_.rules()) == line.frequency) {
    figures.hertz = rig_hertz;
  }
  return figures;
}

RecordFigures ContactFigures::OfRow(std::string_view row) const {
  RecordFigures figures;
  // Without a contest the default figures go out unchanged; with one, an unreadable row brings 0.
  if (const ContestScore* score = contest_.score()) {
    const auto contact = ReadContestContact(row);
    figures.points = contact ? PointsOf(*score, *contact) : 0;
  }
  return figures;
}

}  // namespace tavro
