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

class CountryFile;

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
inline constexpr int kMinutesPerDay = 24 * 60;

// A period of the contest, UTC: from `start` up to, not including, `end`.
// In a dated definition both count minutes as ContactMinute does; in an
// undated one they count from the midnight of whatever day a contact is
// on, and a stage that crosses midnight ends past kMinutesPerDay.
struct ContestStage {
  std::int64_t start = 0;
  std::int64_t end = 0;
  // The modes worked in the stage; empty: every mode of the contest.
  std::vector<std::string> modes;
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
  kNone,     // no [Multiplicatori] section: the score is points only
  kStage,    // "etapa"
  kBand,     // "banda": per band within each stage
  kContest,  // "concurs": once over the whole contest
};

// What the station's own county (the county sent) does for multipliers.
// The words of the file are in the order of the values.
enum class OwnCounty {
  kNotCounted,     // "nu": a station of the own county brings none
  kWhenWorked,     // "lucrat": like any other county
  kAlwaysCounted,  // "din_oficiu": one wherever a valid contact is
};

// DXCC entities as multipliers. The words of the file are in the order of
// the values.
enum class CountryMultipliers {
  kNone,     // "nu"
  kOnce,     // "da": once whatever the mode
  kPerMode,  // "pe_mod": the same entity in two modes counts twice
};

// How the stages make the score. The words of the file are in the order of
// the values.
enum class ScoreMethod {
  kSumOfStageProducts,         // "suma_produselor"
  kPointsTimesMultiplierSum,   // "puncte_ori_multiplicatori"
  kPointsTimesStagesWorked,    // "puncte_ori_etape"
  kPointsOnly,                 // "suma_punctelor"
  kProductsTimesStagesWorked,  // "produse_ori_etape"
};

// A set of stations a points rule or a multiplier names: by the code they
// send in the county column, by their DXCC entity or by their continent,
// both read from the call.
struct StationGroup {
  enum class Kind { kCode, kCountry, kContinent };
  std::string name;
  Kind kind = Kind::kCode;
  // In capitals; a code may hold '?' for any one character.
  std::vector<std::string> values;
};

// The other side of a points rule beyond the groups: any station, or one
// of the own station's entity or continent.
inline constexpr int kAnyStation = -1;
inline constexpr int kSameCountry = -2;
inline constexpr int kSameContinent = -3;

// Points per mode, or for the other modes.
struct ModePoints {
  std::vector<std::pair<std::string, int>> by_mode;
  std::optional<int> other_modes;
  // The points in `mode`: its own, or the other modes'; nothing when
  // neither is given.
  std::optional<int> In(std::string_view mode) const;
};

// QSO points for contacts between an own station of one group and another
// station of one group: per mode, or for every mode.
struct PointsRule {
  int own = kAnyStation;    // a group's index, or kAnyStation
  int other = kAnyStation;  // a group's index, kAnyStation, kSameCountry...
  ModePoints points;
};

// How a listener's receptions score. A reception is one log line: the
// station heard in the call column with the exchange it sent, its
// correspondent in the station callsign column.
struct ListenerRules {
  // Points per reception.
  ModePoints points;
  // Receptions of one heard station that count over the contest; 0 for
  // no limit.
  int most_per_station = 0;
  // Whether the stations heard bring multipliers as stations worked do.
  bool multipliers = false;
};

// The codes a station sends in the county column, [Judete].
struct ContestExchange {
  // The counties of the contest, and the other codes a station may send in
  // their place (which may hold '?' for any one character).
  std::vector<std::string> counties;
  std::vector<std::string> other_codes;
  // Whether every station sends a code; when not, a contact without one is
  // logged without a warning.
  bool code_required = true;
};

// Which contacts with the same station count only once, [Dubluri].
struct DuplicateRules {
  DuplicateScope scope = DuplicateScope::kStage;
  // With kModeInStage: a contact in another mode fewer minutes than this
  // after a valid one is a duplicate.
  int mode_gap_minutes = 0;
  // Stages cut into windows of this many minutes from their start, each
  // with duplicates of its own; 0 for none.
  int window_minutes = 0;
  // A contact fewer minutes than this after a valid one with the same
  // station in another stage is a duplicate.
  int stage_gap_minutes = 0;
};

// The QSO points, [Puncte].
struct ContestPoints {
  ModePoints base;
  // Tried in order before the base points; the first that holds wins.
  std::vector<PointsRule> rules;
};

// What brings a multiplier, [Multiplicatori].
struct MultiplierRules {
  MultiplierScope scope = MultiplierScope::kNone;
  OwnCounty own_county = OwnCounty::kWhenWorked;
  // The counties that are multipliers, in the order of the exchange's.
  std::vector<std::string> counties;
  // Each station of these counties is a multiplier of its own.
  std::vector<std::string> station_counties;
  // Whether such a county also counts once as a county.
  bool station_county_counts_too = true;
  // Each station of these groups (their indexes) is a multiplier.
  std::vector<int> station_groups;
  // Each of the exchange's other codes received counts once, as a county
  // does.
  bool other_codes_count = false;
  // A foreign station's text in the county column counts as its prefix.
  bool foreign_prefixes = false;
  CountryMultipliers countries = CountryMultipliers::kNone;
  // Entities, by prefix, that are never multipliers.
  std::vector<std::string> countries_left_out;
};

// A contest definition as read from its file, a part for each of its
// sections. Codes are in capitals.
struct ContestRules {
  std::string file_name;
  std::string name;
  // Whether stages carry dates; without, each stage is a time of day.
  bool dated = false;
  std::vector<ContestStage> stages;  // in order of time, never overlapping
  // The QRG texts of the bands and the mode tokens the contest is worked
  // in, in the order the lists offer them.
  std::vector<std::string> bands;
  std::vector<std::string> modes;

  ContestExchange exchange;
  DuplicateRules duplicates;
  // The sets of stations, [Grupe], that points and multipliers name.
  std::vector<StationGroup> groups;
  ContestPoints points;
  MultiplierRules multipliers;

  ScoreMethod score_method = ScoreMethod::kSumOfStageProducts;

  // From [SWL]; without it a listener's receptions score nothing.
  std::optional<ListenerRules> listener;

  std::string cabrillo_version;  // "2.0" or "3.0"
  std::string cabrillo_contest;  // the value of CONTEST:
  // Header lines written as they stand, such as {"CATEGORY-BAND", "80M"}.
  std::vector<std::pair<std::string, std::string>> cabrillo_header;

  // Whether the score needs the country file to read entities and
  // continents from calls.
  bool NeedsCountries() const;
};

// Reads a definition (code page 1250 bytes, or UTF-8 with its mark);
// `file_name` only names it in errors. Throws ContestRulesError at the first
// fault.
ContestRules ParseContestRules(const std::string& file_name,
                               std::string_view bytes);

// A contact as the score sees it. The views refer to the row read.
struct ContestContact {
  std::string_view band;  // "3500"
  std::string_view mode;  // "CW"
  std::string_view own_call;
  std::string_view call;
  std::string_view county_sent;
  std::string_view county_received;
  std::int64_t minute = 0;  // UTC, as ContactMinute counts it
};

// The contact of a fixed-column log row, or nothing for a row that is not
// one: too short, blank, no call, no valid date or time, a band not of the
// band table. A contact being typed is read from the line its fields make
// (ComposeLogLine).
std::optional<ContestContact> ReadContestContact(std::string_view row);

// The index of the stage holding the minute (as ContactMinute counts it),
// or nothing when no stage does.
std::optional<std::size_t> StageOf(const ContestRules& rules,
                                   std::int64_t minute);

// Where a contact stands for the duplicate rule: its minute, its stage and
// the duplicate window of the stage it falls in (0 without windows).
struct DuplicatePlace {
  std::int64_t minute = 0;
  std::size_t stage = 0;
  std::int64_t window = 0;
};
DuplicatePlace DuplicatePlaceOf(const ContestRules& rules, std::size_t stage,
                                std::int64_t minute);

// Whether a valid contact with a station makes a later one with the same
// station a duplicate, by the definition's scope, windows and gaps.
bool RepeatsContact(const ContestRules& rules, const DuplicatePlace& earlier,
                    const DuplicatePlace& later, bool same_mode,
                    bool same_band);

// Whether the contest is worked on the band, in the mode, and in the mode
// within the stage.
bool ContestUsesBand(const ContestRules& rules, std::string_view band);
bool ContestUsesMode(const ContestRules& rules, std::string_view mode);
bool StageAllowsMode(const ContestRules& rules, std::size_t stage,
                     std::string_view mode);

// Whether the code (in capitals) is one of the contest's: a county or
// another code it names.
bool IsContestCode(const ContestRules& rules, std::string_view code);
bool IsCounty(const ContestRules& rules, std::string_view code);

// A station as the rules look at it: the code it sends and its call, whose
// entity and continent `countries` tells (null: none known).
struct ContestStation {
  std::string_view code;
  std::string_view call;
};

// The QSO points of a contact in `mode` between the two stations; nothing
// when the definition scores no such mode.
std::optional<int> QsoPoints(const ContestRules& rules, std::string_view mode,
                             const ContestStation& own,
                             const ContestStation& other,
                             const CountryFile* countries);
// The same, judged by the code received alone, for a definition whose
// rules look at nothing else.
std::optional<int> QsoPoints(const ContestRules& rules, std::string_view mode,
                             std::string_view county_received);

// The points of a reception in `mode`; nothing when the definition scores
// no receptions, or none in that mode.
std::optional<int> ReceptionPoints(const ContestRules& rules,
                                   std::string_view mode);

// The entity's prefix and the continent of a call, as `countries` tells
// them; without the country file a Romanian call is still known by its
// prefix. Empty when neither knows the call.
struct Whereabouts {
  std::string_view country;
  std::string_view continent;
};
Whereabouts WhereaboutsOf(std::string_view call, const CountryFile* countries);

// Whether the station belongs to the group.
bool InGroup(const StationGroup& group, const ContestStation& station,
             const CountryFile* countries);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTEST_RULES_H_
