// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_LOG_CALL_INDEX_H_
#define TAVRO_LOGCORE_LOG_CALL_INDEX_H_

#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/call_substring_index.h"

namespace tavro {

// The calls of the log's rows (columns 50-59, trimmed) for the partial-call
// check. Indexing a whole log of a million rows takes most of a second, so
// a log larger than kRowsIndexedAtOnce is indexed on a worker thread:
// neither the start nor a keystroke waits for it. Until TakeFinishedBuild
// takes the new index, calls() holds none of the log's calls (those it
// held before may be gone from the rows); calls of rows appended meanwhile
// are added to the new index as it is taken.
//
// Used from one thread besides its own worker; destroying it waits for a
// build under way.
class LogCallIndex {
 public:
  // Indexed on the calling thread in a few milliseconds.
  static constexpr std::size_t kRowsIndexedAtOnce = 10'000;

  // Indexes the calls of `rows` again.
  void Rebuild(const std::vector<std::string>& rows);
  // The call of a row appended to the log.
  void Add(std::string_view row);

  // Whether a build runs on the worker or waits there to be taken.
  bool building() const { return building_.valid(); }
  bool build_finished() const;
  // Takes a finished build, if any; true when it did.
  bool TakeFinishedBuild();

  const CallSubstringIndex& calls() const { return index_; }

 private:
  CallSubstringIndex index_;
  std::future<CallSubstringIndex> building_;
  // Calls of the rows appended since the build started.
  std::vector<std::string> added_while_building_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_CALL_INDEX_H_
