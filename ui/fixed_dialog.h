// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_FIXED_DIALOG_H_
#define TAVRO_UI_FIXED_DIALOG_H_

#include <QDialog>

namespace tavro {

// The frame the program's dialogs share: a fixed client area, a title bar
// with only a close button, and Enter that presses a button only when that
// button has the focus (there is no default button). Escape closes the
// windows that only show something; in a warning, which asks for a
// choice, it does nothing.
class FixedDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Escape { kCloses, kIgnored };
  FixedDialog(QWidget* parent, const QString& caption, QSize client_size,
              Escape escape = Escape::kIgnored);

  // Places the dialog at the centre of its screen.
  void CentreOnScreen();

 protected:
  // Gives each label the room its text needs in the font it really gets,
  // once the controls are placed: the designed places and sizes are for a
  // narrow font and stay as minimums. What lies right of or below a grown
  // label moves on by as much, and the dialog grows with its controls.
  void FitTexts();

  void keyPressEvent(QKeyEvent* event) override;

 private:
  Escape escape_;
};

}  // namespace tavro

#endif  // TAVRO_UI_FIXED_DIALOG_H_
