// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_call_index.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "logcore/log_line.h"

namespace tavro {
namespace {

std::string_view CallOf(std::string_view row) { return ReadLogLine(row).call; }

// A call's count is kept under its capitals, as the index keeps the call.
ShortKey KeyOf(std::string_view call) {
  ShortKey key{std::string_view()};
  for (char c : call) key.Append((c >= 'a' && c <= 'z') ? char(c - 32) : c);
  return key;
}

// The calls held one after the other in `calls`, each ending where `ends`
// says, one string each.
std::vector<std::string> CallsOf(std::string_view calls,
                                 const std::vector<std::uint32_t>& ends) {
  std::vector<std::string> list;
  list.reserve(ends.size());
  std::uint32_t start = 0;
  for (const std::uint32_t end : ends) {
    list.emplace_back(calls.substr(start, end - start));
    start = end;
  }
  return list;
}

}  // namespace

void LogCallIndex::Reset(const LogRows& rows) {
  rows_ = &rows;
  Rebuild();
}

void LogCallIndex::Changed(const LogRows& rows, const RowChange& change) {
  rows_ = &rows;
  for (const std::string& row : change.removed) Remove(row);
  for (std::size_t i = 0; i < change.inserted; ++i) {
    Add(rows[change.first + i]);
  }
}

bool LogCallIndex::Contains(std::string_view text) const {
  const std::uint32_t* count =
      text.size() <= kMaxShortKeySize ? counts_.Find(KeyOf(text)) : nullptr;
  return count != nullptr && *count > 0 && index_.Contains(text);
}

std::vector<std::string_view> LogCallIndex::Find(std::string_view text,
                                                 std::size_t limit) const {
  // Enough more that the calls gone cannot crowd out those held.
  std::vector<std::string_view> found = index_.Find(text, limit + gone_);
  if (gone_ > 0) {
    std::erase_if(found, [&](std::string_view call) {
      const std::uint32_t* count = counts_.Find(KeyOf(call));
      return count == nullptr || *count == 0;
    });
  }
  if (found.size() > limit) found.resize(limit);
  return found;
}

void LogCallIndex::Rebuild() {
  CountBuild();
  const LogRows& rows = *rows_;
  // A build under way is of rows that are gone.
  if (building_.valid()) building_.wait();
  building_ = {};
  added_while_building_.clear();
  index_ = {};
  counts_.Clear();
  gone_ = 0;
  // The calls are copied into one buffer, since the rows may change while
  // a worker runs; the sorting and indexing are the slow part.
  std::string calls;
  std::vector<std::uint32_t> ends;
  ends.reserve(rows.size());
  for (const std::string_view row : rows) {
    const std::string_view call = CallOf(row);
    if (call.empty()) continue;
    ++counts_[KeyOf(call)];
    calls += call;
    ends.push_back(std::uint32_t(calls.size()));
  }
  counts_.Fit();
  if (rows.size() <= kRowsIndexedAtOnce) {
    index_.Assign(CallsOf(calls, ends));
    return;
  }
  try {
    building_ = std::async(std::launch::async, [calls, ends] {
      CallSubstringIndex index;
      index.Assign(CallsOf(calls, ends));
      return index;
    });
  } catch (const std::system_error&) {
    // No thread to be had: the work is done here, late rather than never.
    index_.Assign(CallsOf(calls, ends));
  }
}

void LogCallIndex::Add(std::string_view row) {
  const std::string_view call = CallOf(row);
  if (call.empty()) return;
  const ShortKey key = KeyOf(call);
  // A call counted before is in the index, or in the build under way.
  if (std::uint32_t* count = counts_.Find(key)) {
    if ((*count)++ == 0) --gone_;
    return;
  }
  counts_[key] = 1;
  if (building_.valid()) {
    added_while_building_.emplace_back(call);
  } else {
    index_.Add(call);
  }
}

void LogCallIndex::Remove(std::string_view row) {
  const std::string_view call = CallOf(row);
  if (call.empty()) return;
  std::uint32_t* count = counts_.Find(KeyOf(call));
  if (count != nullptr && *count > 0 && --*count == 0) ++gone_;
}

bool LogCallIndex::build_finished() const {
  return building_.valid() && building_.wait_for(std::chrono::seconds(0)) ==
                                  std::future_status::ready;
}

bool LogCallIndex::TakeFinishedBuild() {
  if (!build_finished()) return false;
  index_ = building_.get();
  for (const std::string& call : added_while_building_) {
    if (!index_.Contains(call)) index_.Add(call);
  }
  added_while_building_.clear();
  return true;
}

}  // namespace tavro
