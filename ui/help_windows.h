// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_HELP_WINDOWS_H_
#define TAVRO_UI_HELP_WINDOWS_H_

#include <QLabel>
#include <QPlainTextEdit>

#include "ui/fixed_dialog.h"

namespace tavro {

// HelpWindow, the user guide. The operator may change the text on screen; the
// changes and the scroll position last until the program ends, unsaved.
class HelpWindow : public FixedDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent);

  QPlainTextEdit* text_;
};

// InfoWindow, the greeting and where the licence is.
class InfoWindow : public FixedDialog {
  Q_OBJECT

 public:
  explicit InfoWindow(QWidget* parent);

  QLabel* greeting_;  // greeting
  QLabel* credit_;    // credit line
  QLabel* licence_;   // licence line
};

}  // namespace tavro

#endif  // TAVRO_UI_HELP_WINDOWS_H_
