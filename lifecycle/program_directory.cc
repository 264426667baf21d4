// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/program_directory.h"

#include "platform/executable_path.h"

namespace tavro {

std::string ProgramDirectory(std::string_view executable_path) {
  const size_t separator = executable_path.find_last_of(kPathSeparator);
  if (separator == std::string_view::npos) return std::string(executable_path);
  return std::string(executable_path.substr(0, separator + 1));
}

std::string SettingsPath(std::string_view executable_path) {
  const size_t separator = executable_path.find_last_of(kPathSeparator);
  const size_t name_start =
      separator == std::string_view::npos ? 0 : separator + 1;
  const size_t dot = executable_path.find_last_of('.');
  const std::string_view stem =
      (dot != std::string_view::npos && dot > name_start)
          ? executable_path.substr(0, dot)
          : executable_path;
  return std::string(stem) + ".ini";
}

}  // namespace tavro
