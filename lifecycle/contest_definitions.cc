// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/contest_definitions.h"

#include <algorithm>

#include "platform/text_file.h"

namespace tavro {
namespace {

// A definition is far smaller; a larger file is no definition.
constexpr std::uint64_t kMaxDefinitionBytes = std::uint64_t{1} << 20;

// Takes a bare file name ending in .ini in either letter case, so "Cup.INI" passes while ".ini"
// and "a/b.ini" do not.
bool IsDefinitionName(std::string_view name) {
  constexpr std::string_view kExtension = ".ini";
  if (name.size() <= kExtension.size()) return false;
  // Separators and the colon could make a name lead out of the definitions folder.
  if (name.find_first_of("/\\:") != std::string_view::npos) return false;
  std::string extension(name.substr(name.size() - kExtension.size()));
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return extension == kExtension && name.front() != '.';
}

// The directory is joined as it stands, so it must already end in a separator.
std::string DefinitionsFolder(const std::string& program_directory) {
  return program_directory + kDefinitionsFolderName + "/";
}

}  // namespace

std::vector<std::string> ListContestDefinitions(
    const std::string& program_directory) {
  std::vector<std::string> names =
      FileNamesIn(DefinitionsFolder(program_directory));
  std::erase_if(names, [](const std::string& name) {
    return !IsDefinitionName(name);
  });
  // The order is by byte value, so upper case comes before lower case.
  std::sort(names.begin(), names.end());
  return names;
}

ContestRules ReadContestDefinition(const std::string& program_directory,
                                   const std::string& file_name) {
  const std::string shown =
      std::string(kDefinitionsFolderName) + "/" + file_name;
  // The listing uses the same test; here it runs before the disk is touched, so a name the listing
  // would leave out is never opened.
  if (!IsDefinitionName(file_name)) {
    throw ContestRulesError(shown, 0,
                            "nu este numele unui fisier .ini din \"" +
                                std::string(kDefinitionsFolderName) + "\"");
  }
  const std::string bytes = ReadFileBytes(
      DefinitionsFolder(program_directory) + file_name, kMaxDefinitionBytes);
  return ParseContestRules(shown, bytes);
}

}  // namespace tavro
