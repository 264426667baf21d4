#ifndef TAVRO_UI_HELP_WINDOWS_H_
#define TAVRO_UI_HELP_WINDOWS_H_

#include <QLabel>
#include <QPlainTextEdit>

#include "ui/fixed_dialog.h"

namespace tavro {

// TForm3, the user guide. The operator may change the text on screen; the
// changes and the scroll position last until the program ends, unsaved.
class TForm3 : public FixedDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent);

  QPlainTextEdit* Memo1;
};

// TForm7, the greeting.
class TForm7 : public FixedDialog {
  Q_OBJECT

 public:
  explicit TForm7(QWidget* parent);

  QLabel* Label2;  // greeting
  QLabel* Label3;  // credit line
};

}  // namespace tavro

#endif  // TAVRO_UI_HELP_WINDOWS_H_
