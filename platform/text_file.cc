// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text_file.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

// The line rules, the same on every system; the files themselves are in
// posix_text_file.cc and win32_text_file.cc.

namespace tavro {

namespace {

// Makes and recognises the names of temporary files, and cuts text into rows or lines, all without
// touching the disk. TemporaryPathFor and IsLeftoverTemporaryName build on the same constants, so
// a change to prefix, suffix, letters or length alters both what is made and what a later clean-up
// finds. SplitRows and SplitLines differ in how they treat a lone CR.
constexpr char kLetters[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kTemporaryPrefix = ".tavro-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomLetters = 6;
#ifdef _WIN32
constexpr const char* kFolderSeparators = "\\/";
#else
constexpr const char* kFolderSeparators = "/";
#endif

bool IsRandomPart(std::string_view text) {
  return text.size() == kRandomLetters &&
         std::all_of(text.begin(), text.end(), [](char c) {
           // The size less one leaves out the closing NUL, which would otherwise count as a
           // letter.
           return std::memchr(kLetters, c, sizeof kLetters - 1) != nullptr;
         });
}

}  // namespace

bool IsLeftoverTemporaryName(std::string_view name,
                             const std::vector<std::string>& own_names) {
  if (!name.ends_with(kTemporarySuffix)) return false;
  name.remove_suffix(kTemporarySuffix.size());
  if (name.starts_with(kTemporaryPrefix) &&
      IsRandomPart(name.substr(kTemporaryPrefix.size()))) {
    return true;
  }
  // A name that fails against one entry may fit another: with "a" and "a.b" listed, "a.b.tmp"
  // fails for "a" and matches "a.b".
  for (const std::string& own : own_names) {
    if (!name.starts_with(own)) continue;
    const std::string_view rest = name.substr(own.size());
    if (rest.empty()) return true;
    if (rest.front() == '.' && IsRandomPart(rest.substr(1))) return true;
  }
  return false;
}

// Keeps the folder part, so "data/log.txt" gives something like "data/.tavro-k3Xb90.tmp" and the
// later rename stays within one folder. The generator is per thread and needs no lock. Nothing
// here checks that the name is free; the caller must create the file as new.
std::string TemporaryPathFor(const std::string& path) {
  // The clock joins the system's randomness in case a runtime library gives
  // the same sequence in every process.
  thread_local std::mt19937_64 random(
      (std::uint64_t{std::random_device()()} << 32) ^
      std::uint64_t(
          std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::size_t separator = path.find_last_of(kFolderSeparators);
  std::string name =
      (separator == std::string::npos ? std::string()
                                      : path.substr(0, separator + 1)) +
      std::string(kTemporaryPrefix);
  for (std::size_t i = 0; i < kRandomLetters; ++i) {
    name += kLetters[random() % (sizeof kLetters - 1)];
  }
  return name + std::string(kTemporarySuffix);
}

std::vector<std::string> SplitRows(std::string_view bytes) {
  std::vector<std::string> rows;
  // Mostly one row per LF: a million rows are not moved twenty times over.
  rows.reserve(std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  // Each view points into `bytes`; emplace_back copies it, so the rows outlive the text.
  ForEachRow(bytes, [&](std::string_view row) { rows.emplace_back(row); });
  return rows;
}

// "a\r\nb\rc\n" gives "a" and "bc", where SplitRows gives "a", "b" and "c". A final LF adds no
// empty line.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string& line = lines.emplace_back();
    line.reserve(end - start);
    // Copy the runs between carriage returns whole.
    for (size_t run = start; run < end;) {
      const void* found = std::memchr(bytes.data() + run, '\r', end - run);
      const size_t cr =
          found ? size_t(static_cast<const char*>(found) - bytes.data()) : end;
      line.append(bytes.data() + run, cr - run);
      // Steps over the CR; when none was found `cr` is `end`, and this ends the loop.
      run = cr + 1;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace tavro
