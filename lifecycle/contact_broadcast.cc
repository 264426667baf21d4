// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/contact_broadcast.h"

namespace tavro {

ContactBroadcast::ContactBroadcast(std::string_view address) {
  sender_.Open(address);
}

void ContactBroadcast::Known(const std::vector<std::string>& rows) {
  announced_.clear();
  for (const std::string& row : rows) ++announced_[row];
}

void ContactBroadcast::Logged(std::string_view row,
                              const RecordStation& station) {
  ++announced_[std::string(row)];
  Send(ContactInfoRecord(row, station));
}

void ContactBroadcast::Follow(const std::vector<std::string>& rows,
                              const RecordStation& station) {
  std::unordered_map<std::string, int> now;
  for (const std::string& row : rows) ++now[row];
  for (const auto& [row, count] : announced_) {
    const auto kept = now.find(row);
    if (kept == now.end() || kept->second < count) {
      Send(ContactDeleteRecord(row));
    }
  }
  for (const auto& [row, count] : now) {
    const auto known = announced_.find(row);
    if (known == announced_.end() || known->second < count) {
      Send(ContactInfoRecord(row, station));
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
