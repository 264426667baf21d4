// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CALLBOOK_READ_H_
#define TAVRO_LOGCORE_CALLBOOK_READ_H_

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "logcore/callbook_table.h"
#include "platform/text_file.h"

namespace tavro {

// One version of the callbook file, read.
struct CallbookVersion {
  FileStamp stamp;
  // False while the file was changed so shortly before it was read that a
  // further change could keep the same stamp; such a version is read
  // again, and its bytes are kept until then to tell whether they moved.
  bool settled = false;
  // Shared with a worker comparing them with the file's bytes.
  std::shared_ptr<const std::string> bytes;
  // A read found the kept version's bytes: only its stamp is news.
  bool same_bytes = false;
  CallbookTable table;

  // The stamp, trusted when read long enough after the file's last change.
  void Settle(const FileStamp& file_stamp, std::int64_t read_at_ns);
};

// The file as read now, the one of `stamp`; only the stamp when its bytes
// equal `kept_bytes`. Throws FileError, and when `stop` is set part-way.
CallbookVersion ReadCallbookVersion(
    const std::string& path, const FileStamp& stamp,
    const std::shared_ptr<const std::string>& kept_bytes,
    const std::atomic<bool>& stop);

// A read of the callbook file on a worker thread. Destroying it stops a
// read under way and waits for it.
class CallbookRead {
 public:
  // No version when there is no file or reading failed, and then the
  // system's reason for a failure.
  struct Result {
    std::optional<CallbookVersion> version;
    std::optional<std::string> failure;
  };

  CallbookRead() = default;
  CallbookRead(CallbookRead&&) = default;
  CallbookRead& operator=(CallbookRead&&) = default;
  ~CallbookRead();

  // Reads the file of `stamp`, or of the stamp it finds, comparing its
  // bytes with `kept_bytes`.
  void Start(const std::string& path, std::optional<FileStamp> stamp,
             std::shared_ptr<const std::string> kept_bytes);
  // Whether a read runs or waits to be taken.
  bool running() const { return done_.valid(); }
  bool finished() const;
  // Waits for the read and takes what it gave.
  Result Take() { return done_.get(); }

 private:
  std::future<Result> done_;
  // Set when the worker's result is no longer wanted.
  std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CALLBOOK_READ_H_
