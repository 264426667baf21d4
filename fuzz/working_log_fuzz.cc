// SPDX-License-Identifier: GPL-3.0-or-later
// The working log loader. Any bytes load into rows that hold no line end,
// one row for each line end and one for a last line without one, and
// nothing but the line ends dropped; saving
// the rows and loading them again gives the same rows; a file whose lines
// all end in CR LF is saved back byte for byte; the duplicate index builds
// from any rows.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "lifecycle/working_log.h"
#include "logcore/columns.h"
#include "logcore/duplicate_index.h"
#include "logcore/log_line.h"
#include "platform/text_file.h"

namespace {

// Line ends the way the file is read: CR LF counts once.
size_t CountLineEnds(std::string_view bytes) {
  size_t count = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++count;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
      ++count;
    }
  }
  return count;
}

bool OnlyCrLfEnds(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
      return false;
    }
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = tavro::fuzz::Bytes(data, size);
  const std::string path = tavro::fuzz::Folder() + tavro::kWorkingLogName;
  tavro::WriteFileReplacing(path, bytes);
  const tavro::LogRows rows = tavro::LoadWorkingLog(path);

  const bool ends_open =
      !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  FUZZ_REQUIRE(rows.size() == CountLineEnds(bytes) + (ends_open ? 1 : 0));
  // Nothing but the line ends is dropped.
  size_t row_bytes = 0;
  for (const auto& row : rows) {
    FUZZ_REQUIRE(row.find_first_of("\r\n") == std::string::npos);
    row_bytes += row.size();
  }
  FUZZ_REQUIRE(row_bytes +
                   size_t(std::count(bytes.begin(), bytes.end(), '\r')) +
                   size_t(std::count(bytes.begin(), bytes.end(), '\n')) ==
               bytes.size());

  tavro::WriteWorkingLog(path, rows);
  const std::string saved = tavro::ReadFileBytes(path);
  FUZZ_REQUIRE(tavro::LoadWorkingLog(path) == rows);
  if (OnlyCrLfEnds(bytes)) {
    FUZZ_REQUIRE(saved == std::string(bytes) + (ends_open ? "\r\n" : ""));
  }

  // Each non-blank row gives the index one key; letter case never counts.
  tavro::DuplicateIndex index;
  index.Reset(rows);
  size_t non_blank = 0;
  for (const auto& row : rows) {
    if (tavro::Trimmed(row).empty()) continue;
    ++non_blank;
    const tavro::LogLine line = tavro::ReadLogLine(row);
    FUZZ_REQUIRE(index.Contains(line.call, line.hour));
  }
  FUZZ_REQUIRE(index.size() <= non_blank);
  // The previous-contact index answers as a scan from the last row back.
  tavro::PreviousContactIndex previous;
  previous.Reset(rows);
  for (const auto& row : rows) {
    const auto call = tavro::ReadLogLine(row).call;
    const auto last = previous.LastRowOf(call);
    FUZZ_REQUIRE(last.has_value());
    for (size_t later = *last + 1; later < rows.size(); ++later) {
      FUZZ_REQUIRE(tavro::ReadLogLine(rows[later]).call != call);
    }
    FUZZ_REQUIRE(tavro::ReadLogLine(rows[*last]).call == call);
  }
  if (!rows.empty()) {
    const tavro::LogLine last = tavro::ReadLogLine(rows.back());
    const auto check =
        tavro::CheckDuplicate(index, previous, last.call, last.hour, rows);
    FUZZ_REQUIRE(check.too_short || check.previous_contact == rows.back());
  }
  return 0;
}
