// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/entry_captions.h"

namespace tavro {

// Picks the entry form's captions: a contact's for false, a listener's, with the correspondent
// shown, for true.
EntryCaptions CaptionsFor(bool listener) {
  if (!listener) return {"Call:", " Transmis: ", "transmis", false};
  return {"Auzit:", " Corespondent: ", "corespondent", true};
}

}  // namespace tavro
