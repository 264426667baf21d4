// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/cp1250.h"

#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavro {
namespace {

char16_t WithCedilla(char16_t c) {
  switch (c) {
    case 0x0218:
      return 0x015E;  // S with comma below
    case 0x0219:
      return 0x015F;
    case 0x021A:
      return 0x0162;  // T with comma below
    case 0x021B:
      return 0x0163;
    default:
      return c;
  }
}

}  // namespace

QString FromCodePage(std::string_view bytes) {
  QString text(qsizetype(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    *out++ = QChar(CodePageCharacter(b));
  }
  return text;
}

char ToCodePage(QChar character) {
  const char16_t c = WithCedilla(character.unicode());
  if (c < 0x80) return char(c);
  // The upper half sorted by character, built once: a hand edit of a long
  // log converts the whole pane.
  static const auto by_character = [] {
    std::array<std::pair<char16_t, unsigned char>, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
      const auto byte = static_cast<unsigned char>(0x80 + i);
      table[i] = {CodePageCharacter(byte), byte};
    }
    std::sort(table.begin(), table.end());
    return table;
  }();
  const auto it = std::lower_bound(by_character.begin(), by_character.end(),
                                   std::pair<char16_t, unsigned char>{c, 0});
  if (it != by_character.end() && it->first == c) return char(it->second);
  return '?';
}

std::string ToCodePage(const QString& text) {
  std::string bytes;
  bytes.reserve(std::size_t(text.size()));
  for (const QChar c : text) bytes.push_back(ToCodePage(c));
  return bytes;
}

}  // namespace tavro
