// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook_read.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/file_error.h"

namespace tavro {
namespace {

// Longer than the tick that stamps file times on any common file system,
// FAT's two seconds included.
constexpr std::int64_t kStampCoarseness_ns = 3'000'000'000;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CallbookVersion::Settle(const FileStamp& file_stamp,
                             std::int64_t read_at_ns) {
  stamp = file_stamp;
  settled = read_at_ns - std::max(stamp.modified_ns, stamp.changed_ns) >
            kStampCoarseness_ns;
  if (settled) bytes.reset();
}

CallbookVersion ReadCallbookVersion(
    const std::string& path, const FileStamp& stamp,
    const std::shared_ptr<const std::string>& kept_bytes,
    const std::atomic<bool>& stop) {
  const std::int64_t read_at = NowNs();
  return ReadWithinMemory(path, [&] {
    std::string bytes = ReadFileBytes(path);
    CallbookVersion version;
    if (kept_bytes && *kept_bytes == bytes) {
      version.same_bytes = true;
    } else {
      version.table = CallbookTable::Parse(bytes, stop);
      version.bytes = std::make_shared<const std::string>(std::move(bytes));
    }
    version.Settle(stamp, read_at);
    return version;
  });
}

CallbookRead::~CallbookRead() {
  // The worker's result is no longer wanted; the future waits for it.
  if (stop_) *stop_ = true;
}

void CallbookRead::Start(const std::string& path,
                         std::optional<FileStamp> stamp,
                         std::shared_ptr<const std::string> kept_bytes) {
  stop_ = std::make_shared<std::atomic<bool>>(false);
  auto read = [path, stamp, kept_bytes = std::move(kept_bytes),
               stop = stop_]() -> Result {
    // A failure is reported by the look-up after the read is taken.
    try {
      const auto now = stamp ? stamp : StampFile(path);
      if (!now) return {};
      return {ReadCallbookVersion(path, *now, kept_bytes, *stop), {}};
    } catch (const FileError& error) {
      return {{}, error.reason()};
    } catch (...) {
      return {};
    }
  };
  try {
    done_ = std::async(std::launch::async, read);
  } catch (const std::system_error&) {
    // No thread to be had: the read is made here, and taken as a worker's.
    std::promise<Result> done;
    done.set_value(read());
    done_ = done.get_future();
  }
}

bool CallbookRead::finished() const {
  return done_.valid() &&
         done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace tavro
