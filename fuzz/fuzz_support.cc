// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tavro::fuzz {
namespace {

// Supplies the fuzz targets with a scratch folder, row readers written apart from the program's
// own, and the way a failed property ends the run. The folder is made on the first call of
// Folder() and shared by the whole process. The other functions keep no state between calls;
// SplitAtCrLf returns views into its argument, so that text must outlive them.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    // The error_code form answers false instead of throwing where /dev/shm cannot be examined.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error)
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    // The process id keeps fuzzing processes running side by side out of each other's files.
    const auto folder = base / ("tavro-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    path_ = folder.string() + "/";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& Folder() {
  static const ScratchFolder folder;
  return folder.path();
}

std::vector<std::string> RowsOf(std::string_view text) {
  std::vector<std::string> rows;
  std::string row;
  bool open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      rows.push_back(std::move(row));
      row.clear();
      open = false;
      // Steps over the LF of a pair, so "a\r\n\rb" gives "a", "" and "b", with no extra row for
      // the LF.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      row.push_back(c);
      open = true;
    }
  }
  if (open) rows.push_back(std::move(row));
  return rows;
}

std::vector<std::string_view> SplitAtCrLf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      return lines;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
}

bool HasLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::vector<std::string> CabrilloRows(std::string_view bytes) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line;
    for (char c : bytes.substr(start, end - start)) {
      if (c != '\r') line.push_back(c);
    }
    if (line.starts_with("QSO:")) {
      // A line of six characters or fewer, such as a bare "QSO:", still counts as a row, an empty
      // one.
      rows.push_back(line.size() > 6 ? line.substr(6, 85) : "");
    }
    start = end + 1;
  }
  return rows;
}

void Fail(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, property);
  std::abort();
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char above 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::size_t FrequencyShift(std::string_view row) {
  // The size test comes first, so row[5] is never read past the end. "14000 CW" gives 1, "7000 CW"
  // gives 0.
  if (row.size() < 6 || row[5] != ' ') return 0;
  for (std::size_t i = 0; i < 5; ++i) {
    if (row[i] < '0' || row[i] > '9') return 0;
  }
  return 1;
}

}  // namespace tavro::fuzz
