// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_ENTRY_FORM_H_
#define TAVRO_LIFECYCLE_ENTRY_FORM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/contest_choice.h"
#include "lifecycle/entry_captions.h"
#include "lifecycle/entry_fields.h"
#include "lifecycle/status_message.h"
#include "logcore/callbook.h"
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

// Red for a duplicate; with a contest definition, green for a call whose
// county would be a multiplier new in its stage.
enum class CallColour { kBlack, kRed, kNewMultiplier };

// What a key filter does with a typed character.
enum class KeyVerdict {
  kPass,     // the character reaches the field
  kDiscard,  // dropped (or Enter, already handled)
};

// The indexes of the log the entry form looks up as the call is typed.
struct LogLookUps {
  const ContactLog& log;
  const DuplicateIndex& duplicates;
  const PreviousContactIndex& previous_contacts;
  LogCallIndex& log_calls;
  const ContestChoice& contest;
};

// The date of the contest date field.
struct ContestDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The main window's entry fields and what they show of the call typed: the
// callbook's county and information, the duplicate colour, the previous
// contact and the partial calls; the key filters, the focus asked for, the
// status message a key caused, and what F12 emptied.
class EntryForm {
 public:
  explicit EntryForm(LogLookUps log) : log_(log) {}

  EntryFields& fields() { return fields_; }
  const EntryFields& fields() const { return fields_; }

  // The callbook beside the program, read on a worker from start-up on.
  // Throws what its start fails with; the look-ups then find nothing.
  void StartCallbook(const std::string& path);
  // The time on screen when the program starts.
  void StartClock(const std::string& hour, const std::string& minute,
                  const ContestDate& date);

  void CallEdited();  // throws FileError for an unreadable callbook
  bool CallbookReading() const;
  bool CallbookReadFinished() const;
  void CallbookReadDone();  // throws as CallEdited
  bool LogCallsIndexing() const { return log_.log_calls.building(); }
  bool LogCallsIndexFinished() const { return log_.log_calls.build_finished(); }
  void LogCallsIndexDone();
  void CallKeyReleased();
  KeyVerdict FilterCallKey(char key);
  KeyVerdict FilterHourKey(char key);
  KeyVerdict FilterMinuteKey(char key);
  KeyVerdict FilterRstReceivedKey(char key);
  KeyVerdict FilterCodeReceivedKey(char key);
  // Enter is the caller's: it logs the contact.
  KeyVerdict FilterCountyReceivedKey(char key);
  // A listener's Enter in the County received field: true, with the focus
  // sent on, while the correspondent's call, typed last, is still empty.
  bool MovedToCorrespondent();
  // The correspondent's call; Enter is the caller's, as it logs the
  // reception.
  KeyVerdict FilterCorrespondentKey(char key);
  KeyVerdict FilterCodeSentKey(char key);
  void CodeSentEdited();
  void HourEdited() { CheckCallAgain(); }
  // The minute, the county received or a listener's correspondent
  // changed: a contest definition judges the call by them too.
  void JudgedTextEdited() {
    if (log_.contest.score()) CheckCallAgain();
  }
  void KeyTyped() { message_.reset(); }
  void AbandonContact();
  void EntryTyped() { abandoned_.reset(); }
  void ModeEdited();
  // The station became a listener, or transmits again (with `own_county`
  // as its County sent): a listener's Transmis fields hold what each
  // correspondent sent, and the station's own RST and code sent are kept
  // for when it transmits again.
  void EntrantChosen(const std::string& own_county);
  bool listener() const { return log_.contest.listener(); }
  EntryCaptions captions() const { return CaptionsFor(listener()); }
  // The station's own RST and code sent, as the settings keep them.
  const std::string& own_rst_sent() const {
    return own_sent_ ? own_sent_->rst : fields_.rst_sent;
  }
  const std::string& own_code_sent() const {
    return own_sent_ ? own_sent_->code : fields_.code_sent;
  }
  void DateChosen(int year, int month, int day);
  void ChoiceConfirmed() { focus_request_ = Focus::kCall; }
  void ControlTypeConfirmed();
  void AutoCountyChosen() { focus_request_ = Focus::kCall; }
  // The rig's frequency and mode, where the lists hold them.
  void RigReported(std::optional<std::int64_t> hertz,
                   std::optional<std::string> rig_mode);

  // A contact's band, mode, time and call checked, and what it is warned
  // of, before it is logged; false, with the operator told why, when it is
  // not logged yet.
  bool ContactReady();
  // The log line of the contact in the fields.
  std::string LogLine(const std::string& station_callsign) const;
  // The line the contact would be logged with, times padded as they will
  // be: what the contest's rules judge while it is typed.
  std::string TypedLine(std::string_view call) const;
  // After the contact's row is in the log: the call emptied and the code
  // sent moved on; a listener's Transmis fields emptied for the next
  // correspondent. Throws InvalidIntegerError for a serial that is no
  // number, the rest done.
  void ContactLogged();
  // What the last contact left on screen is cleared.
  void ContactCleared();
  // The Call colour for the log as it stands now.
  void ColourCallAgain();

  // The County sent and County received texts padded to three characters.
  struct PaddedCounties {
    std::string sent;
    std::string received;
  };
  PaddedCounties PadCounties() const;

  const std::string& contest_date_text() const { return date_text_; }
  const ContestDate& contest_date() const { return date_; }
  const std::string& normalised_call() const { return normalised_call_; }
  const std::string& callbook_information() const { return information_; }
  // The callbook as last read; nothing when it could not be started.
  const Callbook* callbook() const { return callbook_ ? &*callbook_ : nullptr; }
  const std::string& previous_contact() const { return previous_contact_; }
  CallColour call_colour() const { return call_colour_; }
  const std::vector<PartialCall>& partial_calls() const {
    return partial_calls_;
  }
  static constexpr std::size_t kMaxPartialCalls = 24;

  const std::optional<StatusMessage>& message() const { return message_; }
  void Show(StatusMessage message) { message_ = std::move(message); }
  void Report(std::string text) {
    Show(StatusMessage::Report(std::move(text)));
  }
  void Refuse(std::string text) {
    Show(StatusMessage::Refusal(std::move(text)));
  }
  void RequestFocus(Focus focus) { focus_request_ = focus; }
  std::optional<Focus> TakeFocusRequest() {
    return std::exchange(focus_request_, std::nullopt);
  }

 private:
  // `update_callbook` when no look-up has just brought it up to its file.
  void RefreshPartialCalls(bool update_callbook);
  // The duplicate colour and previous contact, and the partial calls' marks,
  // for the time in the fields.
  void CheckCallAgain();
  // Whether the call, at the time in the fields, was worked already: in
  // the duplicate scope of the contest definition, or in the clock hour.
  bool Worked(std::string_view call) const;
  void RestoreAbandonedContact();
  // A typed character of a code or a county.
  KeyVerdict FilterExchangeKey(char key);

  LogLookUps log_;
  EntryFields fields_;
  ContestDate date_;
  std::string date_text_;
  std::string normalised_call_;
  std::string information_;  // the callbook information line
  std::string previous_contact_;
  CallColour call_colour_ = CallColour::kBlack;
  std::vector<PartialCall> partial_calls_;
  // What the last look-up left in the County received field.
  std::string county_looked_up_;
  std::optional<Callbook> callbook_;
  // The texts the last F12 emptied, until something is typed.
  struct AbandonedTexts {
    std::string call;
    std::string correspondent;
    std::string code_received;
    std::string county_received;
  };
  std::optional<AbandonedTexts> abandoned_;
  // The contact the operator was warned of (an exchange missing, a county
  // unknown, a band or mode outside the contest): Enter again on the same
  // texts logs it as it is.
  std::optional<EntryFields> warned_contact_;
  std::optional<Focus> focus_request_;
  std::optional<StatusMessage> message_;
  // The code sent the last time "Serial" was in force: the station's own
  // serial, which a relay in between does not move.
  std::optional<std::string> own_serial_;
  // While a listener keeps the log: the station's own RST and code sent.
  struct OwnSent {
    std::string rst;
    std::string code;
  };
  std::optional<OwnSent> own_sent_;
};

// The code sent of the contact after `logged`, by the control type: the
// next serial, the code received to relay, or the same fixed code. Throws
// InvalidIntegerError for a serial that is no number.
std::string CodeSentAfter(const EntryFields& logged);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_ENTRY_FORM_H_
