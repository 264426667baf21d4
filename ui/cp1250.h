// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_CP1250_H_
#define TAVRO_UI_CP1250_H_

#include <QString>
#include <string>
#include <string_view>

namespace tavro {

// The core keeps 8-bit texts in the Windows-1250 code page, the Central
// European page that holds the Romanian letters; widgets hold Unicode. The
// five bytes the page leaves undefined map to the control characters of the
// same number, so every byte comes back unchanged.
//
// Our own table, not the system's converters: these are not present in
// every Qt build, and the mapping must be the same everywhere.
QString FromCodePage(std::string_view bytes);

// Romanian letters with a comma below become the cedilla forms the page
// holds (s and t); any other character the page lacks becomes "?".
std::string ToCodePage(const QString& text);
char ToCodePage(QChar character);

}  // namespace tavro

#endif  // TAVRO_UI_CP1250_H_
