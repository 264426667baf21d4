// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/call_substring_index.h"

#include <algorithm>

#include "logcore/capitals.h"

namespace tavro {
namespace {

// Calls are written with digits, letters and '/': each has a code of its
// own in six bits, every other character shares the last code (a search
// checks each call it reads, so a shared code costs time, never a wrong
// answer).
constexpr std::uint32_t kCodes = 64;
constexpr std::uint32_t kRuns = kCodes * kCodes * kCodes;
// Fewer calls than this are read one by one at each search, which takes
// less than filling and scanning the table of runs once (a mebibyte).
constexpr std::size_t kCallsIndexed = 2048;

std::uint32_t Code(char c) {
  if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
  if (c >= 'A' && c <= 'Z') return std::uint32_t(10 + c - 'A');
  if (c >= 'a' && c <= 'z') return std::uint32_t(10 + c - 'a');
  if (c == '/') return 36;
  return kCodes - 1;
}

std::uint32_t Run(std::string_view text, std::size_t at) {
  return (Code(text[at]) * kCodes + Code(text[at + 1])) * kCodes +
         Code(text[at + 2]);
}

}  // namespace

void CallSubstringIndex::Assign(std::vector<std::string> calls) {
  for (std::string& call : calls) call = Capitals(call);
  std::sort(calls.begin(), calls.end());
  calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  added_.clear();
  if (calls.empty()) {
    // The table of runs is a mebibyte to fill and scan; no calls need none.
    text_.clear();
    starts_.clear();
    first_.clear();
    ids_.clear();
    return;
  }
  // One buffer for all the calls: a string of its own each would cost
  // more than the call for a callbook of a hundred thousand.
  std::size_t bytes = 0;
  for (const std::string& call : calls) bytes += call.size();
  text_.clear();
  text_.reserve(bytes);
  starts_.clear();
  starts_.reserve(calls.size() + 1);
  for (const std::string& call : calls) {
    starts_.push_back(std::uint32_t(text_.size()));
    text_ += call;
  }
  starts_.push_back(std::uint32_t(text_.size()));
  calls = {};
  first_.clear();
  ids_.clear();
  if (starts_.size() - 1 < kCallsIndexed) return;

  // Counted, then placed: two passes over the calls, no sorting of runs.
  first_.assign(kRuns + 1, 0);
  for (std::uint32_t id = 0; id + 1 < starts_.size(); ++id) {
    const std::string_view call = Call(id);
    for (std::size_t at = 0; at + 3 <= call.size(); ++at) {
      ++first_[Run(call, at) + 1];
    }
  }
  for (std::uint32_t run = 0; run < kRuns; ++run) {
    first_[run + 1] += first_[run];
  }
  ids_.resize(first_[kRuns]);
  std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
  for (std::uint32_t id = 0; id + 1 < starts_.size(); ++id) {
    const std::string_view call = Call(id);
    for (std::size_t at = 0; at + 3 <= call.size(); ++at) {
      const std::uint32_t run = Run(call, at);
      // A run twice in one call lists the call once.
      const std::uint32_t slot = next[run];
      if (slot == first_[run] || ids_[slot - 1] != id) {
        ids_[slot] = id;
        ++next[run];
      }
    }
  }
  // Slots left over by runs met twice in one call are closed up.
  std::uint32_t kept = 0;
  for (std::uint32_t run = 0; run < kRuns; ++run) {
    const std::uint32_t begin = first_[run];
    first_[run] = kept;
    for (std::uint32_t slot = begin; slot < next[run]; ++slot) {
      ids_[kept++] = ids_[slot];
    }
  }
  first_[kRuns] = kept;
  ids_.resize(kept);
}

void CallSubstringIndex::Add(std::string_view call) {
  added_.push_back(Capitals(call));
}

bool CallSubstringIndex::Contains(std::string_view text) const {
  return IdOf(text).has_value();
}

std::optional<std::uint32_t> CallSubstringIndex::IdOf(
    std::string_view text) const {
  const std::string capitals = Capitals(text);
  const auto assigned = std::uint32_t(starts_.empty() ? 0 : starts_.size() - 1);
  std::uint32_t low = 0;
  std::uint32_t high = assigned;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (Call(middle) < capitals) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < assigned && Call(low) == capitals) return low;
  const auto added = std::find(added_.begin(), added_.end(), capitals);
  if (added == added_.end()) return std::nullopt;
  return assigned + std::uint32_t(added - added_.begin());
}

std::vector<std::string_view> CallSubstringIndex::Find(
    std::string_view text, std::size_t limit,
    const std::function<bool(std::uint32_t)>& held) const {
  std::vector<std::string_view> found;
  if (text.size() < 3 || limit == 0) return found;
  const std::string capitals = Capitals(text);
  auto take = [&](std::uint32_t id, std::string_view call) {
    if (call.find(capitals) != std::string_view::npos && (!held || held(id))) {
      found.push_back(call);
    }
  };
  const auto assigned = std::uint32_t(starts_.empty() ? 0 : starts_.size() - 1);
  if (assigned > 0 && first_.empty()) {
    for (std::uint32_t id = 0; id < assigned && found.size() < limit; ++id) {
      take(id, Call(id));
    }
  } else if (assigned > 0) {
    std::uint32_t shortest = Run(capitals, 0);
    for (std::size_t at = 1; at + 3 <= capitals.size(); ++at) {
      const std::uint32_t run = Run(capitals, at);
      if (first_[run + 1] - first_[run] <
          first_[shortest + 1] - first_[shortest]) {
        shortest = run;
      }
    }
    for (std::uint32_t slot = first_[shortest];
         slot < first_[shortest + 1] && found.size() < limit; ++slot) {
      take(ids_[slot], Call(ids_[slot]));
    }
  }
  for (std::size_t i = 0; i < added_.size() && found.size() < limit; ++i) {
    take(assigned + std::uint32_t(i), added_[i]);
  }
  return found;
}

}  // namespace tavro
