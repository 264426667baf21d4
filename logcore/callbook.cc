// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook.h"

#include <algorithm>
#include <chrono>

#include "logcore/columns.h"
#include "logcore/log_line.h"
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

std::string NormaliseCall(std::string_view call_text) {
  if (!call_text.empty() && call_text.front() >= '0' &&
      call_text.front() <= '9') {
    return "YO" + std::string(call_text);
  }
  return std::string(call_text);
}

void Callbook::Refresh(const FileStamp& stamp) {
  // Forget the old version first: if reading fails, the next look-up reads
  // again instead of answering from stale lines.
  stamp_.reset();
  first_line_of_call_.clear();
  line_count_ = 0;
  ++version_;
  const std::int64_t read_at = NowNs();
  ReadWithinMemory(path_, [&] {
    const auto lines = SplitLines(ReadFileBytes(path_));
    first_line_of_call_.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      first_line_of_call_.try_emplace(
          PadSpaceRight(TakeColumns(line, 1, 9), 9),
          Entry{i, std::string(TakeColumns(line, 11, 2)),
                std::string(TakeColumns(line, 14, 20))});
    }
    line_count_ = lines.size();
  });
  stamp_ = stamp;
  stamp_settled_ = read_at - std::max(stamp.modified_ns, stamp.changed_ns) >
                   kStampCoarseness_ns;
}

void Callbook::Update() {
  const auto stamp = StampFile(path_);
  if (stamp && (!stamp_ || !stamp_settled_ || !(*stamp_ == *stamp))) {
    Refresh(*stamp);
  }
}

std::vector<std::string> Callbook::Calls() const {
  std::vector<std::string> calls;
  calls.reserve(first_line_of_call_.size());
  for (const auto& [call, entry] : first_line_of_call_) {
    if (const std::string_view trimmed = Trimmed(call); !trimmed.empty()) {
      calls.emplace_back(trimmed);
    }
  }
  return calls;
}

void Callbook::LookUp(std::string_view normalised_call,
                      std::string_view county_sent, bool auto_county,
                      CallbookOutputs& outputs) {
  const auto stamp = StampFile(path_);
  if (!stamp) return;
  if (!stamp_ || !stamp_settled_ || !(*stamp_ == *stamp)) Refresh(*stamp);

  // A call longer than the nine columns never equals a padded call field.
  const auto found =
      normalised_call.size() > 9
          ? first_line_of_call_.end()
          : first_line_of_call_.find(PadSpaceRight(normalised_call, 9));
  if (found == first_line_of_call_.end()) {
    if (line_count_ > 0) outputs = CallbookOutputs{};
    return;
  }
  const Entry& entry = found->second;
  if (entry.line_number > 0) outputs = CallbookOutputs{};
  outputs.information = entry.information;
  if (!county_sent.empty() && auto_county) {
    outputs.county_received = entry.county;
  }
}

}  // namespace tavro
