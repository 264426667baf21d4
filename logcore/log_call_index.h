// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_LOG_CALL_INDEX_H_
#define TAVRO_LOGCORE_LOG_CALL_INDEX_H_

#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/call_substring_index.h"
#include "logcore/contact_log.h"

namespace tavro {

// The calls of the log's rows (columns 50-59, trimmed) for the partial-call
// check. Indexing a whole log of a million rows takes most of a second, so
// a log larger than kRowsIndexedAtOnce is indexed on a worker thread:
// neither the start nor a keystroke waits for it. Until TakeFinishedBuild
// takes the new index, calls() holds none of the log's calls (those it
// held before may be gone from the rows); calls of rows appended meanwhile
// are added to the new index as it is taken.
//
// A logged contact adds its call; any other change of the rows has them
// indexed again when the calls are next asked for, not at every key typed
// in the log pane.
//
// Used from one thread besides its own worker; destroying it waits for a
// build under way.
class LogCallIndex : public ContactLogView {
 public:
  // Indexed on the calling thread in a few milliseconds.
  static constexpr std::size_t kRowsIndexedAtOnce = 10'000;

  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows,
               const RowChange& change) override;

  // Whether a build runs on the worker or waits there to be taken.
  bool building() const { return building_.valid(); }
  bool build_finished() const;
  // Takes a finished build, if any; true when it did.
  bool TakeFinishedBuild();

  // The calls indexed so far, the rows indexed again first when they
  // changed other than by a contact logged.
  const CallSubstringIndex& calls();

 private:
  void Rebuild();
  void Add(std::string_view row);

  const LogRows* rows_ = nullptr;
  bool stale_ = false;
  CallSubstringIndex index_;
  std::future<CallSubstringIndex> building_;
  // Calls of the rows appended since the build started.
  std::vector<std::string> added_while_building_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_CALL_INDEX_H_
