// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_ENTRY_KEYS_H_
#define TAVRO_LIFECYCLE_ENTRY_KEYS_H_

namespace tavro {

// The entry fields whose typed characters a filter sees first.
enum class EntryField {
  kCall,
  kHour,
  kMinute,
  kRstReceived,
  kCodeReceived,
  kCountyReceived,
  kCorrespondent,  // a listener's
  kCodeSent,
};

// What a key filter does with a typed character.
enum class KeyVerdict {
  kPass,     // the character reaches the field
  kDiscard,  // dropped (or Enter, already handled)
  // Enter that logs the contact: the caller's to do, as it crosses the
  // form.
  kLogContact,
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_ENTRY_KEYS_H_
