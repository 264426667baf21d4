// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/callsign.h"

#include <cstddef>

namespace tavro {
namespace {

// Three independent tests of call text. IsCallsign is the loose one: it scans once, checking
// characters and the parts between slashes. HasCallsignShape is strict: it splits at up to two
// slashes and needs a base call in one part, with short letter-and-digit parts beside it.
// IsRomanianCall decides from the leading two characters. Letters are compared by ASCII range, so
// the locale has no effect.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Prefix, call-area digits, suffix.
bool IsBaseCall(std::string_view text) {
  // Scanned from the end because a prefix may hold digits itself: "9A1AA" gives suffix "AA",
  // digits "1" and prefix "9A".
  std::size_t end = text.size();
  std::size_t suffix = end;
  while (suffix > 0 && IsLetter(text[suffix - 1])) --suffix;
  if (end - suffix < 1 || end - suffix > 4) return false;
  std::size_t digits = suffix;
  while (digits > 0 && IsDigit(text[digits - 1])) --digits;
  if (suffix - digits < 1 || suffix - digits > 4) return false;
  const std::string_view prefix = text.substr(0, digits);
  if (prefix.empty() || prefix.size() > 3) return false;
  bool has_letter = false;
  for (char c : prefix) {
    if (!IsLetter(c) && !IsDigit(c)) return false;
    has_letter = has_letter || IsLetter(c);
  }
  return has_letter;
}

bool IsExtraPart(std::string_view part) {
  if (part.empty() || part.size() > 4) return false;
  for (char c : part) {
    if (!IsLetter(c) && !IsDigit(c)) return false;
  }
  return true;
}

bool HasRomanianPrefix(std::string_view part) {
  if (part.size() < 2) return false;
  // Clearing bit 0x20 turns a small ASCII letter into its capital, so "yo" matches as "YO" does.
  const char first = part[0] & ~0x20;
  const char second = part[1] & ~0x20;
  return first == 'Y' &&
         (second == 'O' || second == 'P' || second == 'Q' || second == 'R');
}

}  // namespace

bool IsCallsign(std::string_view call) {
  bool letter = false;
  bool digit = false;
  bool part_empty = true;  // a "/" must stand between two parts
  for (const char c : call) {
    if (c == '/') {
      if (part_empty) return false;
      part_empty = true;
      continue;
    }
    // The cast matters where char is signed: code 128 and above would be negative there and fail
    // the comparison.
    const bool code_page_letter = static_cast<unsigned char>(c) >= 0x80;
    if (!IsLetter(c) && !code_page_letter && !IsDigit(c)) return false;
    letter = letter || IsLetter(c) || code_page_letter;
    digit = digit || IsDigit(c);
    part_empty = false;
  }
  // A slash at the end leaves part_empty set. The letter and the digit may stand in different
  // parts, so "A/1" passes.
  return letter && digit && !part_empty;
}

bool HasCallsignShape(std::string_view text) {
  const std::size_t first_slash = text.find('/');
  if (first_slash == std::string_view::npos) return IsBaseCall(text);
  const std::size_t second_slash = text.find('/', first_slash + 1);
  if (second_slash == std::string_view::npos) {
    const std::string_view before = text.substr(0, first_slash);
    const std::string_view after = text.substr(first_slash + 1);
    return (IsBaseCall(before) && IsExtraPart(after)) ||
           (IsExtraPart(before) && IsBaseCall(after));
  }
  // A third slash would make a fourth part, which no form allows.
  if (text.find('/', second_slash + 1) != std::string_view::npos) return false;
  return IsExtraPart(text.substr(0, first_slash)) &&
         IsBaseCall(
             text.substr(first_slash + 1, second_slash - first_slash - 1)) &&
         IsExtraPart(text.substr(second_slash + 1));
}

bool IsRomanianCall(std::string_view call) {
  // A prefix before the call says where the station works from.
  const std::size_t slash = call.find('/');
  if (slash != std::string_view::npos && slash <= 4 &&
      !IsBaseCall(call.substr(0, slash))) {
    return HasRomanianPrefix(call.substr(0, slash));
  }
  return HasRomanianPrefix(call);
}

}  // namespace tavro
