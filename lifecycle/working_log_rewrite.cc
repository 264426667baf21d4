// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/working_log_rewrite.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "lifecycle/working_log.h"
#include "platform/text_file.h"

namespace tavro {

// Writes a copy of the log on a worker while its owner goes on appending rows. Append adds to the
// current file and, until Write's callback takes tail_, to tail_ for the new one. The outcome,
// exceptions included, reaches Finish through done_, even when the constructor had to write by
// itself.
WorkingLogRewrite::WorkingLogRewrite(std::string path, LogRows rows)
    : path_(std::move(path)), rows_(std::move(rows)) {
  try {
    done_ = std::async(std::launch::async, [this] { Write(); });
  } catch (const std::system_error&) {
    // No thread to be had: the window waits, late rather than never.
    std::promise<void> written;
    try {
      Write();
      written.set_value();
    } catch (...) {
      written.set_exception(std::current_exception());
    }
    done_ = written.get_future();
  }
}

WorkingLogRewrite::~WorkingLogRewrite() {
  // Finish leaves done_ invalid, and waiting on it then would be undefined.
  if (done_.valid()) done_.wait();
}

void WorkingLogRewrite::Write() {
  std::string bytes;
  std::size_t size = 0;
  for (const std::string_view row : rows_) size += row.size() + 2;
  bytes.reserve(size);
  for (const std::string_view row : rows_) AppendWorkingLogRow(bytes, row);
  // Let go here, not on the window's thread: a reference to each block of
  // the rows, whose counts the window would otherwise wait for, and blocks
  // the window then changes without copying them.
  rows_ = LogRows();
  ReplaceFileDurably(path_, bytes, &mutex_, [this] {
    tail_taken_ = true;
    return std::exchange(tail_, {});
  });
}

void WorkingLogRewrite::Append(std::string_view bytes) {
  std::lock_guard lock(mutex_);
  // Goes first, so bytes whose append throws never enter tail_.
  AppendToFileDurably(path_, bytes);
  if (!tail_taken_) tail_ += bytes;
}

bool WorkingLogRewrite::finished() const {
  return done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void WorkingLogRewrite::Finish() { done_.get(); }

}  // namespace tavro
