// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_WORKING_LOG_H_
#define TAVRO_LIFECYCLE_WORKING_LOG_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/log_rows.h"

namespace tavro {

inline constexpr const char* kWorkingLogName = "_Log_actual.txt";

// A log row is 80 bytes; a row of megabytes is no log row, and the log pane
// would take minutes to lay it out.
inline constexpr std::size_t kMaxWorkingLogRowBytes = std::size_t{1} << 20;

// The rows of the working log file: CR LF, CR or LF each end a row.
// Throws FileError, also for a row longer than kMaxWorkingLogRowBytes or a
// file larger than kMaxFileBytes or than memory.
LogRows LoadWorkingLog(const std::string& path);

// The working log file as read at start-up.
struct WorkingLogFile {
  LogRows rows;
  // The file ends in a row without its line end: a contact's append cut
  // short by a crash. That row is the last of `rows`.
  bool last_row_torn = false;
  // Every row ends in CR LF, as the program writes them, so a contact's
  // row can be appended to the file as it stands.
  bool as_written = true;
};
// Throws as LoadWorkingLog.
WorkingLogFile ReadWorkingLogFile(const std::string& path);

// The rows' bytes appended to the file and synced: the save of contacts
// logged since the file last matched the log. Throws FileError.
void AppendWorkingLogRows(const std::string& path,
                          const LogRows& rows,
                          std::size_t first);

// Every row followed by CR LF, written so that a crash leaves the previous
// whole file, never a torn one. Throws FileError.
void WriteWorkingLog(const std::string& path,
                     const LogRows& rows);

// The working log's bytes of one row, appended to `bytes`.
void AppendWorkingLogRow(std::string& bytes, std::string_view row);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_WORKING_LOG_H_
