#ifndef TAVRO_UI_STATION_DIALOG_H_
#define TAVRO_UI_STATION_DIALOG_H_

#include <QPushButton>

#include "lifecycle/main_window_state.h"
#include "ui/entry_edit.h"
#include "ui/fixed_dialog.h"

namespace tavro {

// TForm4, the station data dialog. Its eight fields are the working copy
// of the station data: every change is copied into the state at once, so
// an export or the shutdown reads what stands in them, however the dialog
// was closed.
class TForm4 : public FixedDialog {
  Q_OBJECT

 public:
  TForm4(MainWindowState& state, QWidget* parent);

  // Refills the fields from the start-up station data, then shows the
  // dialog modally until "SALVARE" or the close box closes it.
  void ShowModal();

  EntryEdit* Edit1;   // callsign
  EntryEdit* Edit2;   // operator name
  EntryEdit* Edit7;   // own county
  EntryEdit* Edit13;  // club
  EntryEdit* Edit11;  // contest
  EntryEdit* Edit12;  // category
  EntryEdit* Edit3;   // soapbox line 1
  EntryEdit* Edit4;   // soapbox line 2
  QPushButton* OK;    // "SALVARE"

 private:
  void FormShow();
  void OKClick();

  MainWindowState& state_;
};

}  // namespace tavro

#endif  // TAVRO_UI_STATION_DIALOG_H_
