// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_TEST_FOLDER_H_
#define TAVRO_TESTS_TEST_FOLDER_H_

#include <string>
#include <string_view>
#include <vector>

#include "logcore/log_rows.h"

namespace tavro::testing {

// A fresh temporary folder, removed with everything in it at the end.
class TestFolder {
 public:
  TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  ~TestFolder();

  // The folder's path ending in the separator a program directory ends in,
  // so a program "installed" here finds its files beside it.
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const {
    return path_ + std::string(name);
  }

 private:
  std::string path_;
};

// The rows as the program writes its log and journal: each ends in CR LF.
std::string Joined(const LogRows& rows);

// The names in the folder, sorted, so a test can tell what was written.
std::vector<std::string> FileNames(const TestFolder& folder);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_TEST_FOLDER_H_
