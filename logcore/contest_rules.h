// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_CONTEST_RULES_H_
#define TAVRO_LOGCORE_CONTEST_RULES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro {

// A contest definition the program refuses: the file, the line (1-based; 0
// when the fault is the file's as a whole, such as a missing section) and
// the reason, in the operator's words.
class ContestRulesError : public std::runtime_error {
 public:
  ContestRulesError(std::string file_name, std::size_t line,
                    std::string reason);
  const std::string& file_name() const { return file_name_; }
  std::size_t line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_name_;
  std::size_t line_;
  std::string reason_;
};

// More stages than any contest has; the score keys a stage in one byte.
inline constexpr int kMostContestStages = 255;

// A period of the contest day, UTC, in minutes from midnight: from `start`
// up to, not including, `end`.
struct ContestStage {
  int start = 0;
  int end = 0;
};

// Which contacts with the same station count only once. The words of the
// file are in the order of the values.
enum class DuplicateScope {
  kStage,        // "etapa": once per stage
  kModeInStage,  // "mod_etapa": once per mode per stage, modes apart
  kBandAndMode,  // "banda_mod": once per band and mode, the whole contest
};

// Where distinct multipliers are counted; the words of the file follow
// kNone in the order of the values.
enum class MultiplierScope {
  kNone,   // no [Multiplicatori] section: the score is points only
  kStage,  // "etapa"
  kBand,   // "banda": per band within each stage
};

// What the station's own county (the county sent) does for multipliers.
// The words of the file are in the order of the values.
enum class OwnCounty {
  kNotCounted,     // "nu": a station of the own county brings none
  kWhenWorked,     // "lucrat": like any other county
  kAlwaysCounted,  // "din_oficiu": one wherever a valid contact is
};

// How the stages make the score. The words of the file are in the order of
// the values.
enum class ScoreMethod {
  kSumOfStageProducts,        // "suma_produselor"
  kPointsTimesMultiplierSum,  // "puncte_ori_multiplicatori"
  kPointsTimesStagesWorked,   // "puncte_ori_etape"
  kPointsOnly,                // "suma_punctelor"
};

// A contest definition as read from its file. County codes are in capitals.
struct ContestRules {
  std::string file_name;
  std::string name;
  // The contest day, in days from 1970-01-01; when nothing, whatever date
  // the contacts carry.
  std::optional<std::int64_t> day;
  std::vector<ContestStage> stages;  // in order of time, never overlapping

  DuplicateScope duplicate_scope = DuplicateScope::kStage;
  // With kModeInStage: a contact in another mode fewer minutes than this
  // after a valid one is a duplicate.
  int mode_gap_minutes = 0;

  std::vector<std::pair<std::string, int>> points_by_mode;
  std::optional<int> points_other_modes;
  // Contacts with a station of these counties score double.
  std::vector<std::string> double_points_counties;

  MultiplierScope multiplier_scope = MultiplierScope::kNone;
  OwnCounty own_county = OwnCounty::kWhenWorked;
  // The counties that are multipliers, in the order of `counties`.
  std::vector<std::string> multiplier_counties;
  // Each station of these counties is a multiplier of its own.
  std::vector<std::string> station_counties;
  // Whether such a county also counts once as a county.
  bool station_county_counts_too = true;
  // A county received that is not one of `counties` counts as a prefix.
  bool foreign_prefixes = false;

  ScoreMethod score_method = ScoreMethod::kSumOfStageProducts;

  std::string cabrillo_version;  // "2.0" or "3.0"
  std::string cabrillo_contest;  // the value of CONTEST:
  // Header lines written as they stand, such as {"CATEGORY-BAND", "80M"}.
  std::vector<std::pair<std::string, std::string>> cabrillo_header;

  std::vector<std::string> counties;
};

// Reads a definition (code page 1250 bytes); `file_name` only names it in
// errors. Throws ContestRulesError at the first fault.
ContestRules ParseContestRules(const std::string& file_name,
                               std::string_view bytes);

// A contact as the score sees it. The views refer to the row read.
struct ContestContact {
  std::string_view band;  // "3500"
  std::string_view mode;  // "CW"
  std::string_view call;
  std::string_view county_sent;
  std::string_view county_received;
  std::int64_t minute = 0;  // UTC, as ContactMinute counts it
};

// The contact of a fixed-column log row, or nothing for a row that is not
// one: too short, blank, no call, no valid date or time, a band not listed.
// A contact being typed is read from the line its fields make
// (ComposeLogLine).
std::optional<ContestContact> ReadContestContact(std::string_view row);

// The index of the stage holding the minute (as ContactMinute counts it),
// or nothing when no stage does or it is not the contest day the
// definition names.
std::optional<std::size_t> StageOf(const ContestRules& rules,
                                   std::int64_t minute);

// The QSO points of a contact in `mode` with a station of `county_received`
// (in capitals); nothing when the definition scores no such mode.
std::optional<int> QsoPoints(const ContestRules& rules, std::string_view mode,
                             std::string_view county_received);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_RULES_H_
