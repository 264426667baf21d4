// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_CONTEST_FIXTURES_H_
#define TAVRO_TESTS_CONTEST_FIXTURES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logcore/contact_log.h"
#include "logcore/contact_rate.h"
#include "logcore/contest_rules.h"
#include "logcore/contest_score.h"
#include "logcore/country_file.h"
#include "logcore/log_line.h"
#include "platform/text_file.h"

namespace tavro::testing {

// The definitions the program ships, in the source tree.
inline std::string ShippedRulesFolder() {
  // TAVRO_SOURCE_DIR has to come from the build as text. The closing slash lets callers append a
  // bare file name.
  return std::string(TAVRO_SOURCE_DIR) + "/regulamente/";
}

// The parser is told the short name, not the full path it is read from, so a fault in a shipped
// definition reads the same wherever the source tree lies.
inline ContestRules LoadShippedRules(const std::string& file_name) {
  return ParseContestRules("regulamente/" + file_name,
                           ReadFileBytes(ShippedRulesFolder() + file_name));
}

// The smallest definition that uses every required section.
inline const std::vector<std::string> kGoodLines = {
    "[Concurs]",
    "Nume=Proba",
    "[Cabrillo]",
    "Versiune=3.0",
    "Concurs=PROBA",
    "[Etape]",
    "Etapa1=15:00-16:00",
    "Etapa2=16:00-17:00",
    "[Dubluri]",
    "Domeniu=mod_etapa",
    "PauzaMinute=5",
    "[Puncte]",
    "CW=4",
    "PH=2",
    "[Multiplicatori]",
    "Domeniu=etapa",
    "[Scor]",
    "Mod=suma_produselor",
    "[Judete]",
    "Lista=AB BC DB",
};

// A definition of two stages, 15:00-16:00 and 16:00-17:00, CW 4 and PH 2,
// with the lines given for [Dubluri], [Multiplicatori] and [Scor].
inline ContestRules Definition(const std::string& duplicates,
                               const std::string& multipliers,
                               const std::string& score) {
  // Empty `multipliers` drop the whole section, heading included, because Mod=suma_punctelor is
  // refused when [Multiplicatori] is present. `duplicates` and `multipliers` are whole lines,
  // several being joined with \n, while `score` is only the value after Mod=.
  return ParseContestRules(
      "proba.ini",
      "[Concurs]\nNume=Proba\n[Cabrillo]\nVersiune=3.0\nConcurs=PROBA\n"
      "[Etape]\nEtapa1=15:00-16:00\nEtapa2=16:00-17:00\n"
      "[Dubluri]\n" +
          duplicates + "\n[Puncte]\nCW=4\nPH=2\n" +
          (multipliers.empty() ? ""
                               : "[Multiplicatori]\n" + multipliers + "\n") +
          "[Scor]\nMod=" + score + "\n[Judete]\nLista=AB BC NT TM\n");
}

inline constexpr const char* kDay = "2024-05-11";

// The log line of a contact, as the program composes it.
struct Qso {
  std::string time;  // HHMM
  std::string mode;
  std::string call;
  std::string county;
  std::string band = "3500";
  std::string sent = "NT";
  std::string date = kDay;
  std::string own = "YO8TST";
};

inline std::string Row(const Qso& qso) {
  return ComposeLogLine({qso.band, qso.mode, qso.date, qso.time.substr(0, 2),
                         qso.time.substr(2, 2), qso.own, "599", "001", qso.sent,
                         qso.call, "599", "001", qso.county});
}

// The country file the tests read entities and continents from.
inline std::shared_ptr<const CountryFile> TestCountries() {
  static const auto countries = std::make_shared<const CountryFile>(
      CountryFile::Parse(ReadFileBytes(TAVRO_COUNTRY_FILE)));
  return countries;
}

inline std::int64_t At(const std::string& hhmm,
                       const std::string& date = kDay) {
  // Eight blanks stand in for the columns before the date. The result is dereferenced untested, so
  // the date and time must be real ones.
  return *ContactMinute(std::string(8, ' ') + date + " " + hhmm);
}

// A log with the score registered on it.
class ScoredLog {
 public:
  explicit ScoredLog(ContestRules rules,
                     std::shared_ptr<const CountryFile> countries = {},
                     Entrant entrant = Entrant::kTransmitting)
      : score_(std::move(rules), std::move(countries), entrant) {
    log_.Register(score_);
  }
  void Log(const std::vector<Qso>& qsos) {
    for (const Qso& qso : qsos) log_.Append(Row(qso));
  }
  ContestScore::TypedCheck Check(const Qso& qso) const {
    const std::string row = Row(qso);
    return score_.Check(*ReadContestContact(row));
  }
  ContactLog& log() { return log_; }
  const ContestScore& score() const { return score_; }

 private:
  ContactLog log_;
  ContestScore score_;
};

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_CONTEST_FIXTURES_H_
