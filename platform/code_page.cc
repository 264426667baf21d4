// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/code_page.h"

namespace tavro {

// Rewrites code page text as UTF-8, mapping each byte to one 16-bit character and writing that as
// one to three bytes.
std::string Utf8FromCodePage(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char byte : bytes) {
    const char16_t c = CodePageCharacter(static_cast<unsigned char>(byte));
    if (c < 0x80) {
      utf8 += char(c);
    } else if (c < 0x800) {
      // For example, U+0103 becomes C4 83.
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    } else {
      utf8 += char(0xE0 | (c >> 12));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace tavro
