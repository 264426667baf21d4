// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_WORKING_LOG_REWRITE_H_
#define TAVRO_LIFECYCLE_WORKING_LOG_REWRITE_H_

#include <future>
#include <mutex>
#include <string>
#include <string_view>

#include "logcore/log_rows.h"

namespace tavro {

// The working log written whole on a worker thread, so that a contact
// after a hand edit never waits for a log of a million rows: a copy of the
// rows (which shares their blocks) goes to a temporary file beside the log,
// synced and renamed over it. Contacts logged meanwhile are appended to the
// file that has the log's name at that moment and, until the rename, kept
// for the new file too: at any moment the file under the log's name holds
// every contact logged.
//
// Used from one thread besides its own worker; destroying it waits for the
// worker.
class WorkingLogRewrite {
 public:
  WorkingLogRewrite(std::string path, LogRows rows);
  WorkingLogRewrite(const WorkingLogRewrite&) = delete;
  WorkingLogRewrite& operator=(const WorkingLogRewrite&) = delete;
  ~WorkingLogRewrite();

  // The bytes of rows logged after the copy, appended and synced. Throws
  // FileError, with none of the bytes left in the file.
  void Append(std::string_view bytes);
  bool finished() const;
  // Waits for the worker; throws what the rewrite failed with, the file
  // under the log's name then being the old one with every append.
  void Finish();

 private:
  void Write();

  const std::string path_;
  LogRows rows_;  // until the worker has their bytes
  std::mutex mutex_;
  // Appended since the copy and not yet in the new file.
  std::string tail_;
  bool tail_taken_ = false;
  std::future<void> done_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_WORKING_LOG_REWRITE_H_
