// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_SHORT_KEY_TABLE_H_
#define TAVRO_LOGCORE_SHORT_KEY_TABLE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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
  template <typename, typename>
  friend class KeySlots;
  friend class PackedKey;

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

// Open addressing with linear probing over slots that hold their keys:
// no allocation per key and one cache line per look-up, which is what lets
// a million log rows be indexed at start-up in a fraction of the time a
// node-based table takes. `Key` default-constructed marks an empty slot.
template <typename Key, typename Value>
class KeySlots {
 public:
  Value& operator[](const Key& key) {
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
  const Value* Find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(key)];
    return slot.key.marks_empty_slot() ? nullptr : &slot.value;
  }
  template <typename Visit>
  void ForEachValue(Visit& visit) {
    for (Slot& slot : slots_) {
      if (!slot.key.marks_empty_slot()) visit(slot.value);
    }
  }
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
    Key key;
    [[no_unique_address]] Value value{};
  };

  // Linear probing stays short up to three quarters full.
  static std::size_t MaxCount(std::size_t capacity) { return capacity / 4 * 3; }
  static std::size_t CapacityFor(std::size_t count) {
    return std::max<std::size_t>(16, (count * 4 + 2) / 3 + 4);
  }

  // The slot holding `key`, or the empty slot where it would go; there is
  // always an empty slot.
  std::size_t SlotOf(const Key& key) const {
    const std::size_t capacity = slots_.size();
    // The hash scaled to the table, which may be of any size.
    std::size_t i = std::size_t(
        (static_cast<unsigned __int128>(key.Hash()) * capacity) >> 64);
    for (;; i = i + 1 == capacity ? 0 : i + 1) {
      const Key& held = slots_[i].key;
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

// A short key of at most ten characters that calls are written with
// (digits, letters, '/' and the blank), six bits each and its size in four
// bits of one word: a slot of half the size of a ShortKey's.
class PackedKey {
 public:
  static constexpr std::size_t kMaxSize = 10;
  // The characters it holds, by their six-bit codes.
  static constexpr std::string_view kCharacters =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz/ ";

  // Nothing when the key is longer or holds another character.
  static std::optional<PackedKey> Of(const ShortKey& key) {
    const std::size_t size = key.size();
    if (size > kMaxSize) return std::nullopt;
    std::uint64_t word = size + 1;
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint8_t code =
          kCodes[static_cast<unsigned char>(key.bytes_[i])];
      if (code == kNoCode) return std::nullopt;
      word |= std::uint64_t(code) << (4 + 6 * i);
    }
    PackedKey packed;
    packed.low_ = std::uint32_t(word);
    packed.high_ = std::uint32_t(word >> 32);
    return packed;
  }

 private:
  template <typename, typename>
  friend class KeySlots;

  static constexpr std::uint8_t kNoCode = 0xFF;
  static constexpr std::array<std::uint8_t, 256> kCodes = [] {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(kNoCode);
    for (std::size_t code = 0; code < kCharacters.size(); ++code) {
      codes[static_cast<unsigned char>(kCharacters[code])] = std::uint8_t(code);
    }
    return codes;
  }();

  PackedKey() = default;  // an empty slot's
  bool marks_empty_slot() const { return low_ == 0; }
  bool operator==(const PackedKey& other) const {
    return low_ == other.low_ && high_ == other.high_;
  }
  std::uint64_t Hash() const {
    std::uint64_t h = (std::uint64_t(high_) << 32 | low_) * 0x9E3779B97F4A7C15u;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93u;
    return h ^ (h >> 32);
  }

  // Two halves, so that a slot with a four-byte value takes twelve bytes.
  // The size's four bits are never all zero in a key.
  std::uint32_t low_ = 0;
  std::uint32_t high_ = 0;
};

// A hash table of short keys. Most keys of a log (calls, a call and its
// hour, a county) pack into a word, in slots of half the size; the others
// are kept whole.
template <typename Value>
class ShortKeyTable {
 public:
  // The value of `key`, made if it is new.
  Value& operator[](const ShortKey& key) {
    if (const auto packed = PackedKey::Of(key)) return packed_[*packed];
    return whole_[key];
  }
  const Value* Find(const ShortKey& key) const {
    if (const auto packed = PackedKey::Of(key)) return packed_.Find(*packed);
    return whole_.Find(key);
  }
  Value* Find(const ShortKey& key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
  }
  // Calls `visit` with each key's value, in no order.
  template <typename Visit>
  void ForEachValue(Visit visit) {
    packed_.ForEachValue(visit);
    whole_.ForEachValue(visit);
  }
  // Room for an eighth more keys and no more, for a table just filled
  // from a whole log.
  void Fit() {
    packed_.Fit();
    whole_.Fit();
  }
  void Clear() {
    packed_.Clear();
    whole_.Clear();
  }
  std::size_t size() const { return packed_.size() + whole_.size(); }

 private:
  KeySlots<PackedKey, Value> packed_;
  KeySlots<ShortKey, Value> whole_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_SHORT_KEY_TABLE_H_
