// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_SHORT_KEY_TABLE_H_
#define TAVRO_LOGCORE_SHORT_KEY_TABLE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro {

// A call's whole column of the log line and two hour characters.
inline constexpr std::size_t kMaxShortKeySize = 16;

// A key of at most kMaxShortKeySize bytes, any bytes, NUL included: its
// bytes padded with zeros, and its size plus one in the last byte (all
// zeros marks an empty slot of a table).
class ShortKey {
 public:
  // `text` is at most kMaxShortKeySize bytes.
  explicit ShortKey(std::string_view text) {
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    bytes_[kMaxShortKeySize] = char(text.size() + 1);
  }
  // Appends to the key; the whole stays within kMaxShortKeySize bytes.
  void Append(char c) {
    bytes_[size()] = c;
    ++bytes_[kMaxShortKeySize];
  }
  std::size_t size() const {
    return std::size_t(static_cast<unsigned char>(bytes_[kMaxShortKeySize])) -
           1;
  }
  bool operator==(const ShortKey& other) const {
    return std::memcmp(bytes_, other.bytes_, sizeof bytes_) == 0;
  }

 private:
  template <typename Value>
  friend class ShortKeyTable;

  ShortKey() = default;  // an empty slot's
  bool marks_empty_slot() const { return bytes_[kMaxShortKeySize] == 0; }
  // Every bit of the key reaches every bit of the hash: keys that differ in
  // one character only, as calls do, must not crowd into the same slots.
  std::uint64_t Hash() const {
    std::uint64_t low, high;
    std::memcpy(&low, bytes_, 8);
    std::memcpy(&high, bytes_ + 8, 8);
    const std::uint64_t size =
        static_cast<unsigned char>(bytes_[kMaxShortKeySize]);
    std::uint64_t h = low * 0x9E3779B97F4A7C15u ^ high * 0xC2B2AE3D27D4EB4Fu ^
                      size * 0x165667B19E3779F9u;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93u;
    return h ^ (h >> 32);
  }

  char bytes_[kMaxShortKeySize + 1] = {};
  static_assert(kMaxShortKeySize == 16, "Hash reads the bytes as three words");
};

// A hash table of short keys, each held in its slot with its value: no
// allocation per key and one cache line per look-up, which is what lets a
// million log rows be indexed at start-up in a fraction of the time a
// node-based table takes. A new key's value starts default-constructed.
template <typename Value>
class ShortKeyTable {
 public:
  // Room for `count` keys without growing.
  void Reserve(std::size_t count) {
    if (count > MaxCount(slots_.size())) Rehash(CapacityFor(count));
  }
  // The value of `key`, made if it is new.
  Value& operator[](const ShortKey& key) {
    if (count_ + 1 > MaxCount(slots_.size())) {
      // Grown by half, not doubled: a table of a million rows' keys would
      // otherwise be left as little as three eighths full.
      Rehash(
          std::max(CapacityFor(count_ + 1), slots_.size() + slots_.size() / 2));
    }
    Slot& slot = slots_[SlotOf(key)];
    if (slot.key.marks_empty_slot()) {
      slot.key = key;
      ++count_;
    }
    return slot.value;
  }
  const Value* Find(const ShortKey& key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(key)];
    return slot.key.marks_empty_slot() ? nullptr : &slot.value;
  }
  Value* Find(const ShortKey& key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
  }
  // Calls `visit` with each key's value, in no order.
  template <typename Visit>
  void ForEachValue(Visit visit) {
    for (Slot& slot : slots_) {
      if (!slot.key.marks_empty_slot()) visit(slot.value);
    }
  }
  // Room for an eighth more keys and no more, for a table just filled
  // from a whole log.
  void Fit() {
    const std::size_t capacity = CapacityFor(count_ + count_ / 8);
    if (capacity < slots_.size()) Rehash(capacity);
  }
  void Clear() {
    slots_ = {};
    count_ = 0;
  }
  std::size_t size() const { return count_; }

 private:
  struct Slot {
    ShortKey key;
    [[no_unique_address]] Value value{};
  };

  // Linear probing stays short up to three quarters full.
  static std::size_t MaxCount(std::size_t capacity) { return capacity / 4 * 3; }
  static std::size_t CapacityFor(std::size_t count) {
    return std::max<std::size_t>(16, (count * 4 + 2) / 3 + 4);
  }

  // The slot holding `key`, or the empty slot where it would go; there is
  // always an empty slot.
  std::size_t SlotOf(const ShortKey& key) const {
    const std::size_t capacity = slots_.size();
    // The hash scaled to the table, which may be of any size.
    std::size_t i = std::size_t(
        (static_cast<unsigned __int128>(key.Hash()) * capacity) >> 64);
    for (;; i = i + 1 == capacity ? 0 : i + 1) {
      const ShortKey& held = slots_[i].key;
      if (held.marks_empty_slot() || held == key) return i;
    }
  }

  void Rehash(std::size_t capacity) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    for (Slot& slot : old) {
      if (!slot.key.marks_empty_slot()) {
        slots_[SlotOf(slot.key)] = std::move(slot);
      }
    }
  }

  std::vector<Slot> slots_;  // at least 16 of them, or none
  std::size_t count_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_SHORT_KEY_TABLE_H_
