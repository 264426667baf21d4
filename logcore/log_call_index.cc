// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_call_index.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "logcore/columns.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

std::string_view CallOf(std::string_view row) {
  return Trimmed(TakeColumns(row, log_column::kCall, 10));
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

void LogCallIndex::Changed(const LogRows& rows,
                           const RowChange& change) {
  rows_ = &rows;
  if (!stale_ && change.is_append(rows.size())) {
    Add(rows.back());
  } else {
    stale_ = true;
  }
}

const CallSubstringIndex& LogCallIndex::calls() {
  if (stale_) Rebuild();
  return index_;
}

void LogCallIndex::Rebuild() {
  stale_ = false;
  const LogRows& rows = *rows_;
  // A build under way is of rows that are gone.
  if (building_.valid()) building_.wait();
  building_ = {};
  added_while_building_.clear();
  index_ = {};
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
  if (building_.valid()) {
    added_while_building_.emplace_back(call);
  } else if (!index_.Contains(call)) {
    index_.Add(call);
  }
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
