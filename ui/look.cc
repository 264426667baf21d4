// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/look.h"

#include <QFontDatabase>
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
  QString family = QStringLiteral("Courier New");
  // Asked of the font database, not of a matched font: the platform would
  // match a missing family to whatever font the machine has.
  if (!QFontDatabase::isFixedPitch(family)) {
    // Registered on first use, when the application exists.
    static const int carried = QFontDatabase::addApplicationFont(
        QStringLiteral(":/fonts/DejaVuSansMono.ttf"));
    family = QFontDatabase::applicationFontFamilies(carried).value(0);
  }
  return PixelFont(family, pixel_size);
}

}  // namespace tavro
