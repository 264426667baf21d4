// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/callbook_table.h"

#include <algorithm>
#include <string>
#include <utility>

#include "logcore/columns.h"

namespace tavro {
namespace {

// The columns a look-up reads: call 1-9, county 11-12, information 14-33.
constexpr std::size_t kColumnsRead = 33;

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

std::size_t CallbookTable::Probe(std::string_view call,
                                 std::size_t hash) const {
  const std::size_t mask = buckets_.size() - 1;
  const auto tag = std::uint32_t(std::uint64_t(hash) >> 32);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Bucket& bucket = buckets_[at];
    if (bucket.entry == 0) return at;
    if (bucket.tag == tag && entries_[bucket.entry - 1].Call() == call) {
      return at;
    }
  }
}

const CallbookTable::Entry* CallbookTable::Find(std::string_view call) const {
  if (call.size() > 9 || buckets_.empty()) return nullptr;
  call = WithoutEndBlanks(call);
  const Bucket& bucket = buckets_[Probe(call, HashOf(call))];
  return bucket.entry == 0 ? nullptr : &entries_[bucket.entry - 1];
}

void CallbookTable::Reserve(std::size_t count) {
  std::size_t size = 1024;
  while (size < 2 * count) size *= 2;
  if (size <= buckets_.size()) return;
  buckets_.assign(size, Bucket{});
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::size_t hash = HashOf(entries_[i].Call());
    buckets_[Probe(entries_[i].Call(), hash)] = {
        std::uint32_t(i + 1), std::uint32_t(std::uint64_t(hash) >> 32)};
  }
}

void CallbookTable::AddIfNew(const Entry& entry) {
  if (2 * (entries_.size() + 1) > buckets_.size()) {
    Reserve(2 * entries_.size());
  }
  const std::size_t hash = HashOf(entry.Call());
  Bucket& bucket = buckets_[Probe(entry.Call(), hash)];
  if (bucket.entry != 0) return;
  entries_.push_back(entry);
  bucket = {std::uint32_t(entries_.size()),
            std::uint32_t(std::uint64_t(hash) >> 32)};
}

CallbookTable CallbookTable::Parse(std::string_view bytes,
                                   const std::atomic<bool>& stop) {
  CallbookTable table;
  table.has_lines_ = !bytes.empty();
  // Room for every line up front spares the copies of growing; a file of
  // millions of empty lines needs one entry, so the guess is capped.
  std::size_t lines = std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() != '\n') ++lines;
  constexpr std::size_t kMostReserved = std::size_t(1) << 21;
  table.entries_.reserve(std::min(lines, kMostReserved));
  table.Reserve(std::min(lines, kMostReserved));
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
    table.AddIfNew(entry);  // the first equal line wins
  }
  table.entries_.shrink_to_fit();
  std::vector<std::string> calls;
  calls.reserve(table.entries_.size());
  for (const Entry& entry : table.entries_) {
    if (const std::string_view call = Trimmed(entry.Call()); !call.empty()) {
      calls.emplace_back(call);
    }
  }
  table.calls_.Assign(std::move(calls));
  return table;
}

}  // namespace tavro
