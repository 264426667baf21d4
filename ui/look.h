// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_LOOK_H_
#define TAVRO_UI_LOOK_H_

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace tavro {

// The colours of the window layouts.
inline const QColor kSilver{0xC0, 0xC0, 0xC0};
inline const QColor kNavy{0x00, 0x00, 0x80};
inline const QColor kBlue{0x00, 0x00, 0xFF};
inline const QColor kTeal{0x00, 0x80, 0x80};
inline const QColor kMaroon{0x80, 0x00, 0x00};

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
void SetBold(QWidget* widget);

enum class Weight { kNormal, kBold };

// A named font at a pixel size; the platform substitutes a missing family.
QFont PixelFont(const QString& family, int pixel_size,
                Weight weight = Weight::kNormal);

// "Courier New" at `pixel_size`, or the DejaVu Sans Mono the program carries
// where the machine lacks that family, so the columns of log lines line up
// on every machine.
QFont FixedPitchFont(int pixel_size);

}  // namespace tavro

#endif  // TAVRO_UI_LOOK_H_
