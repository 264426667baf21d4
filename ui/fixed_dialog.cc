// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fixed_dialog.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScreen>

namespace tavro {

FixedDialog::FixedDialog(QWidget* parent, const QString& caption,
                         QSize client_size)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(caption);
  setFixedSize(client_size);
}

void FixedDialog::CentreOnScreen() {
  const QRect screen_area = screen()->availableGeometry();
  move(screen_area.center() - rect().center());
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
        button->click();
      }
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace tavro
