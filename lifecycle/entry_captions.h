// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_ENTRY_CAPTIONS_H_
#define TAVRO_LIFECYCLE_ENTRY_CAPTIONS_H_

#include <string>

namespace tavro {

// The captions of the entry fields that follow who keeps the log. A
// listener's row has the station heard in the Call column with what it
// sent in the Receptionat columns, and its correspondent where a contact
// has the own call, with what the correspondent sent, when heard, in the
// Transmis columns.
struct EntryCaptions {
  std::string call;        // the Call field's caption
  std::string sent_group;  // the title of the Transmis fields' group
  // The word a screen reader hears after each of that group's captions.
  std::string sent_side;
  // Whether the correspondent's call field ("Corespondent:") shows: a
  // listener's.
  bool correspondent = false;
};

EntryCaptions CaptionsFor(bool listener);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_ENTRY_CAPTIONS_H_
