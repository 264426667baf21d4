// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcore/log_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "logcore/band_table.h"
#include "logcore/cabrillo_category.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/contact_rate.h"
#include "logcore/county_codes.h"
#include "logcore/log_duplicates.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// Letter case is set aside, so "cj" equals "CJ".
bool SameLetters(std::string_view a, std::string_view b) {
  return Capitals(a) == Capitals(b);
}

// Turns "1405" into "14:05". A time that is short or holds a non-digit gives an empty string,
// which FindingText leaves out.
std::string RowTime(std::string_view row) {
  const std::string_view time = ReadLogLine(row).time;
  if (time.size() < 4 || !std::all_of(time.begin(), time.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return {};
  }
  return std::string(time.substr(0, 2)) + ":" + std::string(time.substr(2));
}

// Drops the whole days and keeps the time of day: minute 1505 is 65 minutes into its day, so
// "01:05".
std::string MinuteText(std::int64_t minute) {
  const int of_day = int(minute % kMinutesPerDay);
  std::string text = PadZeroLeft(std::to_string(of_day / 60), 2) + ":" +
                     PadZeroLeft(std::to_string(of_day % 60), 2);
  return text;
}

// Rows are counted from 0 in the code and from 1 in messages.
std::string RowNumber(std::size_t row) { return std::to_string(row + 1); }

// Carries one check of one log: Run reads the rows into contacts_, and the checks append to
// findings_. The rows and the input are held by reference, so both must outlive it. Run is for a
// single call, since it moves findings_ out and would append the contacts a second time.
class Checker {
 public:
  Checker(const LogRows& rows, const LogCheckInput& input)
      : rows_(rows), input_(input) {}

  std::vector<LogFinding> Run() {
    CheckHeader();
    // All rows are read before any contact is checked, as the later checks compare contacts with
    // each other. A row that can't be read gets its one finding here and is absent from contacts_,
    // so those checks pass over it.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (auto contact = ReadRowContact(rows_[i], i)) {
        contacts_.push_back(*contact);
      } else {
        Add(FindingKind::kNotContactLine, i,
            Trimmed(rows_[i]).empty() ? "Rand gol" : "Nu e o linie de contact");
      }
    }
    for (const RowContact& contact : contacts_) {
      CheckContest(contact);
      CheckCall(contact);
    }
    CheckDuplicates();
    CheckCodeSent();
    CheckTimes();
    // Groups the findings by kind, in the order of the enum's values, then by row. An empty row
    // sorts before any number. Findings equal in both keep the order in which they were added, so
    // a row's band finding stays ahead of its mode finding.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const LogFinding& a, const LogFinding& b) {
                       if (a.kind != b.kind) return a.kind < b.kind;
                       return a.row < b.row;
                     });
    return std::move(findings_);
  }

 private:
  // A finding on the header has no row, and so no time either.
  void Add(FindingKind kind, std::optional<std::size_t> row,
           std::string reason) {
    findings_.push_back(LogFinding{kind, row,
                                   row ? RowTime(rows_[*row]) : std::string(),
                                   std::move(reason)});
  }

  // Null when the check runs without contest rules; each use has to test it first.
  const ContestRules* rules() const { return input_.rules; }

  void CheckHeader() {
    const CheckedHeader& header = input_.header;
    if (Trimmed(header.callsign).empty()) {
      Add(FindingKind::kCabrilloHeader, std::nullopt,
          "Indicativul statiei lipseste");
    }
    if (Trimmed(header.name).empty()) {
      Add(FindingKind::kCabrilloHeader, std::nullopt,
          "Numele operatorului lipseste");
    }
    // With rules, their own Cabrillo name decides and the header's contest is not looked at.
    const bool contest_named = rules() ? !rules()->cabrillo_contest.empty()
                                       : !Trimmed(header.contest).empty();
    if (!contest_named) {
      Add(FindingKind::kCabrilloHeader, std::nullopt, "Concursul nu e ales");
    }
    CheckCategory(header.category);
  }

  void CheckCategory(std::string_view category) {
    if (Trimmed(category).empty()) {
      Add(FindingKind::kCabrilloHeader, std::nullopt, "Categoria lipseste");
      return;
    }
    // Cabrillo 2.0 carries the category as the operator wrote it.
    if (!rules() || rules()->cabrillo_version != "3.0") return;
    // One category can give several findings: one for each unknown word and one for each repeated
    // tag.
    const CabrilloCategory read = ReadCabrilloCategory(category);
    for (const std::string& word : read.unknown_words) {
      Add(FindingKind::kCabrilloHeader, std::nullopt,
          "Categoria \"" + word +
              "\" nu e in formatul Cabrillo al concursului");
    }
    for (const std::string& tag : read.repeated_tags) {
      Add(FindingKind::kCabrilloHeader, std::nullopt,
          "Categoria are doua valori " + tag);
    }
  }

  // The band's place in the band table is checked even without rules; the rest needs them. The
  // day, mode and band tests are independent, so one contact can get several findings.
  void CheckContest(const RowContact& contact) {
    const std::string_view band = contact.line.frequency;
    const std::string_view mode = contact.line.mode;
    if (!FindBand(band)) {
      Add(FindingKind::kModeOrBand, contact.row,
          "Banda " + std::string(band) + " nu e in lista");
    }
    if (!rules()) return;
    const ContestRules& rules = *this->rules();
    const auto stage = StageOf(rules, contact.minute);
    const std::int64_t day = contact.minute / kMinutesPerDay;
    // Without dates, any day counts as a contest day, and just the stages can put a contact
    // outside.
    const bool contest_day =
        !rules.dated ||
        std::any_of(rules.stages.begin(), rules.stages.end(),
                    [&](const ContestStage& s) {
                      // A stage's end is exclusive, hence the minute taken off. A stage ending at
                      // minute 2880, a midnight, has its last minute in day 1 (2879 / 1440), so
                      // day 2 is not a contest day on its account.
                      return s.start / kMinutesPerDay <= day &&
                             day <= (s.end - 1) / kMinutesPerDay;
                    });
    // A contact on a wrong day is reported for the day alone, not for the stages as well.
    if (!contest_day) {
      Add(FindingKind::kOutsideContest, contact.row,
          "In afara zilei concursului");
    } else if (!stage) {
      Add(FindingKind::kOutsideContest, contact.row, "In afara etapelor");
    }
    // The stage is asked only about a mode the contest uses, so a wrong mode is reported once.
    // Outside the stages there is no stage to ask.
    if (!ContestUsesMode(rules, mode)) {
      Add(FindingKind::kModeOrBand, contact.row,
          "Modul " + std::string(mode) + " nu e in concurs");
    } else if (stage && !StageAllowsMode(rules, *stage, mode)) {
      Add(FindingKind::kModeOrBand, contact.row,
          "Modul " + std::string(mode) + " nu e in etapa " +
              std::to_string(*stage + 1));
    }
    if (!ContestUsesBand(rules, band)) {
      std::string bands;
      for (const std::string& qrg : rules.bands) {
        if (!bands.empty()) bands += " ";
        // The result of FindBand is used directly, so each band in the rules must be in the band
        // table.
        bands += FindBand(qrg)->cabrillo_category;
      }
      Add(FindingKind::kModeOrBand, contact.row,
          "Banda " + std::string(band) + " nu e in concurs (" + bands + ")");
    }
  }

  // The code is put in capitals first. The contest's own codes replace the general county list
  // when there are rules.
  bool IsCounty(std::string_view code) const {
    const std::string upper = Capitals(code);
    if (rules()) return IsContestCode(*rules(), upper);
    return IsCountyCode(upper);
  }

  // A call without the shape of a callsign ends the check, as the tests below depend on whose call
  // it is.
  void CheckCall(const RowContact& contact) {
    if (!HasCallsignShape(contact.line.call)) {
      Add(FindingKind::kNotCallsign, contact.row,
          "Indicativ invalid: " + std::string(contact.line.call));
      return;
    }
    const std::string_view county = contact.line.county_received;
    if (IsRomanianCall(contact.line.call)) {
      if (county.empty()) {
        // Without rules a missing code is reported; with them, only if the exchange requires one.
        if (!rules() || rules()->exchange.code_required) {
          Add(FindingKind::kCounty, contact.row, "Judet lipsa");
        }
      } else if (!IsCounty(county)) {
        Add(FindingKind::kCounty, contact.row,
            "Judet necunoscut: " + std::string(county));
      }
    } else if (rules() ? ::tavro::IsCounty(*rules(), Capitals(county))
                       : IsCountyCode(Capitals(county))) {
      Add(FindingKind::kCounty, contact.row,
          "Statie straina cu judet: " + std::string(county));
    }
    // From here on it applies to Romanian and foreign calls alike. It takes both a received code
    // and a callbook lookup, which the input may leave unset.
    if (county.empty() || !input_.callbook_county) return;
    const auto listed = input_.callbook_county(contact.line.call);
    // A call not listed, or listed with a blank county, says nothing against the log, so neither
    // is reported.
    if (listed && !Trimmed(*listed).empty() &&
        !SameLetters(Trimmed(*listed), county)) {
      Add(FindingKind::kCallbookCounty, contact.row,
          "Judet " + std::string(county) + ", in callbook " +
              std::string(Trimmed(*listed)));
    }
  }

  // Each pair from Duplicates becomes one finding, placed on the repeated contact and naming the
  // earlier one.
  void CheckDuplicates() {
    for (const auto& [contact, earlier] :
         Duplicates(contacts_, rules(), input_.listener)) {
      Add(FindingKind::kDuplicate, contact->row,
          "Dublura cu randul " + RowNumber(earlier->row) + " (" +
              std::string(earlier->line.call) + ", " +
              MinuteText(earlier->minute) + ")");
    }
  }

  // Any other rule for the code sent leaves it unchecked.
  void CheckCodeSent() {
    if (input_.code_sent == CodeSentRule::kSerial) CheckSerials();
    if (input_.code_sent == CodeSentRule::kRelay) CheckRelay();
  }

  // At most nine digits are taken, so the value stays within 999999999 and can't overflow. Leading
  // zeros don't count: "007" is 7. A sign or a blank gives nothing.
  static std::optional<long long> Number(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  }

  // Follows the serials in log order, with at most one finding per contact. A code that is not a
  // number is reported and skipped without touching `previous`: after 004 and a bad code, 006 is
  // still reported as missing 005.
  void CheckSerials() {
    std::unordered_map<long long, std::size_t> seen;
    std::optional<long long> previous;
    for (const RowContact& contact : contacts_) {
      const auto number = Number(contact.line.code_sent);
      if (!number) {
        Add(FindingKind::kCodeSent, contact.row,
            "Numar transmis nenumeric: " + std::string(contact.line.code_sent));
        continue;
      }
      // Tested first, so that a repeated number is not also reported as out of order.
      if (const auto first = seen.find(*number); first != seen.end()) {
        Add(FindingKind::kCodeSent, contact.row,
            "Numar repetat: " + std::string(contact.line.code_sent) +
                " (randul " + RowNumber(first->second) + ")");
      } else if (previous && *number > *previous + 1) {
        // The gap is named by its ends: 002 followed by 005 gives "003-004", and 002 followed by
        // 004 gives just "003".
        const std::string from = PadZeroLeft(std::to_string(*previous + 1), 3);
        const std::string to = PadZeroLeft(std::to_string(*number - 1), 3);
        Add(FindingKind::kCodeSent, contact.row,
            "Numar sarit: lipseste " + (from == to ? from : from + "-" + to));
      } else if (previous && *number <= *previous) {
        Add(FindingKind::kCodeSent, contact.row,
            "Numar in afara ordinii: " + std::string(contact.line.code_sent) +
                " dupa " + PadZeroLeft(std::to_string(*previous), 3));
      }
      // emplace leaves an existing entry alone, so later repeats still name the first row that
      // used the number.
      seen.emplace(*number, contact.row);
      // Moves on even after a gap, so a jump from 002 to 005 is reported once and 006 then passes.
      previous = *number;
    }
  }

  // Each contact must send the code received in the contact before it, rows that are not contacts
  // being passed over. Only the sent code is normalised here; the received one is compared as it
  // was read.
  void CheckRelay() {
    // The first contact sends the code the contest starts the relay with.
    for (std::size_t i = 1; i < contacts_.size(); ++i) {
      const RowContact& before = contacts_[i - 1];
      const RowContact& contact = contacts_[i];
      if (NormaliseCodeReceived(contact.line.code_sent) !=
          before.line.code_received) {
        Add(FindingKind::kCodeSent, contact.row,
            "Stafeta: transmis " + std::string(contact.line.code_sent) +
                ", primit inainte " + std::string(before.line.code_received) +
                " (randul " + RowNumber(before.row) + ")");
      }
    }
  }

  // The longest a log may pause: the stage the pause starts in, or an hour.
  std::int64_t LongestPause(const RowContact& from) const {
    // The pause is judged by the contact before it. In a stage of 120 minutes the limit is 120;
    // with no rules, or between stages, it is kHourMinutes.
    if (rules()) {
      if (const auto stage = StageOf(*rules(), from.minute)) {
        const ContestStage& span = rules()->stages[*stage];
        return span.end - span.start;
      }
    }
    return kHourMinutes;
  }

  // Compares neighbouring contacts. Equal minutes pass, and so does a pause of exactly the limit:
  // where that is 60 minutes, 61 is the first to be reported.
  void CheckTimes() {
    for (std::size_t i = 1; i < contacts_.size(); ++i) {
      const RowContact& before = contacts_[i - 1];
      const RowContact& contact = contacts_[i];
      if (contact.minute < before.minute) {
        Add(FindingKind::kTime, contact.row,
            "Ora merge inapoi: dupa " + MinuteText(before.minute) +
                " (randul " + RowNumber(before.row) + ")");
      } else if (contact.minute - before.minute > LongestPause(before)) {
        Add(FindingKind::kTime, contact.row,
            "Salt de " + std::to_string(contact.minute - before.minute) +
                " minute dupa randul " + RowNumber(before.row));
      }
    }
  }

  const LogRows& rows_;
  const LogCheckInput& input_;
  // In the order of the rows, which the serial, relay and time checks rely on.
  std::vector<RowContact> contacts_;
  std::vector<LogFinding> findings_;
};

}  // namespace

// The names head the counts in FindingsSummary. A value outside the enum falls through to the
// empty name.
std::string_view FindingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::kCabrilloHeader:
      return "Antet Cabrillo";
    case FindingKind::kNotContactLine:
      return "Randuri care nu sunt contacte";
    case FindingKind::kDuplicate:
      return "Dubluri";
    case FindingKind::kOutsideContest:
      return "In afara concursului";
    case FindingKind::kModeOrBand:
      return "Mod sau banda";
    case FindingKind::kNotCallsign:
      return "Indicative invalide";
    case FindingKind::kCounty:
      return "Judete";
    case FindingKind::kCallbookCounty:
      return "Judet diferit de callbook";
    case FindingKind::kCodeSent:
      return "Cod transmis";
    case FindingKind::kTime:
      return "Ora";
  }
  return "";
}

// A new Checker for each call, so nothing carries over from one check to the next.
std::vector<LogFinding> CheckLog(const LogRows& rows,
                                 const LogCheckInput& input) {
  return Checker(rows, input).Run();
}

// A finding at row index 11 with time "14:05" starts "Randul 12, 14:05: ". One on the header is
// its reason alone.
std::string FindingText(const LogFinding& finding) {
  if (!finding.row) return finding.reason;
  std::string text = "Randul " + RowNumber(*finding.row);
  if (!finding.time.empty()) text += ", " + finding.time;
  return text + ": " + finding.reason;
}

// The kind's value is the index, so the kinds must run from 0 to kFindingKinds - 1 without gaps.
std::array<std::size_t, kFindingKinds> CountFindings(
    const std::vector<LogFinding>& findings) {
  std::array<std::size_t, kFindingKinds> counts{};
  for (const LogFinding& finding : findings)
    ++counts[std::size_t(finding.kind)];
  return counts;
}

// Two duplicates and nothing else give "2 observatii: 2 Dubluri". No findings give an empty
// string.
std::string FindingsSummary(const std::vector<LogFinding>& findings) {
  if (findings.empty()) return {};
  std::string summary =
      std::to_string(findings.size()) +
      (findings.size() == 1 ? " observatie:" : " observatii:");
  const auto counts = CountFindings(findings);
  // A blank before the first kind named, a comma before the later ones; kinds with no findings
  // don't advance it.
  const char* separator = " ";
  for (std::size_t kind = 0; kind < kFindingKinds; ++kind) {
    if (counts[kind] == 0) continue;
    summary += separator + std::to_string(counts[kind]) + " " +
               std::string(FindingKindName(FindingKind(kind)));
    separator = ", ";
  }
  return summary;
}

}  // namespace tavro
