#include "ui/flat_controls.h"

#include <QFocusEvent>

namespace tavro {

TFlatEdit::TFlatEdit(QWidget* parent) : EntryEdit(parent) {
  SetColour(this, QPalette::Base, kSilver);
  SetTextColour(Qt::black);
  SetBold(this);
}

void TFlatEdit::SetTextColour(const QColor& colour) {
  SetColour(this, QPalette::Text, colour);
}

QColor TFlatEdit::TextColour() const { return palette().color(QPalette::Text); }

void TFlatEdit::focusInEvent(QFocusEvent* event) {
  SetColour(this, QPalette::Base, kFocusColour);
  EntryEdit::focusInEvent(event);
}

void TFlatEdit::focusOutEvent(QFocusEvent* event) {
  // A context menu takes the focus only for a moment.
  if (event->reason() != Qt::PopupFocusReason) {
    SetColour(this, QPalette::Base, kSilver);
  }
  EntryEdit::focusOutEvent(event);
}

TFlatComboBox::TFlatComboBox(Style style, QWidget* parent) : QComboBox(parent) {
  if (style == Style::kEditable) {
    setEditable(true);
    edit_ = new TFlatEdit(this);
    setLineEdit(edit_);
    // Enter in the list must not add its text as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
  }
  SetBackground(kSilver);
  SetBold(this);
}

void TFlatComboBox::SetBackground(const QColor& colour) {
  SetColour(this, QPalette::Button, colour);
  SetColour(this, QPalette::Base, colour);
  if (edit_) SetColour(edit_, QPalette::Base, colour);
}

void TFlatComboBox::focusInEvent(QFocusEvent* event) {
  SetBackground(kFocusColour);
  QComboBox::focusInEvent(event);
}

void TFlatComboBox::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) SetBackground(kSilver);
  QComboBox::focusOutEvent(event);
}

TFlatButton::TFlatButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
  setFlat(true);
  setAutoFillBackground(true);
  SetColour(this, QPalette::Button, kSilver);
  setCursor(Qt::PointingHandCursor);
}

}  // namespace tavro
