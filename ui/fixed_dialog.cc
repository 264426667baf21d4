// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fixed_dialog.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <algorithm>

namespace tavro {

FixedDialog::FixedDialog(QWidget* parent, const QString& caption,
                         QSize client_size, Escape escape)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      escape_(escape) {
  setWindowTitle(caption);
  setFixedSize(client_size);
}

void FixedDialog::CentreOnScreen() {
  const QRect screen_area = screen()->availableGeometry();
  move(screen_area.center() - rect().center());
}

namespace {

// The least room between a label and the control right of it.
constexpr int kLabelGap = 4;

// The extent of the placed controls.
QRect ChildrenExtent(const QList<QWidget*>& children) {
  QRect extent;
  for (const QWidget* child : children) extent |= child->geometry();
  return extent;
}

bool SameRow(const QRect& a, const QRect& b) {
  return a.top() <= b.bottom() && b.top() <= a.bottom();
}

}  // namespace

void FixedDialog::FitTexts() {
  const QList<QWidget*> children =
      findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const QRect extent_before = ChildrenExtent(children);

  // Across: a label wider than the room before its row's next control
  // pushes that column, and every control at or right of it, to the right.
  int column = width();
  int push = 0;
  for (QWidget* child : children) {
    auto* label = qobject_cast<QLabel*>(child);
    if (!label || label->wordWrap()) continue;
    const int needed = std::max(label->width(), label->sizeHint().width());
    for (const QWidget* other : children) {
      if (other == label || other->x() <= label->x() ||
          !SameRow(other->geometry(), label->geometry())) {
        continue;
      }
      column = std::min(column, other->x());
      push = std::max(push, label->x() + needed + kLabelGap - other->x());
    }
    label->resize(needed,
                  std::max(label->height(), label->sizeHint().height()));
  }
  if (push > 0) {
    for (QWidget* child : children) {
      if (child->x() >= column) child->move(child->x() + push, child->y());
    }
  }

  // Down: a wrapped label taller than its place pushes what lies below it.
  for (QWidget* child : children) {
    auto* label = qobject_cast<QLabel*>(child);
    if (!label || !label->wordWrap()) continue;
    const int bottom = label->geometry().bottom();
    const int grow = label->heightForWidth(label->width()) - label->height();
    if (grow <= 0) continue;
    label->resize(label->width(), label->height() + grow);
    for (QWidget* other : children) {
      if (other->y() > bottom) other->move(other->x(), other->y() + grow);
    }
  }

  const QRect extent_after = ChildrenExtent(children);
  setFixedSize(
      width() + std::max(0, extent_after.right() - extent_before.right()),
      height() + std::max(0, extent_after.bottom() - extent_before.bottom()));
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      if (escape_ == Escape::kCloses) reject();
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
