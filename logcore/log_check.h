// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_LOGCORE_LOG_CHECK_H_
#define TAVRO_LOGCORE_LOG_CHECK_H_

// What a contest committee would question in the log, found before the
// file is sent: each finding names its row, the row's time and the reason,
// in the operator's words.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/contest_rules.h"
#include "logcore/log_rows.h"

namespace tavro {

// The kinds of findings, most serious first: the order of the list.
enum class FindingKind {
  kCabrilloHeader,  // the robot refuses the whole log
  kNotContactLine,  // a hand edit gone wrong
  kDuplicate,
  kOutsideContest,
  kModeOrBand,
  kNotCallsign,
  kCounty,
  kCallbookCounty,
  kCodeSent,
  kTime,
};
inline constexpr std::size_t kFindingKinds = 10;

// The name of a kind, as the list and the summary group by it: "Dubluri".
std::string_view FindingKindName(FindingKind kind);

struct LogFinding {
  FindingKind kind = FindingKind::kCabrilloHeader;
  std::optional<std::size_t> row;  // 0-based; nothing for the header
  std::string time;                // "15:03", or empty
  std::string reason;
  bool operator==(const LogFinding&) const = default;
};

// How the code sent moves on from one contact to the next.
enum class CodeSentRule { kFixed, kSerial, kRelay };

// The station texts the Cabrillo header takes.
struct CheckedHeader {
  std::string callsign;
  std::string name;
  std::string category;
  std::string contest;
};

struct LogCheckInput {
  // The definition in force; nothing: the program's own rules (duplicates
  // by the clock hour, the 42 county codes).
  const ContestRules* rules = nullptr;
  CodeSentRule code_sent = CodeSentRule::kFixed;
  // A listener's log: the correspondent is part of what a duplicate repeats.
  bool listener = false;
  CheckedHeader header;
  // The county the callbook gives for a call; nothing when it has none.
  std::function<std::optional<std::string>(std::string_view call)>
      callbook_county;
};

// Every finding, grouped by kind in the order of FindingKind, by row within
// a kind, the header's first. Reads only the rows and the input.
std::vector<LogFinding> CheckLog(const LogRows& rows,
                                 const LogCheckInput& input);

// One finding as the list says it: "Randul 12, 15:03: Dublura ...", or the
// reason alone for the header.
std::string FindingText(const LogFinding& finding);

// How many findings of each kind, in the order of the kinds.
std::array<std::size_t, kFindingKinds> CountFindings(
    const std::vector<LogFinding>& findings);

// "5 observatii: 2 Dubluri, 3 Judet" for a message; empty for none.
std::string FindingsSummary(const std::vector<LogFinding>& findings);

}  // namespace tavro

#endif  // TAVRO_LOGCORE_LOG_CHECK_H_
