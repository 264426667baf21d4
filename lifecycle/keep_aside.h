// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_KEEP_ASIDE_H_
#define TAVRO_LIFECYCLE_KEEP_ASIDE_H_

#include <string>

#include "platform/clock.h"

namespace tavro {

// A file that existed but could not be read is never written over: it is
// renamed to its name with ".necitit-" and the date and time `now`, and
// the new name returned. An earlier copy is never replaced: the next free
// name is taken. Throws FileError.
std::string KeepAside(const std::string& path, const UtcTime& now);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_KEEP_ASIDE_H_
