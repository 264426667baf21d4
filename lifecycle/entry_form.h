// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_ENTRY_FORM_H_
#define TAVRO_LIFECYCLE_ENTRY_FORM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/call_check.h"
#include "lifecycle/entry_captions.h"
#include "lifecycle/entry_keys.h"
#include "lifecycle/status_message.h"
#include "lifecycle/typed_contact.h"

namespace tavro {

// The main window's entry fields: the contact typed, what the log and the
// callbook tell of its call, the key filters, the focus asked for, the
// status message a key caused, and what F12 emptied.
class EntryForm {
 public:
  explicit EntryForm(LogLookUps log) : log_(log), call_check_(log, contact_) {}
  EntryForm(const EntryForm&) = delete;
  EntryForm& operator=(const EntryForm&) = delete;

  TypedContact& contact() { return contact_; }
  const TypedContact& contact() const { return contact_; }
  // A view of the log: its owner registers it.
  CallCheck& call_check() { return call_check_; }
  const CallCheck& call_check() const { return call_check_; }

  // A character typed in `field`, as the table of field by key says:
  // passed, or dropped with the operator told why; Enter moves the cursor
  // on, or is the caller's to log the contact.
  KeyVerdict FilterKey(EntryField field, char key);
  void CodeSentEdited();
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
    return own_sent_ ? own_sent_->rst : contact_.fields.rst_sent;
  }
  const std::string& own_code_sent() const {
    return own_sent_ ? own_sent_->code : contact_.fields.code_sent;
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
  // After the contact's row is in the log: the call emptied and the code
  // sent moved on, then nothing shown of the call; a listener's Transmis
  // fields emptied for the next correspondent. Throws InvalidIntegerError
  // for a serial that is no number, with the call emptied.
  void ContactLogged();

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
  void RestoreAbandonedContact();

  LogLookUps log_;
  TypedContact contact_;
  CallCheck call_check_;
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
