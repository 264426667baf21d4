// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/typed_contact.h"

#include "lifecycle/contact_check.h"
#include "lifecycle/start_clock.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// The entry of a log line with the texts in the fields, the own call left
// empty.
QsoEntry EntryOf(const TypedContact& contact) {
  const EntryFields& fields = contact.fields;
  const TypedContact::PaddedCounties counties = contact.PadCounties();
  QsoEntry entry;
  entry.frequency = fields.frequency;
  entry.mode = fields.mode;
  entry.date_text = contact.DateText();
  // A listener's reception carries it where a contact has the own call.
  entry.station_callsign = fields.correspondent;
  entry.hour = fields.hour;
  entry.minute = fields.minute;
  entry.rst_sent = fields.rst_sent;
  entry.code_sent = fields.code_sent;
  entry.county_sent = counties.sent;
  entry.call = fields.call;
  entry.rst_received = fields.rst_received;
  entry.code_received = fields.code_received;
  entry.county_received = counties.received;
  return entry;
}

}  // namespace

std::string TypedContact::DateText() const {
  return ContestDateText(date.year, date.month, date.day);
}

std::string TypedContact::HourToLog() const {
  return PaddedTimePart(fields.hour);
}

TypedContact::PaddedCounties TypedContact::PadCounties() const {
  return {PadSpaceRight(fields.county_sent, 3),
          PadSpaceRight(fields.county_received, 3)};
}

std::string TypedContact::TypedLine(std::string_view call) const {
  QsoEntry entry = EntryOf(*this);
  entry.hour = HourToLog();
  entry.minute = PaddedTimePart(fields.minute);
  entry.call = call;
  return ComposeLogLine(entry);
}

std::string TypedContact::LogLine(const std::string& station_callsign) const {
  QsoEntry entry = EntryOf(*this);
  entry.station_callsign = station_callsign;
  return ComposeLogLine(entry);
}

}  // namespace tavro
