// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/serial_number.h"

#include <charconv>
#include <cstdint>

#include "logcore/log_line.h"

namespace tavro {

// Turns a sent serial number into the next one by strict parsing: text that is not wholly a 32-bit
// integer ends in an error that quotes it.
InvalidIntegerError::InvalidIntegerError(std::string_view text)
    : std::runtime_error("'" + std::string(text) +
                         "' is not a valid integer value.") {}

std::string NextSerialNumber(std::string_view code_sent) {
  std::string_view digits = code_sent;
  // from_chars takes a minus sign but no plus, so one plus is dropped first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int32_t number = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Parsing "12a" succeeds with 12, and only the end pointer shows the leftover; "+-5" would pass
  // as -5 without the last test.
  if (digits.empty() || error != std::errc() ||
      end != digits.data() + digits.size() ||
      (code_sent.front() == '+' && digits.front() == '-')) {
    throw InvalidIntegerError(code_sent);
  }
  // 64 bits, so the greatest serial number moves on instead of wrapping.
  return PadZeroLeft(std::to_string(std::int64_t(number) + 1), 3);
}

}  // namespace tavro
