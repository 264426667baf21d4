// SPDX-License-Identifier: GPL-3.0-or-later

// What a typed character does in each entry field: where Enter sends the
// focus, and which characters a field refuses.

#include "lifecycle/entry_form.h"
#include "logcore/columns.h"

namespace tavro {
namespace {

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The code page's own letters (128 and above) included: an operator may
// log a county as copied.
bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         static_cast<unsigned char>(c) >= 0x80;
}

constexpr const char* kDigitsOnly = "Permis numai numeric !";
constexpr const char* kLettersAndDigitsOnly = "Permis numai litere si cifre !";

// A call typed without its prefix, "8QZX", is a Romanian one.
void AddHomePrefix(std::string& call) {
  if (call.size() >= 2 && IsDigit(call.front())) call = "YO" + call;
}

}  // namespace

KeyVerdict EntryForm::FilterCallKey(char key) {
  EntryFields& fields = contact_.fields;
  if (key != kEnter) return KeyVerdict::kPass;
  if (fields.call.size() >= 2) {
    if (IsDigit(fields.call.front())) {
      AddHomePrefix(fields.call);
      call_check_.CallEdited();
    }
    focus_request_ = Focus::kMinute;
  }
  return KeyVerdict::kDiscard;
}

KeyVerdict EntryForm::FilterCorrespondentKey(char key) {
  if (key != kEnter) return KeyVerdict::kPass;
  AddHomePrefix(contact_.fields.correspondent);
  call_check_.JudgedTextEdited();
  return KeyVerdict::kDiscard;
}

bool EntryForm::MovedToCorrespondent() {
  if (!listener() || !Trimmed(contact_.fields.correspondent).empty())
    return false;
  focus_request_ = Focus::kCorrespondent;
  return true;
}

KeyVerdict EntryForm::FilterHourKey(char key) {
  if (key == kEnter) {
    focus_request_ = Focus::kMinute;
    return KeyVerdict::kDiscard;
  }
  if (IsDigit(key) || key == ' ' || key == kBackspace) return KeyVerdict::kPass;
  // A key dropped without a word looks like a key lost.
  Refuse(kDigitsOnly);
  return KeyVerdict::kDiscard;
}

KeyVerdict EntryForm::FilterMinuteKey(char key) {
  if (key == kEnter) {
    focus_request_ = Focus::kCodeReceived;
    return KeyVerdict::kDiscard;
  }
  if (IsDigit(key) || key == kBackspace) return KeyVerdict::kPass;
  Refuse(kDigitsOnly);
  return KeyVerdict::kDiscard;
}

KeyVerdict EntryForm::FilterRstReceivedKey(char key) {
  if (key != kEnter) return KeyVerdict::kPass;
  focus_request_ = Focus::kCodeReceived;
  return KeyVerdict::kDiscard;
}

KeyVerdict EntryForm::FilterExchangeKey(char key) {
  if (IsLetterOrDigit(key) || key == kBackspace) return KeyVerdict::kPass;
  // A code or county holds letters and digits; anything else is a key
  // meant for another field.
  Refuse(kLettersAndDigitsOnly);
  return KeyVerdict::kDiscard;
}

KeyVerdict EntryForm::FilterCodeReceivedKey(char key) {
  if (key != kEnter) return FilterExchangeKey(key);
  focus_request_ = Focus::kCountyReceived;
  return KeyVerdict::kDiscard;
}

KeyVerdict EntryForm::FilterCountyReceivedKey(char key) {
  if (key != kEnter) return FilterExchangeKey(key);
  return KeyVerdict::kDiscard;
}

KeyVerdict EntryForm::FilterCodeSentKey(char key) {
  if (key != kEnter) return FilterExchangeKey(key);
  focus_request_ = Focus::kCall;
  return KeyVerdict::kDiscard;
}

}  // namespace tavro
