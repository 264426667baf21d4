// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_duplicates.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "logcore/capitals.h"

namespace tavro {
namespace {

// A contact as the duplicate rule groups it: its station, and a listener's
// correspondent; nothing when it scores in no stage, so cannot repeat one
// that does, and for a reception without a correspondent, which scores
// nothing. Without a definition a contact counts once per clock hour.
std::optional<std::string> DuplicateKey(const RowContact& contact,
                                        const ContestRules* rules,
                                        bool listener) {
  std::string key = Capitals(contact.line.call);
  if (listener) {
    if (contact.line.station_callsign.empty()) return std::nullopt;
    key += "|" + Capitals(contact.line.station_callsign);
  }
  if (!rules) return key + "|" + std::to_string(contact.minute / kHourMinutes);
  if (!StageOf(*rules, contact.minute) ||
      !QsoPoints(*rules, contact.line.mode,
                 Capitals(contact.line.county_received))) {
    return std::nullopt;
  }
  return key;
}

// Whether the valid contact `earlier` makes `later`, of its group, a
// duplicate.
bool Excludes(const RowContact& earlier, const RowContact& later,
              const ContestRules* rules) {
  if (!rules) return true;
  auto place = [&](const RowContact& contact) {
    return DuplicatePlaceOf(*rules, *StageOf(*rules, contact.minute),
                            contact.minute);
  };
  return RepeatsContact(*rules, place(earlier), place(later),
                        earlier.line.mode == later.line.mode,
                        earlier.line.frequency == later.line.frequency);
}

}  // namespace

std::optional<RowContact> ReadRowContact(std::string_view row,
                                         std::size_t index) {
  const LogLine line = ReadLogLine(row);
  if (!line.minute || line.frequency.empty() || line.mode.empty() ||
      line.call.empty()) {
    return std::nullopt;
  }
  return RowContact{index, *line.minute, line};
}

// Of the contacts with the same key the earliest by time, then by row,
// counts.
std::vector<std::pair<const RowContact*, const RowContact*>> Duplicates(
    const std::vector<RowContact>& contacts, const ContestRules* rules,
    bool listener) {
  std::unordered_map<std::string, std::vector<const RowContact*>> groups;
  groups.reserve(contacts.size());
  for (const RowContact& contact : contacts) {
    if (auto key = DuplicateKey(contact, rules, listener)) {
      groups[std::move(*key)].push_back(&contact);
    }
  }
  std::vector<std::pair<const RowContact*, const RowContact*>> duplicates;
  for (auto& [key, group] : groups) {
    if (group.size() < 2) continue;
    std::stable_sort(group.begin(), group.end(),
                     [](const RowContact* a, const RowContact* b) {
                       return a->minute < b->minute;
                     });
    std::vector<const RowContact*> valid;
    for (const RowContact* contact : group) {
      const auto earlier = std::find_if(
          valid.begin(), valid.end(),
          [&](const RowContact* v) { return Excludes(*v, *contact, rules); });
      if (earlier == valid.end()) {
        valid.push_back(contact);
      } else {
        duplicates.emplace_back(contact, *earlier);
      }
    }
  }
  return duplicates;
}

std::vector<std::optional<std::size_t>> FindDuplicates(
    const LogRows& rows, const ContestRules* rules, bool listener) {
  std::vector<RowContact> contacts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (auto contact = ReadRowContact(rows[i], i)) contacts.push_back(*contact);
  }
  std::vector<std::optional<std::size_t>> earlier(rows.size());
  for (const auto& [contact, repeated] :
       Duplicates(contacts, rules, listener)) {
    earlier[contact->row] = repeated->row;
  }
  return earlier;
}

}  // namespace tavro
