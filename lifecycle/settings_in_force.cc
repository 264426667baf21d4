// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/settings_in_force.h"

namespace tavro {

// Carries settings between the file's form and the running parts: ApplySettings hands them out at
// start-up, CurrentSettings gathers them again. The control type and code sent must be in the
// fields before CodeSentEdited runs, because it takes the station's own serial from them.
void ApplySettings(const Settings& settings, Station& station, EntryForm& form,
                   OtherPrograms& programs, WindowSettings& window) {
  station.Start(settings.station);
  window.position = settings.window_position;
  EntryFields& fields = form.contact().fields;
  fields.county_sent = settings.county_sent;
  fields.frequency = settings.frequency;
  fields.control_type = settings.control_type;
  fields.mode = settings.mode;
  fields.code_sent = settings.code_sent;
  fields.rst_sent = settings.rst_sent;
  fields.rst_received = settings.rst_received;
  fields.auto_county = settings.auto_county;
  window.duplicate_beep = settings.duplicate_beep;
  programs.Configure(settings);
  // Of the field rules, only the Code sent field's runs on start-up values.
  form.sent().CodeSentEdited();
}

// Members not gathered here, such as the rig address, keep their defaults; PutSettings does not
// write them, so the file's values survive.
Settings CurrentSettings(const Station& station, const EntryForm& form,
                         const ContestChoice& contest,
                         const WindowSettings& window) {
  const EntryFields& fields = form.contact().fields;
  Settings settings;
  settings.station = station.data();
  settings.window_position = window.position;
  settings.frequency = fields.frequency;
  settings.control_type = fields.control_type;
  settings.mode = fields.mode;
  // Asked of the sent exchange, not the fields: for a listener those hold the correspondent's
  // code.
  settings.code_sent = form.sent().own_code_sent();
  settings.rst_sent = form.sent().own_rst_sent();
  settings.rst_received = fields.rst_received;
  settings.auto_county = fields.auto_county;
  settings.contest_definition = contest.ForSettings();
  return settings;
}

}  // namespace tavro
