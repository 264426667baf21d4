// SPDX-License-Identifier: GPL-3.0-or-later

#include "logcore/contest_score.h"

#include <algorithm>
#include <utility>

#include "logcore/contest_score_line.h"

namespace tavro {
namespace {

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
    : scoring_(std::move(rules), std::move(countries), entrant),
      tallies_(ScoreTermsOf(scoring_.rules(), entrant)) {
  static const LogRows kNoRows;
  Reset(kNoRows);
}

void ContestScore::Reset(const LogRows& rows) {
  CountBuild();
  rows_ = &rows;
  tallies_.Reset(scoring_.rules().stages.size());
  outside_count_ = 0;
  try {
    ReadEveryRow(rows);
  } catch (...) {
    // Short of memory part-way: no chains, shorter than the rows, which
    // makes the next change read every row again.
    groups_.Forget();
    throw;
  }
}

void ContestScore::ReadEveryRow(const LogRows& rows) {
  groups_.Start(rows.size());
  // Each row read once: what it scores is kept until every group is
  // whole, then let go.
  std::vector<ScoredContact> scored(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ScoreReading reading = scoring_.Read(rows[row], std::uint32_t(row));
    outside_count_ += reading.outside_stages;
    if (!reading.member) continue;
    keys_.Number(*reading.member);
    scored[row] = keys_.Numbered(*reading.member);
    groups_.Link(std::uint32_t(row), reading.member->group);
  }
  groups_.ForEachGroup([&](std::uint32_t last) {
    ScoreGroup group;
    for (std::uint32_t row = last; row != kNoScoreRow;
         row = groups_.EarlierThan(row)) {
      group.push_back(scored[row]);
    }
    std::reverse(group.begin(), group.end());
    std::stable_sort(group.begin(), group.end(),
                     [](const ScoredContact& a, const ScoredContact& b) {
                       return a.minute < b.minute;
                     });
    Count(std::move(group), +1);
  });
}

void ContestScore::Changed(const LogRows& rows, const RowChange& change) {
  rows_ = &rows;
  const std::size_t first = change.first;
  const std::size_t removed = change.removed.size();
  // A reset that ran short of memory may have left the chains shorter than
  // the rows it was given: they are built afresh rather than renumbered.
  if (groups_.rows() + change.inserted != rows.size() + removed) {
    Reset(rows);
    return;
  }
  // The groups the change touches lose their share as they stood and get
  // it back as they stand.
  std::vector<std::optional<ShortKey>> removed_groups(removed);
  std::vector<std::optional<ShortKey>> inserted_groups(change.inserted);
  std::vector<ShortKey> touched;
  auto touch = [&](const ScoreReading& reading) -> std::optional<ShortKey> {
    if (!reading.member) return std::nullopt;
    const ShortKey& key = reading.member->group;
    if (std::find(touched.begin(), touched.end(), key) == touched.end()) {
      touched.push_back(key);
    }
    return key;
  };
  for (std::size_t i = 0; i < removed; ++i) {
    const ScoreReading reading =
        scoring_.Read(change.removed[i], std::uint32_t(first + i));
    outside_count_ -= reading.outside_stages;
    removed_groups[i] = touch(reading);
  }
  for (std::size_t i = 0; i < change.inserted; ++i) {
    const ScoreReading reading =
        scoring_.Read(rows[first + i], std::uint32_t(first + i));
    outside_count_ += reading.outside_stages;
    if (reading.member) keys_.Number(*reading.member);
    inserted_groups[i] = touch(reading);
  }
  for (const ShortKey& key : touched) {
    const std::uint32_t last = groups_.LastOf(key);
    if (last != kNoScoreRow) Count(GroupFrom(last, rows, &change), -1);
  }
  for (std::size_t i = 0; i < removed; ++i) {
    if (removed_groups[i]) {
      groups_.Unlink(std::uint32_t(first + i), *removed_groups[i]);
    }
  }
  if (removed != change.inserted) groups_.Renumber(change);
  for (std::size_t i = 0; i < change.inserted; ++i) {
    if (inserted_groups[i]) {
      groups_.Link(std::uint32_t(first + i), *inserted_groups[i]);
    }
  }
  for (const ShortKey& key : touched) {
    const std::uint32_t last = groups_.LastOf(key);
    if (last != kNoScoreRow) Count(GroupFrom(last, rows, nullptr), +1);
  }
}

ScoreGroup ContestScore::GroupFrom(std::uint32_t last, const LogRows& rows,
                                   const RowChange* change) const {
  ScoreGroup group;
  for (std::uint32_t row = last; row != kNoScoreRow;
       row = groups_.EarlierThan(row)) {
    // Only a row that scores is chained, and reads the same again.
    const ScoreReading reading =
        scoring_.Read(TextBefore(rows, change, row), row);
    group.push_back(keys_.Numbered(*reading.member));
  }
  std::sort(group.begin(), group.end(),
            [](const ScoredContact& a, const ScoredContact& b) {
              return Earlier(a.minute, a.row, b.minute, b.row);
            });
  return group;
}

void ContestScore::Count(ScoreGroup group, int sign) {
  scoring_.MarkValid(group);
  for (const ScoredContact& contact : group) {
    if (contact.scores) tallies_.Count(contact, sign, keys_);
  }
}

ContestScore::TypedCheck ContestScore::Check(
    const ContestContact& typed) const {
  TypedCheck check;
  const auto stage = StageOf(scoring_.rules(), typed.minute);
  if (!stage) {
    check.outside_stages = true;
    return check;
  }
  auto member = scoring_.MemberOf(typed, *stage);
  if (!member) return check;
  // The group as it would stand with the contact logged after every row.
  member->scored.row = kNoScoreRow;
  ScoreGroup group;
  if (const std::uint32_t last = groups_.LastOf(member->group);
      last != kNoScoreRow) {
    group = GroupFrom(last, *rows_, nullptr);
  }
  const auto later =
      std::upper_bound(group.begin(), group.end(), member->scored.minute,
                       [](std::int64_t minute, const ScoredContact& s) {
                         return minute < s.minute;
                       });
  const ScoredContact& added = *group.insert(later, keys_.Numbered(*member));
  scoring_.MarkValid(group);
  if (!added.scores) {
    for (const ScoredContact& earlier : group) {
      if (&earlier != &added && earlier.scores &&
          scoring_.Excludes(earlier, added)) {
        check.earlier_row = earlier.row;
      }
    }
    // No earlier reception excludes one beyond a heard station's limit.
    check.duplicate = check.earlier_row.has_value();
    check.over_station_limit = !check.duplicate;
  }
  if (added.scores) {
    for (const auto& key : member->keys) {
      if (key && !tallies_.Holds(added.stage, added.band, *key)) {
        check.new_multiplier = true;
      }
    }
  }
  return check;
}

std::string ContestScore::ScoreLine(std::int64_t minute) const {
  return ScoreLineOf(scoring_, tallies_, minute);
}

std::vector<std::string> ContestScore::MissingCounties(
    std::int64_t minute, std::string_view band,
    std::string_view own_county) const {
  return MissingCountiesOf(scoring_, tallies_, minute, band, own_county);
}

}  // namespace tavro
