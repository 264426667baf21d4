// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CALL_CHECK_H_
#define TAVRO_LIFECYCLE_CALL_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lifecycle/callbook_look_up.h"
#include "lifecycle/contest_choice.h"
#include "lifecycle/typed_contact.h"
#include "logcore/contact_log.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_call_index.h"
#include "logcore/previous_contact_index.h"

namespace tavro {

// A call that holds the text typed in the Call field.
struct PartialCall {
  std::string call;
  bool worked = false;  // already in the log in the current duplicate hour
};

inline constexpr std::size_t kMaxPartialCalls = 24;

// Red for a duplicate; with a contest definition, green for a call whose
// county would be a multiplier new in its stage.
enum class CallColour { kBlack, kRed, kNewMultiplier };

// The indexes of the log the call check looks up as the call is typed.
struct LogLookUps {
  const ContactLog& log;
  const DuplicateIndex& duplicates;
  const PreviousContactIndex& previous_contacts;
  LogCallIndex& log_calls;
  const ContestChoice& contest;
};

// What the log and the callbook tell of the call typed: the callbook's
// county and information, the duplicate colour, the previous contact and
// the partial calls. A view of the log, registered after the views it
// reads (the score among them), so that any change of the rows judges the
// call again.
class CallCheck : public ContactLogView {
 public:
  CallCheck(LogLookUps log, TypedContact& contact)
      : log_(log), contact_(contact) {}

  void Reset(const LogRows& rows) override;
  void Changed(const LogRows& rows, const RowChange& change) override;

  CallbookLookUp& callbook() { return callbook_; }
  const CallbookLookUp& callbook() const { return callbook_; }

  void CallEdited();        // throws FileError for an unreadable callbook
  void CallbookReadDone();  // throws as CallEdited
  // The log's calls, indexed on a worker for a large log.
  const LogCallIndex& log_calls() const { return log_.log_calls; }
  void LogCallsIndexDone();
  void CallKeyReleased();
  // The duplicate colour and previous contact, and the partial calls'
  // marks, for the time in the fields: the hour or the date changed.
  void CheckCallAgain();
  // The minute, the county received or a listener's correspondent
  // changed: a contest definition judges the call by them too.
  void JudgedTextEdited() {
    if (log_.contest.score()) CheckCallAgain();
  }
  // Whether the call, at the time in the fields, was worked already: in
  // the duplicate scope of the contest definition, or in the clock hour.
  bool Worked(std::string_view call) const;
  // Nothing shown of a call: the call was emptied.
  void Clear();

  const std::string& previous_contact() const { return previous_contact_; }
  CallColour call_colour() const { return call_colour_; }
  const std::vector<PartialCall>& partial_calls() const {
    return partial_calls_;
  }

 private:
  // `update_callbook` when no look-up has just brought it up to its file.
  void RefreshPartialCalls(bool update_callbook);

  LogLookUps log_;
  TypedContact& contact_;
  CallbookLookUp callbook_;
  std::string previous_contact_;
  CallColour call_colour_ = CallColour::kBlack;
  std::vector<PartialCall> partial_calls_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CALL_CHECK_H_
