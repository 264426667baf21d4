// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/callbook_look_up.h"

#include <utility>

#include "platform/file_error.h"

namespace tavro {

// Owns the callbook and lends it to the call check: once started, it reads in the background,
// fills the county and information for a call, and offers its calls for partial matching. Before
// the start, look-ups report false and the list of calls is empty.
void CallbookLookUp::Start(const std::string& path) {
  book_.emplace(path);
  book_->LoadInBackground();
}

bool CallbookLookUp::LookUp(EntryFields& fields, bool fill_county) {
  const std::string& call = fields.call;
  bool looked_up = false;
  if (!call.empty()) {
    const std::string normalised = NormaliseCall(call);
    if (normalised.size() > 4 && book_) {
      looked_up = true;
      CallbookOutputs outputs{fields.county_received, information_};
      book_->LookUp(normalised, fill_county, outputs);
      fields.county_received = std::move(outputs.county_received);
      information_ = std::move(outputs.information);
    }
  }
  if (call.size() < 4) {
    fields.county_received.clear();
    information_.clear();
  }
  // Taken after the clearing above, so it is empty for a call under four characters.
  county_looked_up_ = fields.county_received;
  return looked_up;
}

const CallSubstringIndex& CallbookLookUp::Calls(bool update) {
  // Static, so the returned reference stays valid after the call.
  static const CallSubstringIndex kNoCalls;
  if (!book_) return kNoCalls;
  try {
    if (update) book_->Update();
  } catch (const FileError&) {
    // The look-up tells the operator about an unreadable callbook.
  }
  return book_->calls();
}

}  // namespace tavro
