// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_STATION_DIALOG_H_
#define TAVRO_UI_STATION_DIALOG_H_

#include <QComboBox>
#include <QPushButton>

#include "lifecycle/main_window_state.h"
#include "ui/entry_edit.h"
#include "ui/fixed_dialog.h"
#include "ui/operator_prompts.h"

namespace tavro {

// StationDialog, the station data dialog. It opens with the station data in
// force; "SALVARE", or Enter in any field, applies what its fields hold,
// and Escape or the close box leave the data in force as they were. A
// category the chosen contest's Cabrillo file cannot carry is said, and the
// dialog stays open on it.
class StationDialog : public FixedDialog {
  Q_OBJECT

 public:
  StationDialog(MainWindowState& state, const OperatorPrompts& prompts,
                QWidget* parent);

  // Refills the fields from the station data in force, then shows the
  // dialog modally until it is applied or cancelled.
  void ShowModal();

  void reject() override;

  EntryEdit* callsign_;       // callsign
  EntryEdit* name_;           // operator name
  EntryEdit* county_;         // own county
  EntryEdit* club_;           // club
  EntryEdit* contest_;        // contest
  EntryEdit* category_;       // category
  EntryEdit* operators_;      // the calls of a team
  EntryEdit* soapbox1_;       // soapbox line 1
  EntryEdit* soapbox2_;       // soapbox line 2
  QComboBox* definition_;     // "Regulament:", the contest definition
  QPushButton* save_button_;  // "SALVARE"

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillFields();
  void SaveClicked();

  MainWindowState& state_;
  const OperatorPrompts& prompts_;
};

}  // namespace tavro

#endif  // TAVRO_UI_STATION_DIALOG_H_
