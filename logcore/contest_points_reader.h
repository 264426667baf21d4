// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CONTEST_POINTS_READER_H_
#define TAVRO_LOGCORE_CONTEST_POINTS_READER_H_

#include <string>
#include <vector>

#include "logcore/contest_rules.h"
#include "logcore/definition_file.h"

namespace tavro {

// The station groups of [Grupe] into `rules`.
void ReadStationGroups(const DefinitionFile& file, ContestRules& rules);
// The points of [Puncte]: by mode, JudetDublu and the RegulaN between
// groups (read already) into `rules`.
void ReadContestPoints(const DefinitionFile& file, ContestRules& rules);
// The points of a listener's receptions, [SWL], into `rules`, whose modes
// and multipliers are read already.
void ReadListenerPoints(const DefinitionFile& file, ContestRules& rules);

// The groups the entry's value names, as indexes into `rules.groups`; none
// without an entry.
std::vector<int> GroupIndexes(const DefinitionFile& file,
                              const ContestRules& rules,
                              const DefinitionFile::Entry* entry);
// The counties of the entry's value, each one of the definition's; none
// without an entry.
std::vector<std::string> CountyList(const DefinitionFile& file,
                                    const ContestRules& rules,
                                    const DefinitionFile::Entry* entry);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_POINTS_READER_H_
