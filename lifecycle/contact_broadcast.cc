// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/contact_broadcast.h"

namespace tavro {

ContactBroadcast::ContactBroadcast(std::string_view address) {
  sender_.Open(address);
}

void ContactBroadcast::Reset(const LogRows& rows) {
  if (started_) {
    changed_ = true;
    return;
  }
  started_ = true;
  for (const std::string_view row : rows) ++announced_[std::string(row)];
  rows_announced_ = rows.size();
}

void ContactBroadcast::Changed(const LogRows& rows,
                               const RowChange& change) {
  if (!change.is_append(rows.size())) changed_ = true;
}

void ContactBroadcast::Announce(const LogRows& rows,
                                const RecordStation& station,
                                const FiguresOf& figures) {
  auto figures_of = [&](std::string_view row) {
    return figures ? figures(row) : RecordFigures{};
  };
  if (changed_) {
    Follow(rows, station, figures);
    changed_ = false;
  } else {
    for (std::size_t row = rows_announced_; row < rows.size(); ++row) {
      ++announced_[std::string(rows[row])];
      Send(ContactInfoRecord(rows[row], station, figures_of(rows[row])));
    }
  }
  rows_announced_ = rows.size();
}

void ContactBroadcast::Follow(const LogRows& rows, const RecordStation& station,
                              const FiguresOf& figures) {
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
      Send(ContactInfoRecord(row, station,
                             figures ? figures(row) : RecordFigures{}));
    }
  }
  announced_ = std::move(now);
}

void ContactBroadcast::Send(const std::optional<std::string>& record) {
  if (!record || !sender_.is_open()) return;
  if (auto failed = sender_.Send(*record); failed && !failure_) {
    failure_ = std::move(failed);
  }
}

std::optional<std::string> ContactBroadcast::TakeFailure() {
  if (!failure_ || failure_told_) return std::nullopt;
  failure_told_ = true;
  return failure_;
}

}  // namespace tavro
