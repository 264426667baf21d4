// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "logcore/band_table.h"
#include "logcore/cabrillo_category.h"
#include "logcore/capitals.h"
#include "logcore/columns.h"
#include "logcore/contact_rate.h"
#include "logcore/contest_points_reader.h"
#include "logcore/contest_rules.h"
#include "logcore/contest_stages_reader.h"
#include "logcore/county_codes.h"
#include "logcore/definition_file.h"
#include "logcore/log_line.h"

namespace tavro {
namespace {

// Turns the text of a contest definition into a ContestRules, section by section. DefinitionReader
// looks up sections and keys through its private base, checks each value, and passes itself and
// the same half-filled rules to the helper readers for groups, points and stages. Later steps read
// what earlier ones stored, so the rules are only complete once Read has returned. Bad input goes
// to Fail with a line and a reason, and the code after such calls relies on Fail not returning.
// ParseContestRules is the way in, and ContestRulesError keeps file name, line and reason apart as
// well as joined in one message.
class DefinitionReader : private DefinitionFile {
 public:
  DefinitionReader(const std::string& file_name, std::string_view bytes)
      : DefinitionFile(file_name, bytes), file_name_(file_name) {}

  // The order matters. ReadContest sets the day that ReadContestStages is given, ReadCabrillo
  // stores the header that ReadModes and ReadBands consult, ReadContestPoints must come before
  // ReadModes checks that every mode has points, and ReadScore before ReadMultipliers tests the
  // scope against the score method.
  ContestRules Read() {
    ContestRules rules;
    rules.file_name = file_name_;
    ReadCodes(rules.exchange);
    ReadContest(rules);
    ReadCabrillo(rules);
    ReadStationGroups(*this, rules);
    ReadContestPoints(*this, rules);
    ReadModes(rules);
    ReadBands(rules);
    ReadContestStages(*this, contest_day_, rules);
    ReadDuplicates(rules.duplicates);
    ReadScore(rules);
    ReadMultipliers(rules);
    ReadListenerPoints(*this, rules);
    return rules;
  }

 private:
  // Codes of letters and digits, each once.
  std::vector<std::string> Codes(const Entry& entry, bool wildcards,
                                 const std::vector<std::string>& before) const {
    std::vector<std::string> codes;
    for (std::string_view word : Words(entry.value)) {
      // The flag `wildcards` only widens the characters that are accepted; the limit of three
      // characters holds either way.
      if (word.size() > 3 || !IsLettersOrDigits(word, wildcards)) {
        Fail(entry.line, "cod gresit " + Quoted(word));
      }
      std::string code = Capitals(word);
      // Compared after capitalising, so "x1 X1" counts as a repeat. `before` holds codes already
      // taken by another list, which keeps one code from having two meanings in an exchange.
      if (std::find(codes.begin(), codes.end(), code) != codes.end() ||
          std::find(before.begin(), before.end(), code) != before.end()) {
        Fail(entry.line, "codul " + code + " apare de doua ori");
      }
      codes.push_back(std::move(code));
    }
    return codes;
  }

  // Fills the counties before the other codes, because the other codes are checked against them.
  void ReadCodes(ContestExchange& exchange) const {
    const Section& section = RequireSection("Judete");
    const Entry* list = FindKey(&section, "Lista");
    // Only a missing key brings in the built-in counties. A key that is present but empty is an
    // error, so a blank list is not mistaken for the default.
    if (!list) {
      exchange.counties.assign(kCountyCodes.begin(), kCountyCodes.end());
    } else {
      if (list->value.empty())
        Fail(list->line, "lipseste valoarea cheii Lista");
      for (std::string_view word : Words(list->value)) {
        // Stricter than Codes: digits and wildcards are refused here. Each character is
        // capitalised before the test, so small letters pass and are stored as capitals.
        const bool letters = word.size() <= 3 &&
                             std::all_of(word.begin(), word.end(), [](char c) {
                               c = Capital(c);
                               return c >= 'A' && c <= 'Z';
                             });
        if (!letters) Fail(list->line, "cod de judet gresit " + Quoted(word));
        std::string code = Capitals(word);
        if (std::find(exchange.counties.begin(), exchange.counties.end(),
                      code) != exchange.counties.end()) {
          Fail(list->line, "judetul " + code + " apare de doua ori");
        }
        exchange.counties.push_back(std::move(code));
      }
    }
    if (const Entry* other = FindKey(&section, "AlteCoduri")) {
      exchange.other_codes = Codes(*other, true, exchange.counties);
    }
    if (const Entry* required = FindKey(&section, "Obligatoriu")) {
      exchange.code_required = YesOrNo(*required);
    }
  }

  // The date is optional: a missing or empty Data leaves contest_day_ unset, and only a value that
  // gives no day fails. This method is not const because it sets that member.
  void ReadContest(ContestRules& rules) {
    const Section& section = RequireSection("Concurs");
    rules.name = RequireKey(section, "Nume").value;
    const Entry* date = FindKey(&section, "Data");
    if (date && !date->value.empty()) {
      contest_day_ = Day(date->value);
      if (!contest_day_) {
        Fail(date->line, "data imposibila " + Quoted(date->value));
      }
    }
  }

  void ReadCabrillo(ContestRules& rules) const {
    const Section& section = RequireSection("Cabrillo");
    const Entry& version = RequireKey(section, "Versiune");
    if (version.value != "2.0" && version.value != "3.0") {
      Fail(version.line, "versiune Cabrillo necunoscuta " +
                             Quoted(version.value) + " (se poate: 2.0, 3.0)");
    }
    rules.cabrillo_version = version.value;
    rules.cabrillo_contest = RequireKey(section, "Concurs").value;
    const Section* header = FindSection("AntetCabrillo");
    // Without the section the header list stays empty, and ReadModes and ReadBands then find no
    // category to narrow their defaults.
    if (!header) return;
    // The lines the program writes from the log and the station itself.
    static constexpr std::array<std::string_view, 7> kWrittenByProgram{
        "START-OF-LOG",  "END-OF-LOG", "QSO",       "CONTEST",
        "CLAIMED-SCORE", "CALLSIGN",   "CREATED-BY"};
    for (const Entry& entry : header->entries) {
      if (std::find(kWrittenByProgram.begin(), kWrittenByProgram.end(),
                    entry.name) != kWrittenByProgram.end()) {
        Fail(entry.line, "randul " + entry.name + " il scrie programul");
      }
      // The robot takes a 3.0 file's categories only from its own list.
      if (rules.cabrillo_version == "3.0" &&
          entry.name.starts_with("CATEGORY-")) {
        const CabrilloCategory read = ReadCabrilloCategory(entry.value);
        // The value must be accepted, give exactly one line, and give it under this entry's own
        // name. A band value written under CATEGORY-MODE is therefore refused even though it is a
        // good category elsewhere. Under version 2.0 these rows are stored without this test.
        const bool fits = read.accepted() && read.lines.size() == 1 &&
                          read.lines[0].first == entry.name;
        if (!fits) {
          // An empty list means the row name itself is unknown, so the message blames the name;
          // otherwise it blames the value and lists the choices.
          const auto allowed = CabrilloCategoryValues(entry.name);
          Fail(entry.line,
               allowed.empty()
                   ? "robotul Cabrillo 3.0 nu cunoaste randul " + entry.name
                   : "valoare nepermisa " + Quoted(entry.value) + " pentru " +
                         entry.name + " (se poate: " + Listed(allowed) + ")");
        }
      }
      rules.cabrillo_header.emplace_back(entry.name, entry.value);
    }
  }

  // Gives the first row with this tag, or nothing. The view points into the text held by `rules`,
  // so it must not be used after the header changes.
  std::optional<std::string_view> HeaderValue(const ContestRules& rules,
                                              std::string_view tag) const {
    for (const auto& [key, value] : rules.cabrillo_header) {
      if (key == tag) return std::string_view(value);
    }
    return std::nullopt;
  }

  void ReadModes(ContestRules& rules) const {
    const Section& contest = RequireSection("Concurs");
    // An explicit Moduri wins over both the Cabrillo category and the modes named by the points.
    if (const Entry* modes = FindKey(&contest, "Moduri")) {
      rules.modes = ModeList(*modes);
    } else {
      // CW and SSB unless the Cabrillo category names one, and any other
      // mode the points name.
      const auto category = HeaderValue(rules, "CATEGORY-MODE");
      for (const Mode& mode : kModeTable) {
        const bool named = std::any_of(
            rules.points.base.by_mode.begin(), rules.points.base.by_mode.end(),
            [&](const auto& p) { return p.first == mode.token; });
        // A points rule for other modes offers the whole table, since every mode then has a value
        // to fall back on.
        bool offered = named || mode.token == "CW" || mode.token == "PH" ||
                       rules.points.base.other_modes.has_value();
        // These two lines come last so that they override the choice above: with CATEGORY-MODE CW,
        // a further mode named by the points is dropped. Any other category value leaves the
        // choice as it was.
        if (category == "CW") offered = mode.token == "CW";
        if (category == "SSB") offered = mode.token == "PH";
        if (offered) rules.modes.emplace_back(mode.token);
      }
    }
    const Section& points = RequireSection("Puncte");
    // Checks listed and default modes alike, so a gap shows while the definition is read and not
    // while a log is scored. PH is offered by default, so a definition with points for CW alone
    // must narrow its modes through Moduri or the category.
    for (const std::string& mode : rules.modes) {
      if (!QsoPoints(rules, mode, "")) {
        Fail(points.line, "lipsesc punctele pentru modul " + mode);
      }
    }
  }

  std::vector<std::string> ModeList(const Entry& entry) const {
    std::vector<std::string> modes;
    for (std::string_view word : Words(entry.value)) {
      const Mode* mode = FindMode(word);
      if (!mode) {
        Fail(entry.line, "mod necunoscut " + Quoted(word) +
                             " (se poate: " + Listed(kDefaultModes) + ")");
      }
      // A repeated mode is dropped quietly, unlike a repeated code. The table's token is compared
      // and stored, not the word as typed, so the list holds one spelling per mode.
      if (std::find(modes.begin(), modes.end(), mode->token) == modes.end()) {
        modes.emplace_back(mode->token);
      }
    }
    if (modes.empty()) Fail(entry.line, "lipseste valoarea cheii Moduri");
    return modes;
  }

  void ReadBands(ContestRules& rules) const {
    const Section& contest = RequireSection("Concurs");
    if (const Entry* bands = FindKey(&contest, "Benzi")) {
      std::vector<std::string_view> known;
      for (const Band& band : kBandTable) known.push_back(band.qrg);
      for (std::string_view word : Words(bands->value)) {
        if (!FindBand(word)) {
          Fail(bands->line, "banda necunoscuta " + Quoted(word) +
                                " (se poate: " + Listed(known) + ")");
        }
        rules.bands.emplace_back(word);
      }
      if (rules.bands.empty()) {
        Fail(bands->line, "lipseste valoarea cheii Benzi");
      }
      return;
    }
    // The one band the Cabrillo category names, or the usual list.
    const auto category = HeaderValue(rules, "CATEGORY-BAND");
    for (const Band& band : kBandTable) {
      // A category that matches no band in the table falls through to the default list instead of
      // failing.
      if (category == band.cabrillo_category) {
        rules.bands.emplace_back(band.qrg);
        return;
      }
    }
    rules.bands.assign(kDefaultBands.begin(), kDefaultBands.end());
  }

  void ReadDuplicates(DuplicateRules& duplicates) const {
    const Section& section = RequireSection("Dubluri");
    const Entry& scope = RequireKey(section, "Domeniu");
    // The position of the word becomes the enum value, so this list must stay in the order of
    // DuplicateScope's enumerators.
    duplicates.scope = DuplicateScope(
        Choice(scope, {"etapa", "mod_etapa", "banda_mod"}, "domeniu"));
    if (const Entry* gap = FindKey(&section, "PauzaMinute")) {
      // The scope has to be read first, since each of the three optional limits is accepted only
      // under certain scopes. This one needs mod_etapa; the two below also allow etapa.
      if (duplicates.scope != DuplicateScope::kModeInStage) {
        Fail(gap->line, "PauzaMinute cere Domeniu=mod_etapa");
      }
      duplicates.mode_gap_minutes = Number(*gap, 0, kMinutesPerDay);
    }
    if (const Entry* window = FindKey(&section, "FereastraMinute")) {
      if (duplicates.scope == DuplicateScope::kBandAndMode) {
        Fail(window->line, "FereastraMinute cere Domeniu=etapa sau mod_etapa");
      }
      duplicates.window_minutes = Number(*window, 0, kMinutesPerDay);
    }
    if (const Entry* gap = FindKey(&section, "PauzaEtape")) {
      if (duplicates.scope == DuplicateScope::kBandAndMode) {
        Fail(gap->line, "PauzaEtape cere Domeniu=etapa sau mod_etapa");
      }
      duplicates.stage_gap_minutes = Number(*gap, 0, kMinutesPerDay);
    }
  }

  void ReadScore(ContestRules& rules) const {
    const Entry& method = RequireKey(RequireSection("Scor"), "Mod");
    // As with the duplicate scope, the words must follow the enumerator order of ScoreMethod:
    // suma_punctelor is at index 3 and has to be kPointsOnly.
    rules.score_method = ScoreMethod(
        Choice(method,
               {"suma_produselor", "puncte_ori_multiplicatori",
                "puncte_ori_etape", "suma_punctelor", "produse_ori_etape"},
               "mod de scor"));
    const Section* multipliers = FindSection("Multiplicatori");
    // The two methods left out here score without multipliers. Only kPointsOnly refuses the
    // section outright; with kPointsTimesStagesWorked it may be present, and ReadMultipliers still
    // reads it.
    const bool needs_multipliers =
        rules.score_method != ScoreMethod::kPointsOnly &&
        rules.score_method != ScoreMethod::kPointsTimesStagesWorked;
    if (!needs_multipliers && multipliers &&
        rules.score_method == ScoreMethod::kPointsOnly) {
      Fail(method.line,
           "sectiunea [Multiplicatori] nu are rost cu Mod=suma_punctelor");
    }
    if (needs_multipliers && !multipliers) {
      Fail(method.line,
           "Mod=" + method.value + " cere sectiunea [Multiplicatori]");
    }
  }

  void ReadMultipliers(ContestRules& rules) const {
    const Section* section = FindSection("Multiplicatori");
    if (!section) return;
    const Entry& scope = RequireKey(*section, "Domeniu");
    // The added 1 skips the enum's zero value, which the file cannot name: etapa gives 1, banda 2
    // and concurs 3.
    rules.multipliers.scope = MultiplierScope(
        1 + Choice(scope, {"etapa", "banda", "concurs"}, "domeniu"));
    // These two methods multiply inside each stage, so they need multipliers that belong to a
    // stage, which a contest-wide scope does not give.
    if (rules.multipliers.scope == MultiplierScope::kContest &&
        (rules.score_method == ScoreMethod::kSumOfStageProducts ||
         rules.score_method == ScoreMethod::kProductsTimesStagesWorked)) {
      Fail(scope.line,
           "cu Domeniu=concurs etapele nu au multiplicatori: "
           "Mod=puncte_ori_multiplicatori");
    }
    if (const Entry* own = FindKey(section, "JudetPropriu")) {
      rules.multipliers.own_county = OwnCounty(
          Choice(*own, {"nu", "lucrat", "din_oficiu"}, "judet propriu"));
    }
    const Entry* counties = FindKey(section, "Judete");
    // A missing key means the same as "toate". With "nu" neither branch runs and the list stays
    // empty.
    if (!counties || SameCapitals(counties->value, "toate")) {
      rules.multipliers.counties = rules.exchange.counties;
    } else if (!SameCapitals(counties->value, "nu")) {
      const auto chosen = CountyList(*this, rules, counties);
      // Walks the definition's counties, not the chosen ones, to keep their order and take each
      // once: with counties AB BV CJ, a choice of "CJ AB" gives AB, CJ.
      for (const std::string& code : rules.exchange.counties) {
        if (std::find(chosen.begin(), chosen.end(), code) != chosen.end()) {
          rules.multipliers.counties.push_back(code);
        }
      }
    }
    rules.multipliers.station_counties =
        CountyList(*this, rules, FindKey(section, "StatiiJudet"));
    if (const Entry* too = FindKey(section, "StatiiJudetSiJudetul")) {
      rules.multipliers.station_county_counts_too = YesOrNo(*too);
    }
    rules.multipliers.station_groups =
        GroupIndexes(*this, rules, FindKey(section, "StatiiGrupe"));
    if (const Entry* codes = FindKey(section, "AlteCoduri")) {
      rules.multipliers.other_codes_count = YesOrNo(*codes);
    }
    if (const Entry* prefixes = FindKey(section, "PrefixeStraine")) {
      rules.multipliers.foreign_prefixes = YesOrNo(*prefixes);
    }
    if (const Entry* countries = FindKey(section, "Tari")) {
      // No 1 is added here, unlike the scope above, because "nu" is itself a choice and stands for
      // the zero value.
      rules.multipliers.countries = CountryMultipliers(
          Choice(*countries, {"nu", "da", "pe_mod"}, "fel de tari"));
    }
    if (const Entry* left_out = FindKey(section, "TariFara")) {
      for (std::string_view word : Words(left_out->value)) {
        if (word.size() > 6 || !IsLettersOrDigits(word, false)) {
          Fail(left_out->line, "prefix gresit " + Quoted(word));
        }
        rules.multipliers.countries_left_out.push_back(Capitals(word));
      }
    }
  }

  // A reference, not a copy: the caller's string must outlive the reader. ParseContestRules meets
  // this by using the reader within a single expression.
  const std::string& file_name_;
  // Empty until ReadContest has run, and still empty afterwards when the definition gives no date.
  std::optional<std::int64_t> contest_day_;
};

std::string Located(const std::string& file_name, std::size_t line,
                    const std::string& reason) {
  if (line == 0) return file_name + ": " + reason;
  return file_name + ", linia " + std::to_string(line) + ": " + reason;
}

}  // namespace

// The base is initialised before the members, so Located reads both strings while they are still
// whole, and only then are they moved into the fields.
ContestRulesError::ContestRulesError(std::string file_name, std::size_t line,
                                     std::string reason)
    : std::runtime_error(Located(file_name, line, reason)),
      file_name_(std::move(file_name)),
      line_(line),
      reason_(std::move(reason)) {}

ContestRules ParseContestRules(const std::string& file_name,
                               std::string_view bytes) {
  return DefinitionReader(file_name, bytes).Read();
}

}  // namespace tavro
