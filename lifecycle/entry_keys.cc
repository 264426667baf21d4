// SPDX-License-Identifier: GPL-3.0-or-later

// What a typed character does in each entry field: which characters the
// field takes, and what Enter does there, as one table of field by key.

#include "lifecycle/entry_keys.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "lifecycle/entry_form.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';

// The characters a field takes, Backspace always among them.
enum class Takes {
  kAny,
  kDigits,
  kDigitsAndBlank,
  // The code page's own letters (128 and above) included: an operator may
  // log a county as copied.
  kLettersAndDigits,
};

// What Enter does in a field.
enum class OnEnter {
  kMoveOn,  // the cursor goes to `next`
  // A call typed without its prefix, "8QZX", gets the Romanian one and is
  // looked up; from two characters on the cursor goes to `next`.
  kCompleteCall,
  // The correspondent gets its prefix, and the reception is logged.
  kCompleteCorrespondentAndLog,
  // The contact is logged; a listener's goes first to its correspondent,
  // typed last, while that is still empty.
  kLogOrAskCorrespondent,
};

struct FieldKeys {
  EntryField field;
  Takes takes;
  OnEnter enter;
  Focus next = Focus::kCall;
};

constexpr FieldKeys kFieldKeys[] = {
    {EntryField::kCall, Takes::kAny, OnEnter::kCompleteCall, Focus::kMinute},
    {EntryField::kHour, Takes::kDigitsAndBlank, OnEnter::kMoveOn,
     Focus::kMinute},
    {EntryField::kMinute, Takes::kDigits, OnEnter::kMoveOn,
     Focus::kCodeReceived},
    {EntryField::kRstReceived, Takes::kAny, OnEnter::kMoveOn,
     Focus::kCodeReceived},
    {EntryField::kCodeReceived, Takes::kLettersAndDigits, OnEnter::kMoveOn,
     Focus::kCountyReceived},
    {EntryField::kCountyReceived, Takes::kLettersAndDigits,
     OnEnter::kLogOrAskCorrespondent},
    {EntryField::kCorrespondent, Takes::kAny,
     OnEnter::kCompleteCorrespondentAndLog},
    {EntryField::kCodeSent, Takes::kLettersAndDigits, OnEnter::kMoveOn,
     Focus::kCall},
};

// The rows stand in the order of the fields, so a field finds its own.
constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < std::size(kFieldKeys); ++i) {
    if (kFieldKeys[i].field != EntryField(i)) return false;
  }
  return true;
}
static_assert(InFieldOrder() &&
              std::size(kFieldKeys) == std::size_t(EntryField::kCodeSent) + 1);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool Accepts(Takes takes, char key) {
  switch (takes) {
    case Takes::kAny:
      return true;
    case Takes::kDigits:
      return IsDigit(key) || key == kBackspace;
    case Takes::kDigitsAndBlank:
      return IsDigit(key) || key == ' ' || key == kBackspace;
    case Takes::kLettersAndDigits:
      return IsLetterOrDigit(key) || key == kBackspace;
  }
  return false;
}

// A code or county holds letters and digits; anything else is a key meant
// for another field. A key dropped without a word looks like a key lost.
const char* RefusalOf(Takes takes) {
  return takes == Takes::kLettersAndDigits ? "Permis numai litere si cifre !"
                                           : "Permis numai numeric !";
}

void AddHomePrefix(std::string& call) {
  if (call.size() >= 2 && IsDigit(call.front())) call = "YO" + call;
}

}  // namespace

KeyVerdict EntryForm::FilterKey(EntryField field, char key) {
  const FieldKeys& keys = kFieldKeys[std::size_t(field)];
  if (key != kEnter) {
    if (Accepts(keys.takes, key)) return KeyVerdict::kPass;
    prompt_.Refuse(RefusalOf(keys.takes));
    return KeyVerdict::kDiscard;
  }
  EntryFields& fields = contact_.fields;
  switch (keys.enter) {
    case OnEnter::kMoveOn:
      prompt_.RequestFocus(keys.next);
      break;
    case OnEnter::kCompleteCall:
      if (fields.call.size() < 2) break;
      if (IsDigit(fields.call.front())) {
        AddHomePrefix(fields.call);
        call_check_.CallEdited();
      }
      prompt_.RequestFocus(keys.next);
      break;
    case OnEnter::kCompleteCorrespondentAndLog:
      AddHomePrefix(fields.correspondent);
      call_check_.JudgedTextEdited();
      return KeyVerdict::kLogContact;
    case OnEnter::kLogOrAskCorrespondent:
      if (!log_.contest.listener() || !Trimmed(fields.correspondent).empty()) {
        return KeyVerdict::kLogContact;
      }
      prompt_.RequestFocus(Focus::kCorrespondent);
      break;
  }
  return KeyVerdict::kDiscard;
}

}  // namespace tavro
