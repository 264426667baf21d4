// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CONTEST_STAGES_READER_H_
#define TAVRO_LOGCORE_CONTEST_STAGES_READER_H_

#include <cstdint>
#include <optional>

#include "logcore/contest_rules.h"
#include "logcore/definition_file.h"

namespace tavro {

// The stages of [Etape], as EtapaN lines or as Start, Durata, Numar and
// Zile, into `rules` (whose modes are read already); `contest_day` is the
// day of [Concurs] Data, for stages written without one.
void ReadContestStages(const DefinitionFile& file,
                       std::optional<std::int64_t> contest_day,
                       ContestRules& rules);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_STAGES_READER_H_
