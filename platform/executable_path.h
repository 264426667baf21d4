// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_EXECUTABLE_PATH_H_
#define TAVRO_PLATFORM_EXECUTABLE_PATH_H_

#include <string>

namespace tavro {

// The separator that ends the program directory: "\" on Windows, "/" elsewhere.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The full path of the running executable, in the system's 8-bit encoding.
std::string ExecutablePath();

}  // namespace tavro

#endif  // TAVRO_PLATFORM_EXECUTABLE_PATH_H_
