// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_FUZZ_FUZZ_SUPPORT_H_
#define TAVRO_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::fuzz {

// A folder of this process's own for targets that read files, on /dev/shm
// when there is one, so that a run never waits for a disk. It ends in "/"
// and is removed when the process exits.
const std::string& Folder();

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The rows of a text as the working log and the settings file are read:
// CR LF, CR alone and LF alone each end a row, and a last row needs none.
std::vector<std::string> RowsOf(std::string_view text);

// The text cut at every CR LF: the lines, then what follows the last CR LF
// (empty when the text ends with one).
std::vector<std::string_view> SplitAtCrLf(std::string_view text);

bool HasLineEnd(std::string_view text);

// How far a row's columns after the frequency lie to the right of their
// nominal place: one when it begins with a frequency of five digits (14000
// and up) and a blank, else none. The checkers' own rule, kept apart from
// the reader they check.
std::size_t FrequencyShift(std::string_view row);

// Whether two settings names are the same, letter case aside: the checkers'
// own rule, kept apart from the reader they check.
bool SameName(std::string_view a, std::string_view b);

// The rows a Cabrillo file gives back: a line ends at LF, every CR is
// dropped, and each line that begins with "QSO:" gives its characters 7 to
// 91.
std::vector<std::string> CabrilloRows(std::string_view bytes);

// Prints the property that failed and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* property, const char* file, int line);

}  // namespace tavro::fuzz

#define FUZZ_REQUIRE(property) \
  ((property) ? void(0) : ::tavro::fuzz::Fail(#property, __FILE__, __LINE__))

#endif  // TAVRO_FUZZ_FUZZ_SUPPORT_H_
