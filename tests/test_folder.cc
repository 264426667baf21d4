// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/test_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/executable_path.h"

namespace tavro::testing {

// Gives a test a scratch directory of its own and moves raw bytes in and out of it. The
// constructor creates the directory and keeps its path with the separator on the end, so a file
// name can be appended directly; the destructor deletes the whole tree. Reading and writing are
// binary, so CR and LF stay as given, and both throw when they fail.
TestFolder::TestFolder() {
  std::random_device random;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tavro-test-" + std::to_string(random()) + "-" +
                       std::to_string(random()));
  std::filesystem::create_directories(folder);
  path_ = folder.string() + kPathSeparator;
}

TestFolder::~TestFolder() {
  // The error_code overload reports a failed removal here; an exception leaving a destructor would
  // end the whole test run.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string Joined(const LogRows& rows) {
  std::string bytes;
  for (const std::string_view row : rows) {
    bytes += row;
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<std::string> FileNames(const TestFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order, so the sort makes comparison with a fixed list
  // possible.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace tavro::testing
