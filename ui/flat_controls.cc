#include "ui/flat_controls.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>

namespace tavro {
namespace {

void SetRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

}  // namespace

TFlatEdit::TFlatEdit(QWidget* parent) : EntryEdit(parent) {
  SetRole(this, QPalette::Base, kFlatColour);
  SetTextColour(Qt::black);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
}

void TFlatEdit::SetTextColour(const QColor& colour) {
  SetRole(this, QPalette::Text, colour);
}

QColor TFlatEdit::TextColour() const { return palette().color(QPalette::Text); }

void TFlatEdit::focusInEvent(QFocusEvent* event) {
  SetRole(this, QPalette::Base, kFocusColour);
  EntryEdit::focusInEvent(event);
}

void TFlatEdit::focusOutEvent(QFocusEvent* event) {
  // A context menu takes the focus only for a moment.
  if (event->reason() != Qt::PopupFocusReason) {
    SetRole(this, QPalette::Base, kFlatColour);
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
  SetBackground(kFlatColour);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
}

void TFlatComboBox::SetBackground(const QColor& colour) {
  SetRole(this, QPalette::Button, colour);
  SetRole(this, QPalette::Base, colour);
  if (edit_) SetRole(edit_, QPalette::Base, colour);
}

void TFlatComboBox::focusInEvent(QFocusEvent* event) {
  SetBackground(kFocusColour);
  QComboBox::focusInEvent(event);
}

void TFlatComboBox::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) SetBackground(kFlatColour);
  QComboBox::focusOutEvent(event);
}

TFlatButton::TFlatButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
  setFlat(true);
  setAutoFillBackground(true);
  SetRole(this, QPalette::Button, kFlatColour);
  setCursor(Qt::PointingHandCursor);
}

QFont FixedPitchFont(int pixel_size) {
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(pixel_size);
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixel_size);
  }
  return font;
}

QFont PixelFont(const QString& family, int pixel_size, Weight weight) {
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setBold(weight == Weight::kBold);
  return font;
}

}  // namespace tavro
