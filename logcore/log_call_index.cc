// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_call_index.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "logcore/capitals.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

std::string_view CallOf(std::string_view row) { return ReadLogCall(row); }

}  // namespace

LogCallIndex::Counted LogCallIndex::Indexed(
    std::string_view calls, const std::vector<std::uint32_t>& ends) {
  std::vector<std::string> list;
  list.reserve(ends.size());
  std::uint32_t start = 0;
  for (const std::uint32_t end : ends) {
    list.push_back(Capitals(calls.substr(start, end - start)));
    start = end;
  }
  std::sort(list.begin(), list.end());
  // Counted as the sort brings each call's rows together; the index keeps
  // calls sorted and distinct in their order, so a call's count stands at
  // its number.
  // Sized for the calls there are, the counts with room for an eighth more
  // as the tables of keys have: grown by doubling, they took twice that.
  std::size_t kinds = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i == 0 || list[i] != list[i - 1]) ++kinds;
  }
  Counted counted;
  counted.counts.reserve(kinds + kinds / 8);
  std::vector<std::string> distinct;
  distinct.reserve(kinds);
  for (std::string& call : list) {
    if (distinct.empty() || distinct.back() != call) {
      distinct.push_back(std::move(call));
      counted.counts.push_back(0);
    }
    ++counted.counts.back();
  }
  counted.index.Assign(std::move(distinct));
  return counted;
}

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
  const auto id = index_.IdOf(text);
  return id && counts_[*id] > 0;
}

std::vector<std::string_view> LogCallIndex::Find(std::string_view text,
                                                 std::size_t limit) const {
  return index_.Find(text, limit,
                     [this](std::uint32_t id) { return counts_[id] > 0; });
}

void LogCallIndex::Rebuild() {
  CountBuild();
  const LogRows& rows = *rows_;
  // A build under way is of rows that are gone.
  if (building_.valid()) building_.wait();
  building_ = {};
  changed_while_building_.clear();
  index_ = {};
  counts_.clear();
  // The calls are copied into one buffer, since the rows may change while
  // a worker runs; the sorting and indexing are the slow part.
  std::string calls;
  std::vector<std::uint32_t> ends;
  ends.reserve(rows.size());
  for (const std::string_view row : rows) {
    const std::string_view call = CallOf(row);
    if (call.empty()) continue;
    calls += call;
    ends.push_back(std::uint32_t(calls.size()));
  }
  if (rows.size() <= kRowsIndexedAtOnce) {
    Take(Indexed(calls, ends));
    return;
  }
  try {
    building_ = std::async(std::launch::async,
                           [calls, ends] { return Indexed(calls, ends); });
  } catch (const std::system_error&) {
    // No thread to be had: the work is done here, late rather than never.
    Take(Indexed(calls, ends));
  }
}

void LogCallIndex::Add(std::string_view row) {
  const std::string_view call = CallOf(row);
  if (call.empty()) return;
  if (building_.valid()) {
    changed_while_building_.emplace_back(call, +1);
  } else {
    Count(call, +1);
  }
}

void LogCallIndex::Remove(std::string_view row) {
  const std::string_view call = CallOf(row);
  if (call.empty()) return;
  if (building_.valid()) {
    changed_while_building_.emplace_back(call, -1);
  } else {
    Count(call, -1);
  }
}

void LogCallIndex::Count(std::string_view call, int rows) {
  auto id = index_.IdOf(call);
  if (!id) {
    if (rows < 0) return;
    index_.Add(call);
    counts_.push_back(0);
    id = std::uint32_t(counts_.size() - 1);
  }
  std::uint32_t& count = counts_[*id];
  if (rows > 0) {
    ++count;
  } else if (count > 0) {
    --count;
  }
}

void LogCallIndex::Take(Counted counted) {
  index_ = std::move(counted.index);
  counts_ = std::move(counted.counts);
}

bool LogCallIndex::build_finished() const {
  return building_.valid() && building_.wait_for(std::chrono::seconds(0)) ==
                                  std::future_status::ready;
}

bool LogCallIndex::TakeFinishedBuild() {
  if (!build_finished()) return false;
  Take(building_.get());
  for (const auto& [call, rows] : changed_while_building_) Count(call, rows);
  changed_while_building_.clear();
  return true;
}

}  // namespace tavro
