// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CALLBOOK_LOOK_UP_H_
#define TAVRO_LIFECYCLE_CALLBOOK_LOOK_UP_H_

#include <optional>
#include <string>

#include "lifecycle/entry_fields.h"
#include "logcore/callbook.h"

namespace tavro {

// The callbook beside the program, read on a worker from start-up on, and
// what it told of the call typed last: its information line, and the
// county it filled in.
class CallbookLookUp {
 public:
  // Throws what its start fails with; the look-ups then find nothing.
  void Start(const std::string& path);
  bool reading() const { return book_ && book_->reading(); }
  bool read_finished() const { return book_ && book_->read_finished(); }
  // Takes a finished read, if any; true when a look-up may now answer
  // otherwise.
  bool TakeFinishedRead() { return book_ && book_->TakeFinishedRead(); }

  // The call in `fields` looked up, the county received filled in with
  // `fill_county`; too short a call empties both. True when the callbook
  // was asked, and so brought up to its file. Throws FileError for an
  // unreadable callbook.
  bool LookUp(EntryFields& fields, bool fill_county);
  // Whether the operator typed a county since the last look-up.
  bool county_typed(const EntryFields& fields) const {
    return fields.county_received != county_looked_up_;
  }
  // The callbook's calls for the partial-call check, with `update` brought
  // up to its file first; a file that cannot be read is the look-up's to
  // tell, and the calls read before serve meanwhile.
  const CallSubstringIndex& Calls(bool update);
  void Clear() { information_.clear(); }

  const std::string& information() const { return information_; }
  // The callbook as last read; nothing when it could not be started.
  const Callbook* book() const { return book_ ? &*book_ : nullptr; }

 private:
  std::optional<Callbook> book_;
  std::string information_;
  // What the last look-up left in the County received field.
  std::string county_looked_up_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CALLBOOK_LOOK_UP_H_
