// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_WARNING_DIALOGS_H_
#define TAVRO_UI_WARNING_DIALOGS_H_

#include <QPushButton>
#include <functional>

#include "lifecycle/main_window_state.h"
#include "ui/fixed_dialog.h"
#include "ui/operator_prompts.h"

class QLabel;

namespace tavro {

// Runs a handler of the state as the main window runs its own: the widget
// texts in, one catch, the state's decisions shown. False when it failed.
using HandlerRunner =
    std::function<bool(QWidget* parent, const std::function<void()>& handler)>;

// The warning before the working log is emptied, offering to save it as a
// Cabrillo file first. Neither button sets a result: each handler closes
// the dialog itself, and the close box closes it doing nothing else.
class WarningDialog : public FixedDialog {
  Q_OBJECT

 public:
  WarningDialog(QWidget* parent, QSize client_size, MainWindowState& state,
                const OperatorPrompts& prompts, HandlerRunner run);

  QLabel* message_;
  QPushButton* save_button_;       // "Salvez"
  QPushButton* dont_save_button_;  // "Nu Salvez"

 protected:
  void showEvent(QShowEvent* event) override;

  FileNameQuestion SaveDialog();
  FileNameQuestion OpenDialog();

  MainWindowState& state_;
  const OperatorPrompts& prompts_;
  HandlerRunner run_;
};

// NewLogWarning, shown by "Log Nou".
class NewLogWarning : public WarningDialog {
  Q_OBJECT

 public:
  NewLogWarning(MainWindowState& state, const OperatorPrompts& prompts,
                HandlerRunner run, QWidget* parent);

 private:
  void SaveClicked();      // "Salvez"
  void DontSaveClicked();  // "Nu Salvez"
};

// LoadLogWarning, shown by "Incarca Log".
class LoadLogWarning : public WarningDialog {
  Q_OBJECT

 public:
  LoadLogWarning(MainWindowState& state, const OperatorPrompts& prompts,
                 HandlerRunner run, QWidget* parent);

 private:
  void SaveClicked();      // "Salvez"
  void DontSaveClicked();  // "Nu Salvez"
};

}  // namespace tavro

#endif  // TAVRO_UI_WARNING_DIALOGS_H_
