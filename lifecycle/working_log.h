// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LIFECYCLE_WORKING_LOG_H_
#define TAVRO_LIFECYCLE_WORKING_LOG_H_

#include <string>
#include <vector>

namespace tavro {

inline constexpr const char* kWorkingLogName = "_Log_actual.txt";

// The rows of the working log file: CR LF, CR or LF each end a row.
// Throws FileError.
std::vector<std::string> LoadWorkingLog(const std::string& path);

// Every row followed by CR LF, written so that a crash leaves the previous
// whole file, never a torn one. Throws FileError.
void WriteWorkingLog(const std::string& path,
                     const std::vector<std::string>& rows);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_WORKING_LOG_H_
