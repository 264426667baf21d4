// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_score.h"

#include <algorithm>
#include <utility>

#include "logcore/band_table.h"
#include "logcore/contest_score_keys.h"

namespace tavro {
namespace {

using namespace score_keys;

// The text of a row numbered as before `change`; as the rows stand when
// there is none.
std::string_view TextBefore(const LogRows& rows, const RowChange* change,
                            std::size_t row) {
  if (change == nullptr || row < change->first) return rows[row];
  const std::size_t removed = change->removed.size();
  if (row < change->first + removed) {
    return change->removed[row - change->first];
  }
  return rows[row - removed + change->inserted];
}

bool Earlier(std::int64_t minute, std::uint32_t row, std::int64_t other_minute,
             std::uint32_t other_row) {
  return minute < other_minute || (minute == other_minute && row < other_row);
}

}  // namespace

ContestScore::ContestScore(ContestRules rules,
                           std::shared_ptr<const CountryFile> countries,
                           Entrant entrant)
    : rules_(std::move(rules)),
      countries_(std::move(countries)),
      entrant_(entrant),
      multiplier_scope_(rules_.multiplier_scope),
      score_method_(rules_.score_method) {
  if (listening() && !(rules_.listener && rules_.listener->multipliers)) {
    multiplier_scope_ = MultiplierScope::kNone;
    score_method_ =
        score_method_ == ScoreMethod::kProductsTimesStagesWorked ||
                score_method_ == ScoreMethod::kPointsTimesStagesWorked
            ? ScoreMethod::kPointsTimesStagesWorked
            : ScoreMethod::kPointsOnly;
  }
  for (const std::string& code : rules_.counties) {
    county_kinds_[ShortKey(code)] |= kCounty;
  }
  for (const std::string& code : rules_.multiplier_counties) {
    county_kinds_[ShortKey(code)] |= kMultiplier;
  }
  for (const std::string& code : rules_.station_counties) {
    county_kinds_[ShortKey(code)] |= kStationCounty;
  }
  static const LogRows kNoRows;
  Reset(kNoRows);
}

void ContestScore::Reset(const LogRows& rows) {
  CountBuild();
  rows_ = &rows;
  stages_.assign(rules_.stages.size(), StageScore());
  std::size_t units = 0;
  switch (multiplier_scope_) {
    case MultiplierScope::kNone:
      break;
    case MultiplierScope::kStage:
      units = rules_.stages.size();
      break;
    case MultiplierScope::kBand:
      units = rules_.stages.size() * kBandTable.size();
      break;
    case MultiplierScope::kContest:
      units = 1;
      break;
  }
  multiplier_counts_.assign(units, ShortKeyTable<std::uint32_t>());
  total_multipliers_ = 0;
  outside_count_ = 0;
  last_row_of_group_.Clear();
  try {
    ReadEveryRow(rows);
  } catch (...) {
    // Short of memory part-way: no chains, shorter than the rows, which
    // makes the next change read every row again.
    last_row_of_group_.Clear();
    earlier_in_group_.clear();
    throw;
  }
}

void ContestScore::ReadEveryRow(const LogRows& rows) {
  earlier_in_group_.assign(rows.size(), kNoRow);
  // Each row read once: what it scores is kept until every group is
  // whole, then let go.
  std::vector<Scored> scored(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const RowReading reading = Read(rows[row], std::uint32_t(row));
    outside_count_ += reading.outside_stages;
    if (!reading.member) continue;
    Number(*reading.member);
    scored[row] = Numbered(*reading.member);
    Link(std::uint32_t(row), reading.member->group);
  }
  last_row_of_group_.Fit();
  last_row_of_group_.ForEachValue([&](std::uint32_t last) {
    Group group;
    for (std::uint32_t row = last; row != kNoRow;
         row = earlier_in_group_[row]) {
      group.push_back(scored[row]);
    }
    std::reverse(group.begin(), group.end());
    std::stable_sort(
        group.begin(), group.end(),
        [](const Scored& a, const Scored& b) { return a.minute < b.minute; });
    Deposit(std::move(group));
  });
}

void ContestScore::Changed(const LogRows& rows, const RowChange& change) {
  rows_ = &rows;
  const std::size_t first = change.first;
  const std::size_t removed = change.removed.size();
  // A reset that ran short of memory may have left the chains shorter than
  // the rows it was given: they are built afresh rather than renumbered.
  if (earlier_in_group_.size() + change.inserted != rows.size() + removed) {
    Reset(rows);
    return;
  }
  // The groups the change touches lose their share as they stood and get
  // it back as they stand.
  std::vector<std::optional<ShortKey>> removed_groups(removed);
  std::vector<std::optional<ShortKey>> inserted_groups(change.inserted);
  std::vector<ShortKey> touched;
  auto touch = [&](const RowReading& reading) -> std::optional<ShortKey> {
    if (!reading.member) return std::nullopt;
    const ShortKey& key = reading.member->group;
    if (std::find(touched.begin(), touched.end(), key) == touched.end()) {
      touched.push_back(key);
    }
    return key;
  };
  for (std::size_t i = 0; i < removed; ++i) {
    const RowReading reading =
        Read(change.removed[i], std::uint32_t(first + i));
    outside_count_ -= reading.outside_stages;
    removed_groups[i] = touch(reading);
  }
  for (std::size_t i = 0; i < change.inserted; ++i) {
    const RowReading reading = Read(rows[first + i], std::uint32_t(first + i));
    outside_count_ += reading.outside_stages;
    if (reading.member) Number(*reading.member);
    inserted_groups[i] = touch(reading);
  }
  for (const ShortKey& key : touched) {
    const std::uint32_t* last = last_row_of_group_.Find(key);
    if (last && *last != kNoRow) Withdraw(GroupFrom(*last, rows, &change));
  }
  for (std::size_t i = 0; i < removed; ++i) {
    if (removed_groups[i]) Unlink(std::uint32_t(first + i), *removed_groups[i]);
  }
  if (removed != change.inserted) Renumber(change);
  for (std::size_t i = 0; i < change.inserted; ++i) {
    if (inserted_groups[i]) {
      Link(std::uint32_t(first + i), *inserted_groups[i]);
    }
  }
  for (const ShortKey& key : touched) {
    const std::uint32_t* last = last_row_of_group_.Find(key);
    if (last && *last != kNoRow) Deposit(GroupFrom(*last, rows, nullptr));
  }
}

ContestScore::Group ContestScore::GroupFrom(std::uint32_t last,
                                            const LogRows& rows,
                                            const RowChange* change) const {
  Group group;
  for (std::uint32_t row = last; row != kNoRow; row = earlier_in_group_[row]) {
    // Only a row that scores is chained, and reads the same again.
    const RowReading reading = Read(TextBefore(rows, change, row), row);
    group.push_back(Numbered(*reading.member));
  }
  std::sort(group.begin(), group.end(), [](const Scored& a, const Scored& b) {
    return Earlier(a.minute, a.row, b.minute, b.row);
  });
  return group;
}

void ContestScore::Link(std::uint32_t row, const ShortKey& key) {
  std::uint32_t* last = last_row_of_group_.Find(key);
  if (last == nullptr) last = &(last_row_of_group_[key] = kNoRow);
  if (*last == kNoRow || *last < row) {
    earlier_in_group_[row] = *last;
    *last = row;
    return;
  }
  std::uint32_t later = *last;
  while (earlier_in_group_[later] != kNoRow && earlier_in_group_[later] > row) {
    later = earlier_in_group_[later];
  }
  earlier_in_group_[row] = earlier_in_group_[later];
  earlier_in_group_[later] = row;
}

void ContestScore::Unlink(std::uint32_t row, const ShortKey& key) {
  std::uint32_t& last = last_row_of_group_[key];
  if (last == row) {
    last = earlier_in_group_[row];
    return;
  }
  std::uint32_t later = last;
  while (earlier_in_group_[later] != row) later = earlier_in_group_[later];
  earlier_in_group_[later] = earlier_in_group_[row];
}

void ContestScore::Renumber(const RowChange& change) {
  const std::size_t removed = change.removed.size();
  const std::size_t moved_from = change.first + removed;
  const auto place =
      earlier_in_group_.begin() +
      std::ptrdiff_t(change.first + std::min(removed, change.inserted));
  if (removed > change.inserted) {
    earlier_in_group_.erase(place,
                            place + std::ptrdiff_t(removed - change.inserted));
  } else {
    earlier_in_group_.insert(place, change.inserted - removed, kNoRow);
  }
  // Rows added or taken away at the end move no other row.
  if (moved_from + change.inserted == earlier_in_group_.size() + removed) {
    return;
  }
  // The rows after the change move by as many as it added or took away;
  // unsigned arithmetic wraps back for a shrink.
  const auto shift = std::uint32_t(change.inserted - removed);
  const auto move = [&](std::uint32_t& row) {
    if (row != kNoRow && row >= moved_from) row += shift;
  };
  for (std::uint32_t& row : earlier_in_group_) move(row);
  last_row_of_group_.ForEachValue(move);
}

void ContestScore::Withdraw(Group group) {
  MarkValid(group);
  for (const Scored& contact : group) {
    if (contact.scores) Count(contact, -1);
  }
}

void ContestScore::Deposit(Group group) {
  MarkValid(group);
  for (const Scored& contact : group) {
    if (contact.scores) Count(contact, +1);
  }
}

void ContestScore::Count(const Scored& contact, int sign) {
  StageScore& stage = stages_[contact.stage];
  stage.qsos += sign;
  stage.points += sign * contact.points;
  if (contact.key_count == 0) return;
  auto& counts = multiplier_counts_[UnitOf(contact.stage, contact.band)];
  // Multipliers of the whole contest belong to no stage.
  const int stage_share =
      multiplier_scope_ == MultiplierScope::kContest ? 0 : 1;
  for (std::size_t i = 0; i < contact.key_count; ++i) {
    std::uint32_t& count = counts[numbered_keys_[contact.keys[i] - 1]];
    if (sign > 0 && count++ == 0) {
      stage.multipliers += stage_share;
      ++total_multipliers_;
    }
    if (sign < 0 && --count == 0) {
      stage.multipliers -= stage_share;
      --total_multipliers_;
    }
  }
}

bool ContestScore::Excludes(const Scored& earlier, const Scored& later) const {
  if (earlier.correspondent != later.correspondent) return false;
  return RepeatsContact(rules_, {earlier.minute, earlier.stage, earlier.window},
                        {later.minute, later.stage, later.window},
                        earlier.mode == later.mode, earlier.band == later.band);
}

void ContestScore::MarkValid(Group& group) const {
  // The valid contacts so far: one per mode, or per band and mode, at most
  // (and per correspondent, for a listener).
  std::vector<const Scored*> valid;
  const std::size_t most =
      listening() && rules_.listener && rules_.listener->most_per_station > 0
          ? std::size_t(rules_.listener->most_per_station)
          : SIZE_MAX;
  for (Scored& contact : group) {
    contact.scores =
        valid.size() < most &&
        std::none_of(valid.begin(), valid.end(), [&](const Scored* earlier) {
          return Excludes(*earlier, contact);
        });
    if (contact.scores) valid.push_back(&contact);
  }
}

ContestScore::TypedCheck ContestScore::Check(
    const ContestContact& typed) const {
  TypedCheck check;
  const auto stage = StageOf(rules_, typed.minute);
  if (!stage) {
    check.outside_stages = true;
    return check;
  }
  Keys keys;
  const auto scored = ScoredOf(typed, *stage, keys);
  const auto group_key = GroupKeyOf(typed.call, *stage);
  if (!scored || !group_key) return check;
  // The group as it would stand with the contact logged after every row.
  Member member{*scored, *group_key, {}, typed.own_call};
  member.scored.row = kNoRow;
  Group group;
  if (const std::uint32_t* last = last_row_of_group_.Find(*group_key);
      last && *last != kNoRow) {
    group = GroupFrom(*last, *rows_, nullptr);
  }
  const auto later = std::upper_bound(
      group.begin(), group.end(), scored->minute,
      [](std::int64_t minute, const Scored& s) { return minute < s.minute; });
  const Scored& added = *group.insert(later, Numbered(member));
  MarkValid(group);
  if (!added.scores) {
    for (const Scored& earlier : group) {
      if (&earlier != &added && earlier.scores && Excludes(earlier, added)) {
        check.earlier_row = earlier.row;
      }
    }
    // No earlier reception excludes one beyond a heard station's limit.
    check.duplicate = check.earlier_row.has_value();
    check.over_station_limit = !check.duplicate;
  }
  if (added.scores && !multiplier_counts_.empty()) {
    const auto& counts = multiplier_counts_[UnitOf(added.stage, added.band)];
    for (const auto& key : keys) {
      if (!key) continue;
      const std::uint32_t* count = counts.Find(*key);
      if (!count || *count == 0) check.new_multiplier = true;
    }
  }
  return check;
}

}  // namespace tavro
