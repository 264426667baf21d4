// SPDX-License-Identifier: GPL-3.0-or-later
// How the contest score names what it counts: the kinds of a county code
// and the multiplier keys, shared by the files of ContestScore, and the
// numbers the keys are kept by.

#ifndef TAVRO_LOGCORE_CONTEST_SCORE_KEYS_H_
#define TAVRO_LOGCORE_CONTEST_SCORE_KEYS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "logcore/capitals.h"
#include "logcore/contest_score_contact.h"
#include "logcore/short_key_table.h"

namespace tavro::score_keys {

// What a county code is to the definition, as bits.
inline constexpr std::uint8_t kCounty = 1;
inline constexpr std::uint8_t kMultiplier = 2;
inline constexpr std::uint8_t kStationCounty = 4;

// The first letter of a multiplier key tells its kind, so that a station,
// a county and a prefix of the same letters stay apart.
inline constexpr char kCountyKey = 'J';
inline constexpr char kStationKey = 'S';
inline constexpr char kPrefixKey = 'P';
inline constexpr char kCountryKey = 'T';
inline constexpr char kCorrespondentKey = 'C';

// `text` in capitals after the kind's letter; at most kMaxShortKeySize - 1
// bytes of it.
inline ShortKey TaggedKey(char tag, std::string_view text) {
  ShortKey key{std::string_view(&tag, 1)};
  for (char c : text) key.Append(Capital(c));
  return key;
}

}  // namespace tavro::score_keys

namespace tavro {

// Every multiplier key the log has brought, numbered from 1 in the order
// first seen, so that a contact keeps a number, not a copy of a key. Numbers
// are never taken back: a key the rows no longer hold keeps its number.
class MultiplierKeys {
 public:
  // The member's keys numbered, a key new to the log numbered first.
  void Number(const ScoreMember& member);
  // The member as a group holds it, by the numbers its keys have; a key
  // never numbered gets a number no key has.
  ScoredContact Numbered(const ScoreMember& member) const;
  const ShortKey& key(std::uint32_t number) const {
    return numbered_keys_[number - 1];
  }

 private:
  void NumberOne(const ShortKey& key);

  ShortKeyTable<std::uint32_t> key_numbers_;
  std::vector<ShortKey> numbered_keys_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_SCORE_KEYS_H_
