// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/flat_controls.h"

#include <QFocusEvent>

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
