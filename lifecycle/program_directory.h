// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_PROGRAM_DIRECTORY_H_
#define TAVRO_LIFECYCLE_PROGRAM_DIRECTORY_H_

#include <string>
#include <string_view>

namespace tavro {

// The executable's path cut after its last separator, the separator kept;
// a path with no separator is taken whole.
std::string ProgramDirectory(std::string_view executable_path);

// The executable's path with its extension replaced by ".ini", or ".ini"
// appended when it has none.
std::string SettingsPath(std::string_view executable_path);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_PROGRAM_DIRECTORY_H_
