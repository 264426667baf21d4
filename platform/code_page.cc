// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/code_page.h"

namespace tavro {

// Converts text between the 8-bit code page and UTF-8, character by character; a character the
// code page lacks becomes '?', so a round trip from UTF-8 can lose letters.
std::string Utf8FromCodePage(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char byte : bytes) {
    const char16_t c = CodePageCharacter(static_cast<unsigned char>(byte));
    if (c < 0x80) {
      utf8 += char(c);
    } else if (c < 0x800) {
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

std::string CodePageFromUtf8(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                                        : 2;
    // A sequence cut off by the end of the text shrinks to the bytes left, so the loop below stays
    // inside it.
    if (i + length > utf8.size()) length = utf8.size() - i;
    // Keeps the lead byte's payload bits: for length 3 the mask is 0x3F >> 2 = 0x0F, so 0xE2 gives
    // 2.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    // The comma-below letters Romanian writes today have the cedilla
    // letters of the code page in their place.
    if (c == 0x0218) c = 0x015E;
    if (c == 0x0219) c = 0x015F;
    if (c == 0x021A) c = 0x0162;
    if (c == 0x021B) c = 0x0163;
    if (c < 0x80) {
      bytes += char(c);
      continue;
    }
    char byte = '?';
    // Entry k stands for byte 0x80 + k, so a match at 5 gives 0x85; without a match '?' stays.
    for (std::size_t k = 0; k < kCodePageUpperHalf.size(); ++k) {
      if (kCodePageUpperHalf[k] == c) byte = char(0x80 + k);
    }
    bytes += byte;
  }
  return bytes;
}

}  // namespace tavro
