// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/flat_controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace tavro {

FlatField::FlatField(QWidget* parent) : EntryEdit(parent) {
  SetColour(this, QPalette::Base, kSilver);
  SetTextColour(Qt::black);
  SetBold(this);
}

void FlatField::SetTextColour(const QColor& colour) {
  SetColour(this, QPalette::Text, colour);
}

QColor FlatField::TextColour() const { return palette().color(QPalette::Text); }

void FlatField::focusInEvent(QFocusEvent* event) {
  SetColour(this, QPalette::Base, kFocusColour);
  EntryEdit::focusInEvent(event);
}

void FlatField::focusOutEvent(QFocusEvent* event) {
  // A context menu takes the focus only for a moment.
  if (event->reason() != Qt::PopupFocusReason) {
    SetColour(this, QPalette::Base, kSilver);
  }
  EntryEdit::focusOutEvent(event);
}

FlatList::FlatList(Style style, QWidget* parent) : QComboBox(parent) {
  if (style == Style::kEditable) {
    setEditable(true);
    edit_ = new FlatField(this);
    setLineEdit(edit_);
    // Enter in the list must not add its text as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
  }
  SetBackground(kSilver);
  SetBold(this);
  // A pick closes the opened list first and is announced right after, in
  // the same call; an arrow on the closed list is not a pick.
  connect(this, &QComboBox::activated, this, [this] {
    if (closing_popup_) emit Confirmed();
  });
}

void FlatList::hidePopup() {
  closing_popup_ = true;
  QComboBox::hidePopup();
  QTimer::singleShot(0, this, [this] { closing_popup_ = false; });
}

void FlatList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    event->accept();
    emit Confirmed();
    return;
  }
  // From a text that is none of the items, the arrows start at an end of
  // the list, not next to the item last chosen.
  const bool arrow =
      (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
      !(event->modifiers() & Qt::AltModifier);
  if (arrow && edit_ && count() > 0 &&
      findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
    const int item = event->key() == Qt::Key_Down ? 0 : count() - 1;
    setCurrentIndex(item);
    setEditText(itemText(item));
    event->accept();
    emit activated(item);
    return;
  }
  QComboBox::keyPressEvent(event);
}

void FlatList::SetBackground(const QColor& colour) {
  SetColour(this, QPalette::Button, colour);
  SetColour(this, QPalette::Base, colour);
  if (edit_) SetColour(edit_, QPalette::Base, colour);
}

void FlatList::focusInEvent(QFocusEvent* event) {
  SetBackground(kFocusColour);
  QComboBox::focusInEvent(event);
}

void FlatList::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) SetBackground(kSilver);
  QComboBox::focusOutEvent(event);
}

FlatButton::FlatButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
  setFlat(true);
  setAutoFillBackground(true);
  SetColour(this, QPalette::Button, kSilver);
  setCursor(Qt::PointingHandCursor);
}

}  // namespace tavro
