// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_DUPLICATE_INDEX_H_
#define TAVRO_LOGCORE_DUPLICATE_INDEX_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/previous_contact_index.h"
#include "logcore/short_key_table.h"

namespace tavro {

// The duplicate keys of the log's rows (a trimmed call followed by two
// hour characters), compared without regard to letter case. Each key is
// counted, so that a row changed or removed takes its key away only when no
// other row holds it.
class DuplicateIndex : public ContactLogView {
 public:
  // One key per non-blank row: its call, then its hour.
  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;
  // Whether a row holds the key of a call typed in the Call field and the
  // hour characters.
  bool Contains(std::string_view call_text, std::string_view hour) const;
  // How many different keys the rows hold.
  std::size_t size() const { return distinct_; }

 private:
  void AddRow(std::string_view row);
  void RemoveRow(std::string_view row);
  // The row's count of its key; nothing for a blank row.
  std::uint32_t* CountOf(std::string_view row);

  // Folded to lower case. A row's key is at most sixteen bytes; only text
  // typed in the fields can make a longer one, and no row holds that.
  ShortKeyTable<std::uint32_t> keys_;
  std::size_t distinct_ = 0;
};

// What the key release in the Call field shows.
struct DuplicateCheck {
  bool too_short = false;
  bool is_duplicate = false;
  // The last row whose call equals the typed text exactly, letter case and
  // blanks included.
  std::optional<std::string> previous_contact;
};

// `previous` indexes `rows` as they stand.
DuplicateCheck CheckDuplicate(const DuplicateIndex& index,
                              const PreviousContactIndex& previous,
                              std::string_view call_text, std::string_view hour,
                              const LogRows& rows);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_DUPLICATE_INDEX_H_
