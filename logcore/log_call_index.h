// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_LOG_CALL_INDEX_H_
#define TAVRO_LOGCORE_LOG_CALL_INDEX_H_

#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logcore/call_substring_index.h"
#include "logcore/contact_log.h"

namespace tavro {

// The calls of the log's rows, as ReadLogLine reads them, for the partial-call
// check. Indexing a whole log of a million rows takes most of a second, so
// a log larger than kRowsIndexedAtOnce is indexed on a worker thread:
// neither the start nor a keystroke waits for it. Until TakeFinishedBuild
// takes the new index, the answers hold none of the log's calls; the calls
// of rows changed meanwhile are counted in the new index as it is taken.
//
// Each call is counted in the rows that hold it, by its number in the
// index, so any change of the rows costs only the rows it changed: a call
// new to the log is added, and one no row holds any more is left out of
// the answers.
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
  // An index of calls and how many rows hold each, by its number there.
  struct Counted {
    CallSubstringIndex index;
    std::vector<std::uint32_t> counts;
  };
  // The calls held one after the other in `calls`, each ending where
  // `ends` says.
  static Counted Indexed(std::string_view calls,
                         const std::vector<std::uint32_t>& ends);

  void Rebuild();
  void Take(Counted counted);
  void Add(std::string_view row);
  void Remove(std::string_view row);
  // One row more (+1) or fewer (-1) holds `call`.
  void Count(std::string_view call, int rows);

  const LogRows* rows_ = nullptr;
  CallSubstringIndex index_;
  std::vector<std::uint32_t> counts_;
  std::future<Counted> building_;
  // The calls of the rows changed since the build started, as counted.
  std::vector<std::pair<std::string, int>> changed_while_building_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_CALL_INDEX_H_
