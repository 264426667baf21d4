// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/contact_record.h"

#include <cstdint>

#include "logcore/band_table.h"
#include "logcore/columns.h"
#include "logcore/log_line.h"
#include "platform/code_page.h"

namespace tavro {
namespace {

// Empty text is not a number. ContactOf relies on this to refuse a blank time, and Number to turn
// a blank code into "0".
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A row that is a contact: a date, a time of four digits and a call.
std::optional<LogLine> ContactOf(std::string_view row) {
  const LogLine contact = ReadLogLine(row);
  const bool dated = contact.date.size() == 10 && contact.date[4] == '-' &&
                     contact.date[7] == '-' &&
                     IsDigits(contact.date.substr(0, 4)) &&
                     IsDigits(contact.date.substr(5, 2)) &&
                     IsDigits(contact.date.substr(8, 2));
  if (!dated || !IsDigits(contact.time) || contact.time.size() != 4 ||
      contact.call.empty()) {
    return std::nullopt;
  }
  return contact;
}

// Text as XML takes it: UTF-8, the five special characters escaped and the
// control characters XML does not allow left out.
std::string Xml(std::string_view bytes) {
  std::string escaped;
  for (const char c : Utf8FromCodePage(bytes)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') escaped += c;
    }
  }
  return escaped;
}

// The same 32 hex digits for the same row on every system.
std::string IdOf(std::string_view row) {
  std::string id;
  for (const std::uint64_t seed :
       {std::uint64_t{0xcbf29ce484222325}, std::uint64_t{0x84222325cbf29ce4}}) {
    std::uint64_t hash = seed;
    for (const char c : row) {
      hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4)
      id += kHex[(hash >> shift) & 15];
  }
  return id;
}

// The band in megahertz and the frequency in tens of hertz, as the
// receivers count them, from the band's lower edge in kilohertz.
std::string BandOf(std::string_view kilohertz) {
  const Band* band = FindBand(kilohertz);
  return std::string(band ? band->megahertz : kilohertz);
}

// Going through a number drops leading zeros: "007" gives "7", while "12A" and empty text give
// "0". The callers pass fields of at most four columns, far below where std::stoul would throw.
std::string Number(std::string_view text) {
  return IsDigits(text) ? std::to_string(std::stoul(std::string(text))) : "0";
}

// The value is written as it stands, so a caller must pass free text through Xml first. Literals,
// numbers and the timestamp need no escaping.
void Put(std::string& record, std::string_view name, std::string_view value) {
  record += "\t<";
  record += name;
  record += '>';
  record += value;
  record += "</";
  record += name;
  record += ">\n";
}

std::string Timestamp(const LogLine& contact) {
  return std::string(contact.date) + " " +
         std::string(contact.time.substr(0, 2)) + ":" +
         std::string(contact.time.substr(2, 2)) + ":00";
}

}  // namespace

std::optional<std::string> ContactInfoRecord(std::string_view row,
                                             const RecordStation& station,
                                             const RecordFigures& figures) {
  const std::optional<LogLine> contact = ContactOf(row);
  if (!contact) return std::nullopt;
  // The rig's own frequency when it is known; else the band's lower edge.
  const std::string frequency =
      figures.hertz                  ? std::to_string(*figures.hertz / 10)
      : IsDigits(contact->frequency) ? Number(contact->frequency) + "00"
                                     : "0";
  std::string record =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<contactinfo>\n";
  Put(record, "app", "tavro");
  Put(record, "contestname", Xml(station.contest));
  Put(record, "contestnr", "1");
  Put(record, "timestamp", Timestamp(*contact));
  Put(record, "mycall", Xml(Trimmed(station.callsign)));
  Put(record, "band", Xml(BandOf(contact->frequency)));
  Put(record, "rxfreq", frequency);
  Put(record, "txfreq", frequency);
  Put(record, "operator", Xml(Trimmed(station.callsign)));
  Put(record, "mode", contact->mode == "PH" ? "SSB" : Xml(contact->mode));
  Put(record, "call", Xml(contact->call));
  Put(record, "snt", Xml(contact->rst_sent));
  Put(record, "sntnr", Number(contact->code_sent));
  Put(record, "rcv", Xml(contact->rst_received));
  Put(record, "rcvnr", Number(contact->code_received));
  // The exchange received as it was copied, and its county alone.
  Put(record, "exchange1",
      Xml(Trimmed(std::string(contact->code_received) + " " +
                  std::string(contact->county_received))));
  Put(record, "section", Xml(contact->county_received));
  Put(record, "points", std::to_string(figures.points));
  Put(record, "radionr", "1");
  Put(record, "IsOriginal", "True");
  Put(record, "StationName", "tavro");
  Put(record, "ID", IdOf(row));
  record += "</contactinfo>\n";
  return record;
}

std::optional<std::string> ContactDeleteRecord(std::string_view row) {
  const std::optional<LogLine> contact = ContactOf(row);
  if (!contact) return std::nullopt;
  std::string record =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<contactdelete>\n";
  Put(record, "app", "tavro");
  Put(record, "timestamp", Timestamp(*contact));
  Put(record, "call", Xml(contact->call));
  Put(record, "contestnr", "1");
  Put(record, "StationName", "tavro");
  Put(record, "ID", IdOf(row));
  record += "</contactdelete>\n";
  return record;
}

}  // namespace tavro
