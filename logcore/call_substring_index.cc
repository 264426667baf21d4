// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/call_substring_index.h"

#include <algorithm>

#include "logcore/capitals.h"

namespace tavro {
namespace {

// Calls are written with digits, letters and '/': each has a code of its
// own, every other character shares the last code (a search checks each
// call it reads, so a shared code costs time, never a wrong answer). No
// more codes than these, so that the table of runs takes a fifth of the
// mebibyte that six bits a character would.
constexpr std::uint32_t kCodes = 38;
constexpr std::uint32_t kRuns = kCodes * kCodes * kCodes;
// Fewer calls than this are read one by one at each search, which takes
// less than filling and scanning the table of runs once.
constexpr std::size_t kCallsIndexed = 2048;

std::uint32_t Code(char c) {
  if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
  if (c >= 'A' && c <= 'Z') return std::uint32_t(10 + c - 'A');
  if (c >= 'a' && c <= 'z') return std::uint32_t(10 + c - 'a');
  if (c == '/') return 36;
  return kCodes - 1;
}

// A gap between two ids of a list, seven bits a byte, the lowest first;
// the high bit of a byte says another follows.
std::size_t GapBytes(std::uint32_t gap) {
  std::size_t bytes = 1;
  for (; gap >= 0x80; gap >>= 7) ++bytes;
  return bytes;
}

void PutGap(std::uint32_t gap, std::uint8_t*& at) {
  for (; gap >= 0x80; gap >>= 7) *at++ = std::uint8_t(gap | 0x80);
  *at++ = std::uint8_t(gap);
}

std::uint32_t TakeGap(const std::uint8_t*& at) {
  std::uint32_t gap = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = *at++;
    gap |= std::uint32_t(byte & 0x7F) << shift;
    if (byte < 0x80) return gap;
  }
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
    // The table of runs is a fifth of a mebibyte to fill and scan; no calls
    // need none.
    text_.clear();
    starts_.clear();
    first_.clear();
    id_gaps_.clear();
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
  id_gaps_.clear();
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
  std::vector<std::uint32_t> ids(first_[kRuns]);
  std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
  for (std::uint32_t id = 0; id + 1 < starts_.size(); ++id) {
    const std::string_view call = Call(id);
    for (std::size_t at = 0; at + 3 <= call.size(); ++at) {
      const std::uint32_t run = Run(call, at);
      // A run twice in one call lists the call once.
      const std::uint32_t slot = next[run];
      if (slot == first_[run] || ids[slot - 1] != id) {
        ids[slot] = id;
        ++next[run];
      }
    }
  }
  // Each list kept as the gaps between its ids, which most take a byte or
  // two of where an id takes four.
  std::size_t gap_bytes = 0;
  for (std::uint32_t run = 0; run < kRuns; ++run) {
    for (std::uint32_t slot = first_[run]; slot < next[run]; ++slot) {
      gap_bytes +=
          GapBytes(slot == first_[run] ? ids[slot] : ids[slot] - ids[slot - 1]);
    }
  }
  id_gaps_.resize(gap_bytes);
  std::uint8_t* gaps = id_gaps_.data();
  for (std::uint32_t run = 0; run < kRuns; ++run) {
    const std::uint32_t begin = first_[run];
    first_[run] = std::uint32_t(gaps - id_gaps_.data());
    for (std::uint32_t slot = begin; slot < next[run]; ++slot) {
      PutGap(slot == begin ? ids[slot] : ids[slot] - ids[slot - 1], gaps);
    }
  }
  first_[kRuns] = std::uint32_t(gap_bytes);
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
    const std::uint8_t* gaps = id_gaps_.data() + first_[shortest];
    const std::uint8_t* const end = id_gaps_.data() + first_[shortest + 1];
    for (std::uint32_t id = 0; gaps < end && found.size() < limit;) {
      id += TakeGap(gaps);
      take(id, Call(id));
    }
  }
  for (std::size_t i = 0; i < added_.size() && found.size() < limit; ++i) {
    take(assigned + std::uint32_t(i), added_[i]);
  }
  return found;
}

}  // namespace tavro
