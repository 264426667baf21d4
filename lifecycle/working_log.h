// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_WORKING_LOG_H_
#define TAVRO_LIFECYCLE_WORKING_LOG_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

inline constexpr const char* kWorkingLogName = "_Log_actual.txt";

// A log row is 80 bytes; a row of megabytes is no log row, and the log pane
// would take minutes to lay it out.
inline constexpr std::size_t kMaxWorkingLogRowBytes = std::size_t{1} << 20;

// The rows of the working log file: CR LF, CR or LF each end a row.
// Throws FileError, also for a row longer than kMaxWorkingLogRowBytes or a
// file larger than kMaxFileBytes or than memory.
std::vector<std::string> LoadWorkingLog(const std::string& path);

// Every row followed by CR LF, written so that a crash leaves the previous
// whole file, never a torn one. Throws FileError.
void WriteWorkingLog(const std::string& path,
                     const std::vector<std::string>& rows);

// The working log's bytes of one row, appended to `bytes`.
void AppendWorkingLogRow(std::string& bytes, std::string_view row);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_WORKING_LOG_H_
