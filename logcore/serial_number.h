// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_SERIAL_NUMBER_H_
#define TAVRO_LOGCORE_SERIAL_NUMBER_H_

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavro {

// A text that should have been a whole number; the message names the text.
class InvalidIntegerError : public std::runtime_error {
 public:
  explicit InvalidIntegerError(std::string_view text);
};

// The serial number after `code_sent`: the text read as a signed 32-bit
// decimal number, plus one, written without leading zeros and then filled
// with zeros in front to three characters. Throws InvalidIntegerError.
std::string NextSerialNumber(std::string_view code_sent);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_SERIAL_NUMBER_H_
