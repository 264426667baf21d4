// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_SETTINGS_IN_FORCE_H_
#define TAVRO_LIFECYCLE_SETTINGS_IN_FORCE_H_

// The settings file's values as the parts of the running program hold
// them: put into the parts at start-up, taken back from them at shutdown.

#include "lifecycle/contest_choice.h"
#include "lifecycle/entry_form.h"
#include "lifecycle/other_programs.h"
#include "lifecycle/settings.h"
#include "lifecycle/station.h"

namespace tavro {

// Start-up: the station data, the fields' first values, the other
// programs' links and what the window keeps.
void ApplySettings(const Settings& settings, Station& station, EntryForm& form,
                   OtherPrograms& programs, WindowSettings& window);

// What the next run starts from, as the parts hold it now.
Settings CurrentSettings(const Station& station, const EntryForm& form,
                         const ContestChoice& contest,
                         const WindowSettings& window);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_SETTINGS_IN_FORCE_H_
