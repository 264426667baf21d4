// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/contact_broadcast.h"

#include <utility>

namespace tavro {

// Keeps a count of the rows the receivers have been told of and sends datagrams for whatever
// differs from it. The first Reset only fills that count; a later one marks the whole log for
// comparison. Changed either records net differences or lets Announce run at once, so hand edits
// gather until HandEditsDone or the next other change. Logging must come before the Changed of the
// same contact, because Announce uses the figures it stored and then drops them.
ContactBroadcast::ContactBroadcast(std::string_view address,
                                   Announcer announcer)
    : announcer_(std::move(announcer)) {
  sender_.Open(address);
}

void ContactBroadcast::Reset(const LogRows& rows) {
  if (started_) {
    changed_ = true;
    Announce(rows);
    return;
  }
  started_ = true;
  for (const std::string_view row : rows) ++announced_[std::string(row)];
  rows_announced_ = rows.size();
}

void ContactBroadcast::Logging(const LogRows&, std::string_view row) {
  if (announcer_.figures) {
    logging_ = Logged{std::string(row), announcer_.figures(row, true)};
  }
}

void ContactBroadcast::Changed(const LogRows& rows, const RowChange& change) {
  // A contact logged stands after the rows announced.
  if (!change.by_hand && change.is_append(rows.size())) {
    Announce(rows);
    return;
  }
  // With a whole comparison already due, single changes need no record: Follow will find them.
  // Otherwise removals and insertions net out, so a row removed and put back unchanged ends at 0
  // and sends nothing.
  if (!changed_) {
    for (const std::string& row : change.removed) --pending_[row];
    for (std::size_t i = 0; i < change.inserted; ++i) {
      ++pending_[std::string(rows[change.first + i])];
    }
    // The inserted rows are counted in pending_, so the tail loop of Announce must not send them a
    // second time.
    rows_announced_ = rows.size();
  }
  if (!change.by_hand) Announce(rows);
}

void ContactBroadcast::HandEditsDone(const LogRows& rows) { Announce(rows); }

RecordFigures ContactBroadcast::FiguresOfRow(std::string_view row) const {
  if (logging_ && logging_->row == row) return logging_->figures;
  return announcer_.figures ? announcer_.figures(row, false) : RecordFigures{};
}

void ContactBroadcast::Announce(const LogRows& rows) {
  const RecordStation station =
      announcer_.station ? announcer_.station() : RecordStation{};
  if (changed_) {
    Follow(rows, station);
    changed_ = false;
    pending_.clear();
  } else {
    // The rows gone first, then the rows come, as a whole follow sends.
    for (const int sign : {-1, +1}) {
      for (const auto& [row, count] : pending_) {
        if (count * sign <= 0) continue;
        int& announced = announced_[row];
        announced += count;
        // `row` is a key of pending_, so it outlives this erase; `announced` does not and must not
        // be used after it.
        if (announced <= 0) announced_.erase(row);
        Send(sign < 0 ? ContactDeleteRecord(row)
                      : ContactInfoRecord(row, station, FiguresOfRow(row)));
      }
    }
    pending_.clear();
    for (std::size_t row = rows_announced_; row < rows.size(); ++row) {
      ++announced_[std::string(rows[row])];
      Send(ContactInfoRecord(rows[row], station, FiguresOfRow(rows[row])));
    }
  }
  rows_announced_ = rows.size();
  logging_.reset();
}

void ContactBroadcast::Follow(const LogRows& rows,
                              const RecordStation& station) {
  CountBuild();
  std::unordered_map<std::string, int> now;
  for (const std::string_view row : rows) ++now[std::string(row)];
  for (const auto& [row, count] : announced_) {
    const auto kept = now.find(row);
    if (kept == now.end() || kept->second < count) {
      Send(ContactDeleteRecord(row));
    }
  }
  for (const auto& [row, count] : now) {
    const auto known = announced_.find(row);
    if (known == announced_.end() || known->second < count) {
      Send(ContactInfoRecord(row, station, FiguresOfRow(row)));
    }
  }
  // Replaced only after both loops, which compare against the old counts.
  announced_ = std::move(now);
}

void ContactBroadcast::Send(const std::optional<std::string>& record) {
  if (!record || !sender_.is_open()) return;
  if (auto failed = sender_.Send(*record); failed && !failure_told_) {
    failure_told_ = true;
    if (announcer_.failed) announcer_.failed(*failed);
  }
}

}  // namespace tavro
