// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook.h"

#include <algorithm>
#include <chrono>
#include <exception>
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

Callbook::Version Callbook::Parse(std::string bytes, Version recycled) {
  Version version;
  version.entries = std::move(recycled.entries);
  version.entries.clear();
  version.buckets = std::move(recycled.buckets);
  std::fill(version.buckets.begin(), version.buckets.end(), Version::Bucket{});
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
  for (bool first_line = true; !rest.empty(); first_line = false) {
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
    entry.on_first_line = first_line;
    version.AddIfNew(entry);  // the first equal line wins
  }
  version.bytes = std::move(bytes);
  return version;
}

Callbook::Version Callbook::Read(const std::string& path,
                                 const FileStamp& stamp,
                                 std::optional<Version> kept) {
  const std::int64_t read_at = NowNs();
  return ReadWithinMemory(path, [&] {
    std::string bytes = ReadFileBytes(path);
    if (kept && kept->bytes && *kept->bytes == bytes) {
      return Settled(std::move(*kept), stamp, read_at);
    }
    if (kept) kept->bytes.reset();  // its memory free before the parse
    return Settled(Parse(std::move(bytes), kept ? std::move(*kept) : Version{}),
                   stamp, read_at);
  });
}

Callbook::Version Callbook::Settled(Version version, const FileStamp& stamp,
                                    std::int64_t read_at) {
  version.stamp = stamp;
  version.settled = read_at - std::max(stamp.modified_ns, stamp.changed_ns) >
                    kStampCoarseness_ns;
  if (version.settled) version.bytes.reset();
  return version;
}

Callbook::Callbook(std::string path) : path_(std::move(path)) {}

Callbook::~Callbook() = default;

void Callbook::LoadInBackground() {
  loading_ = std::async(std::launch::async,
                        [path = path_]() -> std::optional<Version> {
                          // A failure loses only a head start: the first
                          // look-up reads the file itself and reports it.
                          try {
                            const auto stamp = StampFile(path);
                            if (!stamp) return std::nullopt;
                            return Read(path, *stamp, std::nullopt);
                          } catch (const std::exception&) {
                            return std::nullopt;
                          }
                        });
}

const Callbook::Version* Callbook::Current() {
  if (loading_.valid()) {
    if (auto loaded = loading_.get()) {
      current_ = std::move(loaded);
      ++version_;
    }
  }
  const auto stamp = StampFile(path_);
  if (!stamp) return nullptr;
  if (!current_ || !current_->settled || !(current_->stamp == *stamp)) {
    // Forget the kept version first: if reading fails, the next look-up
    // reads again instead of answering from stale lines.
    current_ = Read(path_, *stamp, std::exchange(current_, std::nullopt));
    ++version_;
  }
  return &*current_;
}

void Callbook::LookUp(std::string_view normalised_call,
                      std::string_view county_sent, bool auto_county,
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
  if (!county_sent.empty() && auto_county) {
    outputs.county_received.assign(entry->county, entry->county_size);
  }
}

void Callbook::Update() { Current(); }

std::vector<std::string> Callbook::Calls() const {
  std::vector<std::string> calls;
  if (!current_) return calls;
  calls.reserve(current_->entries.size());
  for (const Entry& entry : current_->entries) {
    if (const std::string_view call = Trimmed(entry.Call()); !call.empty()) {
      calls.emplace_back(call);
    }
  }
  return calls;
}

}  // namespace tavro
