// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_CALL_SUBSTRING_INDEX_H_
#define TAVRO_LOGCORE_CALL_SUBSTRING_INDEX_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// Calls found by any three or more characters they contain, without regard
// to letter case, quickly enough for every keystroke: each run of three
// characters lists the calls holding it, so a search reads only the
// shortest such list of the typed text instead of every call.
class CallSubstringIndex {
 public:
  // Replaces the calls; each is kept once, in capitals.
  void Assign(std::vector<std::string> calls);
  // One call more, kept apart from the lists until the next Assign.
  void Add(std::string_view call);
  bool Contains(std::string_view text) const;
  // A call's number, in any letter case: the assigned calls are numbered
  // from 0 in alphabetical order, the added ones after them as added.
  std::optional<std::uint32_t> IdOf(std::string_view text) const;
  // Up to `limit` calls that contain `text` (three characters or more;
  // fewer find nothing), in alphabetical order of the assigned calls, then
  // the added ones; with `held`, only the calls whose number it keeps. A
  // call may come twice when added twice.
  std::vector<std::string_view> Find(
      std::string_view text, std::size_t limit,
      const std::function<bool(std::uint32_t)>& held = {}) const;
  std::size_t size() const {
    return (starts_.empty() ? 0 : starts_.size() - 1) + added_.size();
  }

 private:
  std::string_view Call(std::uint32_t id) const {
    return std::string_view(text_).substr(starts_[id],
                                          starts_[id + 1] - starts_[id]);
  }

  // The calls, sorted, one after the other: call i is text_ from starts_[i]
  // to starts_[i + 1].
  std::string text_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::string> added_;
  // The ids of the calls holding each run of three characters, in order,
  // one list after the other, each id as its gap from the one before (the
  // first from 0) in one to five bytes: the list of run r is
  // id_gaps_[first_[r], first_[r + 1]). Both empty for a few calls, which
  // a search reads one by one.
  std::vector<std::uint32_t> first_;
  std::vector<std::uint8_t> id_gaps_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CALL_SUBSTRING_INDEX_H_
