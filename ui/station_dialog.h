// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_STATION_DIALOG_H_
#define TAVRO_UI_STATION_DIALOG_H_

#include <QPushButton>

#include "lifecycle/main_window_state.h"
#include "ui/entry_edit.h"
#include "ui/fixed_dialog.h"

namespace tavro {

// StationDialog, the station data dialog. Its eight fields are the working copy
// of the station data: every change is copied into the state at once, so
// an export or the shutdown reads what stands in them, however the dialog
// was closed.
class StationDialog : public FixedDialog {
  Q_OBJECT

 public:
  StationDialog(MainWindowState& state, QWidget* parent);

  // Refills the fields from the start-up station data, then shows the
  // dialog modally until "SALVARE" or the close box closes it.
  void ShowModal();

  EntryEdit* callsign_;       // callsign
  EntryEdit* name_;           // operator name
  EntryEdit* county_;         // own county
  EntryEdit* club_;           // club
  EntryEdit* contest_;        // contest
  EntryEdit* category_;       // category
  EntryEdit* soapbox1_;       // soapbox line 1
  EntryEdit* soapbox2_;       // soapbox line 2
  QPushButton* save_button_;  // "SALVARE"

 private:
  void ShowAtStartUp();
  void SaveClicked();

  MainWindowState& state_;
};

}  // namespace tavro

#endif  // TAVRO_UI_STATION_DIALOG_H_
