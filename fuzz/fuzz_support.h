// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_FUZZ_FUZZ_SUPPORT_H_
#define TAVRO_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::fuzz {

// A folder of this process's own for targets that read files, on /dev/shm
// when there is one, so that a run never waits for a disk. It ends in "/"
// and is removed when the process exits.
const std::string& Folder();

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Prints the property that failed and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* property, const char* file, int line);

}  // namespace tavro::fuzz

#define FUZZ_REQUIRE(property) \
  ((property) ? void(0) : ::tavro::fuzz::Fail(#property, __FILE__, __LINE__))

#endif  // TAVRO_FUZZ_FUZZ_SUPPORT_H_
