// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_ENTRY_FORM_H_
#define TAVRO_LIFECYCLE_ENTRY_FORM_H_

#include <cstdint>
#include <optional>
#include <string>

#include "lifecycle/call_check.h"
#include "lifecycle/entry_keys.h"
#include "lifecycle/entry_prompt.h"
#include "lifecycle/sent_exchange.h"
#include "lifecycle/typed_contact.h"

namespace tavro {

// The main window's entry fields, by their parts: the contact typed, what
// the log and the callbook tell of its call, the station's own exchange
// sent, and what the handlers ask the window to show. What remains here
// crosses those parts: the keys, F12, the lists and the date, the rig's
// readings and the contact made ready and logged.
class EntryForm {
 public:
  explicit EntryForm(LogLookUps log)
      : log_(log),
        call_check_(log, contact_),
        sent_(contact_.fields, log.contest) {}
  EntryForm(const EntryForm&) = delete;
  EntryForm& operator=(const EntryForm&) = delete;

  TypedContact& contact() { return contact_; }
  const TypedContact& contact() const { return contact_; }
  // A view of the log: its owner registers it.
  CallCheck& call_check() { return call_check_; }
  const CallCheck& call_check() const { return call_check_; }
  SentExchange& sent() { return sent_; }
  const SentExchange& sent() const { return sent_; }
  EntryPrompt& prompt() { return prompt_; }

  // A character typed in `field`, as the table of field by key says:
  // passed, or dropped with the operator told why; Enter moves the cursor
  // on, or is the caller's to log the contact.
  KeyVerdict FilterKey(EntryField field, char key);
  // F12: the call and the exchange received emptied, the cursor in Call;
  // on an emptied contact, the texts the last F12 emptied come back.
  void AbandonContact();
  void EntryTyped() { abandoned_.reset(); }
  void ModeEdited();
  void DateChosen(int year, int month, int day);
  // A band, the mode, the date or "Auto - Jud" confirmed.
  void ChoiceConfirmed() { prompt_.RequestFocus(Focus::kCall); }
  void ControlTypeConfirmed();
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

 private:
  LogLookUps log_;
  TypedContact contact_;
  CallCheck call_check_;
  SentExchange sent_;
  EntryPrompt prompt_;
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
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_ENTRY_FORM_H_
