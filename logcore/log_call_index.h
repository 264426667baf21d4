// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_LOG_CALL_INDEX_H_
#define TAVRO_LOGCORE_LOG_CALL_INDEX_H_

#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/call_substring_index.h"
#include "logcore/contact_log.h"
#include "logcore/short_key_table.h"

namespace tavro {

// The calls of the log's rows, as ReadLogLine reads them, for the partial-call
// check. Indexing a whole log of a million rows takes most of a second, so
// a log larger than kRowsIndexedAtOnce is indexed on a worker thread:
// neither the start nor a keystroke waits for it. Until TakeFinishedBuild
// takes the new index, the answers hold none of the log's calls; calls of
// rows added meanwhile are added to the new index as it is taken.
//
// Each call is counted in the rows that hold it, so any change of the rows
// costs only the rows it changed: a call new to the log is added, and one
// no row holds any more is left out of the answers.
//
// Used from one thread besides its own worker; destroying it waits for a
// build under way.
class LogCallIndex : public ContactLogView {
 public:
  // Indexed on the calling thread in a few milliseconds.
  static constexpr std::size_t kRowsIndexedAtOnce = 10'000;

  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

  // Whether a build runs on the worker or waits there to be taken.
  bool building() const { return building_.valid(); }
  bool build_finished() const;
  // Takes a finished build, if any; true when it did.
  bool TakeFinishedBuild();

  // As CallSubstringIndex answers, of the calls indexed so far that some
  // row still holds.
  bool Contains(std::string_view text) const;
  std::vector<std::string_view> Find(std::string_view text,
                                     std::size_t limit) const;

 private:
  void Rebuild();
  void Add(std::string_view row);
  void Remove(std::string_view row);

  const LogRows* rows_ = nullptr;
  CallSubstringIndex index_;
  // How many rows hold each call, in capitals.
  ShortKeyTable<std::uint32_t> counts_;
  // Calls that stay in the index with no row holding them any more.
  std::size_t gone_ = 0;
  std::future<CallSubstringIndex> building_;
  // Calls of the rows appended since the build started.
  std::vector<std::string> added_while_building_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_CALL_INDEX_H_
