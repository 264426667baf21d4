// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/call_check.h"

#include <algorithm>
#include <utility>

#include "logcore/log_line.h"

namespace tavro {

// Keeps what is shown about the typed call in step with the log, the callbook and the entry
// fields. An edit runs the callbook look-up and then rebuilds the partial calls, while a key
// release sets the colour and the previous contact. A change of the log repeats the judging and
// the partial list for the call in the field, without a new look-up. Work that ends later, a
// callbook read or an index build, is taken up by its own Done method, which refreshes what
// depends on it.
void CallCheck::Reset(const LogRows&) { CheckCallAgain(); }

void CallCheck::Changed(const LogRows&, const RowChange&) { CheckCallAgain(); }

void CallCheck::CallEdited() {
  EntryFields& fields = contact_.fields;
  // A listener sends no county, yet copies the heard station's.
  const bool fill_county = fields.auto_county && (log_.contest.listener() ||
                                                  !fields.county_sent.empty());
  const bool looked_up = callbook_.LookUp(fields, fill_county);
  // The look-up has brought the callbook up to its file already.
  RefreshPartialCalls(/*update_callbook=*/!looked_up);
}

void CallCheck::CallbookReadDone() {
  if (!callbook_.TakeFinishedRead()) return;
  EntryFields& fields = contact_.fields;
  if (fields.call.size() < 4) {
    // The look-up's outputs stay empty for so short a call.
    RefreshPartialCalls(/*update_callbook=*/false);
    return;
  }
  // A county the operator typed since the look-up is theirs to keep.
  const bool county_typed = callbook_.county_typed(fields);
  // Copied before CallEdited runs, because its look-up writes to this same field.
  const std::string county = fields.county_received;
  auto keep_typed_county = [&] {
    if (county_typed) fields.county_received = county;
  };
  try {
    CallEdited();
  } catch (...) {
    // The typed county is put back on the failing path too, and the exception still reaches the
    // caller.
    keep_typed_county();
    throw;
  }
  keep_typed_county();
}

// Takes up to 24 matches from each index, merges them without repeats and cuts the result to 24.
// The entries of found are views, so the strings behind them, capitals included, must live until
// the last loop has copied them.
void CallCheck::RefreshPartialCalls(bool update_callbook) {
  partial_calls_.clear();
  const std::string& text = contact_.fields.call;
  if (text.size() < 3) return;
  const CallSubstringIndex& callbook_calls = callbook_.Calls(update_callbook);
  const LogCallIndex& log_calls = log_.log_calls;
  std::vector<std::string_view> found =
      callbook_calls.Find(text, kMaxPartialCalls);
  const std::vector<std::string_view> logged =
      log_calls.Find(text, kMaxPartialCalls);
  found.insert(found.end(), logged.begin(), logged.end());
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // The equal call leads even when more than the limit contain the text.
  std::string capitals = text;
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  const auto equal = std::find(found.begin(), found.end(), capitals);
  if (equal != found.end()) {
    // Only the equal call moves and the rest stay sorted: for "abc" typed, 1ABC, ABC, ABCD becomes
    // ABC, 1ABC, ABCD.
    std::rotate(found.begin(), equal, equal + 1);
  } else if (callbook_calls.Contains(capitals) ||
             log_calls.Contains(capitals)) {
    found.insert(found.begin(), capitals);
  }
  // Cut only now, with the equal call already in front, so that it is not among those dropped.
  if (found.size() > kMaxPartialCalls) found.resize(kMaxPartialCalls);
  for (std::string_view call : found) {
    partial_calls_.push_back(PartialCall{std::string(call), Worked(call)});
  }
}

void CallCheck::LogCallsIndexDone() {
  if (log_.log_calls.TakeFinishedBuild()) {
    RefreshPartialCalls(/*update_callbook=*/false);
  }
}

void CallCheck::CallKeyReleased() {
  const EntryFields& fields = contact_.fields;
  const DuplicateCheck check =
      CheckDuplicate(log_.duplicates, log_.previous_contacts, fields.call,
                     contact_.HourToLog(), log_.log.rows());
  if (check.too_short) {
    previous_contact_.clear();
    return;
  }
  // Stands only without a contest score; with one, the score's verdict replaces it below.
  call_colour_ = check.is_duplicate ? CallColour::kRed : CallColour::kBlack;
  if (const ContestScore* score = log_.contest.score()) {
    const std::string line = contact_.TypedLine(fields.call);
    const auto typed = ReadContestContact(line);
    const auto judged =
        typed ? score->Check(*typed) : ContestScore::TypedCheck();
    call_colour_ = judged.duplicate        ? CallColour::kRed
                   : judged.new_multiplier ? CallColour::kNewMultiplier
                                           : CallColour::kBlack;
    // The contact the rules find it a duplicate of, which need not be the
    // call's last one.
    if (judged.earlier_row) {
      previous_contact_ =
          " " + std::string(log_.log.rows()[*judged.earlier_row]);
      // Leaves before the last line, which would put the call's latest contact over the row the
      // score named.
      return;
    }
  }
  if (check.previous_contact) previous_contact_ = " " + *check.previous_contact;
}

bool CallCheck::Worked(std::string_view call) const {
  const ContestScore* score = log_.contest.score();
  if (!score) return log_.duplicates.Contains(call, contact_.HourToLog());
  const std::string line = contact_.TypedLine(call);
  const auto contact = ReadContestContact(line);
  // A line that does not read as a contest contact counts as not worked.
  return contact && score->Check(*contact).duplicate;
}

void CallCheck::CheckCallAgain() {
  if (contact_.fields.call.empty()) return;
  CallKeyReleased();
  RefreshPartialCalls(/*update_callbook=*/false);
}

void CallCheck::Clear() {
  callbook_.Clear();
  previous_contact_.clear();
  partial_calls_.clear();
  call_colour_ = CallColour::kBlack;
}

}  // namespace tavro
