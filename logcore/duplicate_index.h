// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_DUPLICATE_INDEX_H_
#define TAVRO_LOGCORE_DUPLICATE_INDEX_H_

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "logcore/previous_contact_index.h"
#include "logcore/short_key_table.h"

namespace tavro {

// The set of duplicate keys (a trimmed call followed by two hour
// characters), compared without regard to letter case.
class DuplicateIndex {
 public:
  // One key per non-blank row: columns 50-59 trimmed, then columns 20-21.
  void Build(const std::vector<std::string>& rows);
  // Adds the key of a call typed in the Call field and the hour characters.
  void Add(std::string_view call_text, std::string_view hour);
  bool Contains(std::string_view call_text, std::string_view hour) const;
  void Clear() {
    keys_.Clear();
    long_keys_.clear();
  }
  std::size_t size() const { return keys_.size() + long_keys_.size(); }

 private:
  struct Empty {};

  void AddKey(std::string_view call_part, std::string_view hour_part);

  // Folded to lower case. A row's key is at most twelve bytes; only text
  // typed or set in the fields can make a longer one.
  ShortKeyTable<Empty> keys_;
  std::unordered_set<std::string> long_keys_;
};

// What the key release in the Call field shows.
struct DuplicateCheck {
  bool too_short = false;
  bool is_duplicate = false;
  // The last row whose call column (50-58, trimmed) equals the typed text
  // exactly, letter case and blanks included.
  std::optional<std::string> previous_contact;
};

// `previous` indexes `rows` as they stand.
DuplicateCheck CheckDuplicate(const DuplicateIndex& index,
                              const PreviousContactIndex& previous,
                              std::string_view call_text, std::string_view hour,
                              const std::vector<std::string>& rows);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_DUPLICATE_INDEX_H_
