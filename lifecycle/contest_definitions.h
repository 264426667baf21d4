// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CONTEST_DEFINITIONS_H_
#define TAVRO_LIFECYCLE_CONTEST_DEFINITIONS_H_

#include <string>
#include <vector>

#include "logcore/contest_rules.h"

namespace tavro {

// The folder of contest definitions beside the program, one ".ini" file per
// contest, and the choice that stands for none.
inline constexpr const char* kDefinitionsFolderName = "regulamente";
inline constexpr const char* kNoDefinition = "(fara regulament)";

// The definitions' file names in the folder beside the program, sorted; none
// when the folder is missing or cannot be read.
std::vector<std::string> ListContestDefinitions(
    const std::string& program_directory);

// Reads and checks the definition of that name. Only a plain ".ini" name
// of the folder is taken, so that the settings cannot point the program
// at another file. Throws FileError or ContestRulesError.
ContestRules ReadContestDefinition(const std::string& program_directory,
                                   const std::string& file_name);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTEST_DEFINITIONS_H_
