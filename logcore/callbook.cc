// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <system_error>
#include <utility>

#include "logcore/columns.h"
#include "platform/file_error.h"

namespace tavro {
namespace {

// Longer than the tick that stamps file times on any common file system,
// FAT's two seconds included.
constexpr std::int64_t kStampCoarseness_ns = 3'000'000'000;

// The columns a look-up reads: call 1-9, county 11-12, information 14-33.
constexpr std::size_t kColumnsRead = 33;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The first columns of a line with its CRs dropped, in `buffer` only when a
// CR stands among them.
std::string_view ColumnsRead(std::string_view line,
                             char (&buffer)[kColumnsRead]) {
  const std::string_view head = line.substr(0, kColumnsRead);
  if (head.find('\r') == std::string_view::npos) return head;
  std::size_t size = 0;
  for (const char c : line) {
    if (c == '\r') continue;
    buffer[size++] = c;
    if (size == kColumnsRead) break;
  }
  return {buffer, size};
}

// A call padded with blanks to nine columns equals another exactly when the
// two are equal without the blanks that end them.
std::string_view WithoutEndBlanks(std::string_view call) {
  while (!call.empty() && call.back() == ' ') call.remove_suffix(1);
  return call;
}

template <std::size_t kSize>
std::uint8_t CopyInto(char (&to)[kSize], std::string_view text) {
  std::copy(text.begin(), text.end(), to);  // an empty text may have no data
  return std::uint8_t(text.size());
}

// Thrown out of a parse nobody waits for any more.
struct Stopped {};

std::size_t HashOf(std::string_view call) {
  return std::hash<std::string_view>{}(call);
}

}  // namespace

std::string NormaliseCall(std::string_view call_text) {
  if (!call_text.empty() && call_text.front() >= '0' &&
      call_text.front() <= '9') {
    return "YO" + std::string(call_text);
  }
  return std::string(call_text);
}

std::size_t Callbook::Version::Probe(std::string_view call,
                                     std::size_t hash) const {
  const std::size_t mask = buckets.size() - 1;
  const auto tag = std::uint32_t(std::uint64_t(hash) >> 32);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Bucket& bucket = buckets[at];
    if (bucket.entry == 0) return at;
    if (bucket.tag == tag && entries[bucket.entry - 1].Call() == call) {
      return at;
    }
  }
}

const Callbook::Entry* Callbook::Version::Find(std::string_view call) const {
  if (buckets.empty()) return nullptr;
  const Bucket& bucket = buckets[Probe(call, HashOf(call))];
  return bucket.entry == 0 ? nullptr : &entries[bucket.entry - 1];
}

void Callbook::Version::Reserve(std::size_t count) {
  std::size_t size = 1024;
  while (size < 2 * count) size *= 2;
  if (size <= buckets.size()) return;
  buckets.assign(size, Bucket{});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t hash = HashOf(entries[i].Call());
    buckets[Probe(entries[i].Call(), hash)] = {
        std::uint32_t(i + 1), std::uint32_t(std::uint64_t(hash) >> 32)};
  }
}

void Callbook::Version::AddIfNew(const Entry& entry) {
  if (2 * (entries.size() + 1) > buckets.size()) Reserve(2 * entries.size());
  const std::size_t hash = HashOf(entry.Call());
  Bucket& bucket = buckets[Probe(entry.Call(), hash)];
  if (bucket.entry != 0) return;
  entries.push_back(entry);
  bucket = {std::uint32_t(entries.size()),
            std::uint32_t(std::uint64_t(hash) >> 32)};
}

Callbook::Version Callbook::Parse(std::string bytes,
                                  const std::atomic<bool>& stop) {
  Version version;
  version.has_lines = !bytes.empty();
  // Room for every line up front spares the copies of growing; a file of
  // millions of empty lines needs one entry, so the guess is capped.
  std::size_t lines = std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() != '\n') ++lines;
  constexpr std::size_t kMostReserved = std::size_t(1) << 21;
  version.entries.reserve(std::min(lines, kMostReserved));
  version.Reserve(std::min(lines, kMostReserved));
  // A line ends at LF, a line end after the last line adds none, and every
  // CR is dropped wherever it stands.
  std::string_view rest = bytes;
  for (std::size_t line_number = 0; !rest.empty(); ++line_number) {
    if (line_number % 65536 == 0 && stop.load(std::memory_order_relaxed)) {
      throw Stopped{};
    }
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    char buffer[kColumnsRead];
    const std::string_view columns = ColumnsRead(line, buffer);
    const std::string_view call = WithoutEndBlanks(TakeColumns(columns, 1, 9));
    Entry entry;
    entry.call_size = CopyInto(entry.call, call);
    entry.county_size = CopyInto(entry.county, TakeColumns(columns, 11, 2));
    entry.information_size =
        CopyInto(entry.information, TakeColumns(columns, 14, 20));
    entry.on_first_line = line_number == 0;
    version.AddIfNew(entry);  // the first equal line wins
  }
  version.entries.shrink_to_fit();
  std::vector<std::string> calls;
  calls.reserve(version.entries.size());
  for (const Entry& entry : version.entries) {
    if (const std::string_view call = Trimmed(entry.Call()); !call.empty()) {
      calls.emplace_back(call);
    }
  }
  version.calls.Assign(std::move(calls));
  version.bytes = std::make_shared<const std::string>(std::move(bytes));
  return version;
}

Callbook::Version Callbook::Read(
    const std::string& path, const FileStamp& stamp,
    const std::shared_ptr<const std::string>& kept_bytes,
    const std::atomic<bool>& stop) {
  const std::int64_t read_at = NowNs();
  return ReadWithinMemory(path, [&] {
    std::string bytes = ReadFileBytes(path);
    Version version;
    if (kept_bytes && *kept_bytes == bytes) {
      version.same_bytes = true;
    } else {
      version = Parse(std::move(bytes), stop);
    }
    Settle(version, stamp, read_at);
    return version;
  });
}

void Callbook::Settle(Version& version, const FileStamp& stamp,
                      std::int64_t read_at) {
  version.stamp = stamp;
  version.settled = read_at - std::max(stamp.modified_ns, stamp.changed_ns) >
                    kStampCoarseness_ns;
  if (version.settled) version.bytes.reset();
}

Callbook::Callbook(std::string path) : path_(std::move(path)) {}

Callbook::~Callbook() {
  // The worker's result is no longer wanted; the future waits for it.
  if (stop_) *stop_ = true;
}

void Callbook::LoadInBackground() {
  reads_in_background_ = true;
  StartRead(std::nullopt);
}

void Callbook::StartRead(std::optional<FileStamp> stamp) {
  stop_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<const std::string> kept_bytes;
  if (current_) kept_bytes = current_->bytes;
  auto read = [path = path_, stamp, kept_bytes = std::move(kept_bytes),
               stop = stop_]() -> ReadResult {
    // A failure is reported by the look-up after the read is taken.
    try {
      const auto now = stamp ? stamp : StampFile(path);
      if (!now) return {};
      return {Read(path, *now, kept_bytes, *stop), {}};
    } catch (const FileError& error) {
      return {{}, error.reason()};
    } catch (...) {
      return {};
    }
  };
  try {
    reading_ = std::async(std::launch::async, read);
  } catch (const std::system_error&) {
    // No thread to be had: the read is made here, and taken as a worker's.
    std::promise<ReadResult> done;
    done.set_value(read());
    reading_ = done.get_future();
  }
}

bool Callbook::Take() {
  ReadResult result = reading_.get();
  std::optional<Version>& read = result.version;
  if (!read) {
    failure_ = std::move(result.failure);
    // Look-ups answered nothing while the read ran; the next one reports
    // why it found no lines.
    if (!current_) return true;
    current_.reset();
    ++version_;
    return true;
  }
  if (read->same_bytes) {
    if (current_) {
      current_->stamp = read->stamp;
      current_->settled = read->settled;
      if (current_->settled) current_->bytes.reset();
    }
    return false;
  }
  current_ = std::move(read);
  ++version_;
  return true;
}

void Callbook::ReadAgainIfChanged() {
  if (!current_ || reading_.valid()) return;
  // A failure to look is left for the next look-up to report.
  try {
    const auto stamp = StampFile(path_);
    if (stamp && !(current_->stamp == *stamp)) StartRead(*stamp);
  } catch (const FileError&) {
  }
}

bool Callbook::read_finished() const {
  return reading_.valid() && reading_.wait_for(std::chrono::seconds(0)) ==
                                 std::future_status::ready;
}

bool Callbook::TakeFinishedRead() {
  if (!read_finished()) return false;
  const bool changed = Take();
  ReadAgainIfChanged();
  return changed;
}

bool Callbook::WaitForReads() {
  bool changed = false;
  while (reading_.valid()) {
    changed = Take() || changed;
    ReadAgainIfChanged();
  }
  return changed;
}

const Callbook::Version* Callbook::Current() {
  if (failure_) {
    const std::string reason = std::move(*failure_);
    failure_.reset();
    throw FileError(path_, reason);
  }
  // Until TakeFinishedRead takes a read made while no lines were kept,
  // look-ups answer nothing rather than hold a keystroke for a parse; that
  // caller, like the caller taking any later read, learns that the
  // look-ups may answer otherwise.
  if (reading_.valid() && !current_) return nullptr;
  const auto stamp = StampFile(path_);
  if (!stamp) return nullptr;
  if (!current_ && reads_in_background_) {
    StartRead(*stamp);
    return nullptr;
  }
  if (!current_) {
    const std::atomic<bool> never_stopped = false;
    current_ = Read(path_, *stamp, nullptr, never_stopped);
    ++version_;
  } else if (!current_->settled || !(current_->stamp == *stamp)) {
    if (!reading_.valid()) StartRead(*stamp);
  }
  return &*current_;
}

void Callbook::LookUp(std::string_view normalised_call, bool fill_county,
                      CallbookOutputs& outputs) {
  const Version* version = Current();
  if (!version) return;
  // A call longer than the nine columns never equals a padded call field.
  const Entry* entry = normalised_call.size() > 9
                           ? nullptr
                           : version->Find(WithoutEndBlanks(normalised_call));
  if (!entry) {
    if (version->has_lines) outputs = CallbookOutputs{};
    return;
  }
  if (!entry->on_first_line) outputs = CallbookOutputs{};
  outputs.information.assign(entry->information, entry->information_size);
  if (fill_county) {
    outputs.county_received.assign(entry->county, entry->county_size);
  }
}

void Callbook::Update() { Current(); }

std::optional<std::string> Callbook::CountyOf(std::string_view call) const {
  if (!current_ || call.size() > 9) return std::nullopt;
  const Entry* entry = current_->Find(WithoutEndBlanks(call));
  if (!entry) return std::nullopt;
  return std::string(entry->county, entry->county_size);
}

const CallSubstringIndex& Callbook::calls() const {
  static const CallSubstringIndex kNoCalls;
  return current_ ? current_->calls : kNoCalls;
}

}  // namespace tavro
