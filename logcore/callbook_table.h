// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CALLBOOK_TABLE_H_
#define TAVRO_LOGCORE_CALLBOOK_TABLE_H_

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "logcore/call_substring_index.h"

namespace tavro {

// The lines of one version of the callbook file, parsed: the first line of
// each call, found by its call with a hash look-up.
class CallbookTable {
 public:
  // The first line of one call; the texts are at most as wide as their
  // columns, so an entry needs no storage of its own.
  struct Entry {
    char call[9];
    char county[2];
    char information[20];
    std::uint8_t call_size;
    std::uint8_t county_size;
    std::uint8_t information_size;
    bool on_first_line;
    std::string_view Call() const { return {call, call_size}; }
  };

  // Call in columns 1-9, county in 11-12, information in 14-33; a line ends
  // at LF and every CR is dropped. Throws, to no caller's use, when `stop`
  // is set part-way.
  static CallbookTable Parse(std::string_view bytes,
                             const std::atomic<bool>& stop);

  // The first line of the call, blanks that end it aside; nothing for a
  // call longer than the nine columns, which never equals a padded call
  // field.
  const Entry* Find(std::string_view call) const;
  // Whether the file had any line at all.
  bool has_lines() const { return has_lines_; }
  // The calls of the lines, trimmed, for the partial-call check.
  const CallSubstringIndex& calls() const { return calls_; }

 private:
  // Open addressing over `entries_`, at most half full. A bucket keeps
  // part of its call's hash, so most probes never touch an entry.
  struct Bucket {
    std::uint32_t entry = 0;  // index + 1; 0 when free
    std::uint32_t tag = 0;
  };

  // Adds the entry unless its call is there already.
  void AddIfNew(const Entry& entry);
  // Room for `count` entries without growing again.
  void Reserve(std::size_t count);
  // The bucket holding `call`, or the free one where it would go.
  std::size_t Probe(std::string_view call, std::size_t hash) const;

  bool has_lines_ = false;
  std::vector<Entry> entries_;  // in the order of the file
  std::vector<Bucket> buckets_;
  CallSubstringIndex calls_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CALLBOOK_TABLE_H_
