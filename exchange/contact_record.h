// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_EXCHANGE_CONTACT_RECORD_H_
#define TAVRO_EXCHANGE_CONTACT_RECORD_H_

// The records a contest logger announces its contacts in over UDP, which
// club stations' other programs (logbooks, dashboards) listen for: an XML
// "contactinfo" for a contact logged, a "contactdelete" for one gone. Both
// carry the same ID for the same row, so a receiver can match them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// What the station adds to every record.
struct RecordStation {
  std::string contest;   // the station data's contest name
  std::string callsign;  // the station callsign
};

// What the row does not hold: the contact's points under the contest's
// rules (0 for a duplicate), and the frequency the rig was on, in hertz,
// when it is followed.
struct RecordFigures {
  int points = 1;
  std::optional<std::int64_t> hertz;
};

// The record of a row that is a contact (a date, a time of four digits and
// a call in their columns); nothing for any other row.
std::optional<std::string> ContactInfoRecord(std::string_view row,
                                             const RecordStation& station,
                                             const RecordFigures& figures = {});
std::optional<std::string> ContactDeleteRecord(std::string_view row);

}  // namespace tavro

#endif  // TAVRO_EXCHANGE_CONTACT_RECORD_H_
