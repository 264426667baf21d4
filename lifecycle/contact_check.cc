// SPDX-License-Identifier: GPL-3.0-or-later

#include "lifecycle/contact_check.h"

#include "logcore/band_table.h"
#include "logcore/callbook.h"
#include "logcore/callsign.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/county_codes.h"

namespace tavro {
namespace {

// Judges the typed fields of a contact in two degrees: refusals, which stop at the first fault and
// name the field to mend, and warnings, which are gathered together and returned as a list. The
// checks for refusal read the time and band exactly as typed, so PadTime has to run before
// RefuseContact or a one-digit hour is turned down. Nothing is kept between calls; a null `rules`
// means that no contest is chosen.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two digits from 00 to `highest`.
bool IsTwoDigitsUpTo(const std::string& text, int highest) {
  // The length is tested first, so the two characters read after it exist.
  if (text.size() != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) {
    return false;
  }
  // With `highest` 23, "23" gives 2 * 10 + 3 = 23 and passes, while "24" does not.
  return (text[0] - '0') * 10 + (text[1] - '0') <= highest;
}

template <typename List>
std::string Alternatives(const List& list) {
  std::string text;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The last item is joined with " sau " and the earlier ones with commas: a, b, c becomes "a, b
    // sau c". A single item stands alone.
    if (i > 0) text += i + 1 == list.size() ? " sau " : ", ";
    text += list[i];
  }
  return text;
}

}  // namespace

std::string PaddedTimePart(std::string_view text) {
  std::string part(Trimmed(text));
  // Only a lone digit is padded; an empty part, a letter or a longer text is left for
  // RefuseContact to turn down.
  if (part.size() == 1 && IsDigit(part[0])) part.insert(0, 1, '0');
  return part;
}

void PadTime(EntryFields& fields) {
  fields.hour = PaddedTimePart(fields.hour);
  fields.minute = PaddedTimePart(fields.minute);
}

std::optional<ContactProblem> RefuseContact(const EntryFields& fields,
                                            const ContestRules* rules) {
  const std::string refused = "Contact nelogat: ";
  // With a contest chosen any band of the table makes a sound line; one
  // the contest is not worked on is warned of, not refused.
  std::vector<std::string> bands(kDefaultBands.begin(), kDefaultBands.end());
  if (rules) {
    bands.clear();
    for (const Band& band : kBandTable) bands.emplace_back(band.qrg);
  }
  // The text must match a list entry exactly, as the field is neither trimmed nor converted here.
  if (std::find(bands.begin(), bands.end(), fields.frequency) == bands.end()) {
    return ContactProblem{refused + "QRG \"" + fields.frequency +
                              "\" nu e in lista, alegeti " +
                              Alternatives(bands),
                          Focus::kFrequency};
  }
  const Mode* mode = FindMode(fields.mode);
  // Finding a mode is not enough: the field must hold that mode's own token, since this text is
  // what was typed and nothing here rewrites it.
  if (!mode || mode->token != fields.mode) {
    return ContactProblem{refused + "Mod \"" + fields.mode +
                              "\" nu e in lista, alegeti " +
                              Alternatives(kDefaultModes),
                          Focus::kMode};
  }
  if (!IsTwoDigitsUpTo(fields.hour, 23)) {
    return ContactProblem{
        refused + "Ora \"" + fields.hour + "\" trebuie sa fie intre 00 si 23",
        Focus::kHour};
  }
  if (!IsTwoDigitsUpTo(fields.minute, 59)) {
    return ContactProblem{
        refused + "Min \"" + fields.minute + "\" trebuie sa fie intre 00 si 59",
        Focus::kMinute};
  }
  return std::nullopt;
}

std::optional<ContactProblem> RefuseCall(const EntryFields& fields) {
  const std::string refused = "Contact nelogat: ";
  // A county or a code typed into Call would be sent to the committee as
  // a contact with a station that does not exist.
  const std::string_view call = Trimmed(fields.call);
  // Blanks alone count as an empty call, which gets its own message instead of being quoted as a
  // bad callsign.
  if (call.empty()) {
    return ContactProblem{refused + "lipseste Call", Focus::kCall};
  }
  if (!IsCallsign(call)) {
    return ContactProblem{
        refused + "Call \"" + fields.call + "\" nu e indicativ", Focus::kCall};
  }
  return std::nullopt;
}

std::optional<std::string> MissingExchange(const EntryFields& fields,
                                           const ContestRules* rules) {
  const bool no_code = Trimmed(fields.code_received).empty();
  // Without rules the county is always expected; with them an empty one counts as missing only if
  // the contest requires a code from every station.
  const bool no_county = Trimmed(fields.county_received).empty() &&
                         (!rules || rules->exchange.code_required);
  // Both missing is tested first, or the message would name just the code.
  if (no_code && no_county) return "Cod receptionat si Jud receptionat";
  if (no_code) return "Cod receptionat";
  if (no_county) return "Jud receptionat";
  return std::nullopt;
}

std::vector<ContactWarning> WarnContact(const EntryFields& fields,
                                        const ContestRules* rules,
                                        bool listener) {
  std::vector<ContactWarning> warnings;
  if (const auto missing = MissingExchange(fields, rules)) {
    warnings.push_back({"Lipseste " + *missing, std::nullopt});
  }
  const std::string_view correspondent = Trimmed(fields.correspondent);
  // An empty correspondent gets this warning alone; the callsign test below sees only a text that
  // was typed.
  if (listener && correspondent.empty()) {
    warnings.push_back({"Lipseste Corespondent", Focus::kCorrespondent});
  } else if (listener && !IsCallsign(correspondent)) {
    warnings.push_back(
        {"Corespondent \"" + std::string(correspondent) + "\" nu e indicativ",
         Focus::kCorrespondent});
  }
  const std::string_view county = Trimmed(fields.county_received);
  const std::string call = NormaliseCall(Trimmed(fields.call));
  static const std::vector<std::string> kNoList;
  // Under a contest, its own codes are tried first, with the county in capitals, then the counties
  // its definition lists. Without one, the same county test runs with an empty list.
  const bool known =
      rules ? IsContestCode(*rules, Capitals(county)) ||
                  IsKnownCounty(county, call, rules->exchange.counties)
            : IsKnownCounty(county, call, kNoList);
  // An empty county is left out here: MissingExchange has already spoken of it, or the contest
  // does not require it.
  if (!county.empty() && !known) {
    warnings.push_back({"Jud \"" + std::string(county) + "\" necunoscut",
                        Focus::kCountyReceived});
  }
  if (rules && !ContestUsesBand(*rules, fields.frequency)) {
    warnings.push_back(
        {"QRG " + fields.frequency + " nu e in concursul " + rules->name,
         std::nullopt});
  }
  if (rules && !ContestUsesMode(*rules, fields.mode)) {
    warnings.push_back(
        {"Mod " + fields.mode + " nu e in concursul " + rules->name,
         std::nullopt});
  }
  return warnings;
}

}  // namespace tavro
