// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/look.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace tavro {

void SetColour(QWidget* widget, QPalette::ColorRole role,
               const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void SetBold(QWidget* widget) {
  QFont bold = widget->font();
  bold.setBold(true);
  widget->setFont(bold);
}

QFont PixelFont(const QString& family, int pixel_size, Weight weight) {
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setBold(weight == Weight::kBold);
  return font;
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

}  // namespace tavro
