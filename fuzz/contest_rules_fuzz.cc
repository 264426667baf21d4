// SPDX-License-Identifier: GPL-3.0-or-later
// The contest definition reader and the country file, with a log scored
// under what they read. The input is a definition, log rows and a country
// file, apart by a line "####". A definition is taken or refused with a
// reason that reads; one taken has stages in order that never overlap,
// bands and modes of the tables; a country file is taken or refused; and
// the score kept up row by row equals a rescore of the whole log.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "logcore/band_table.h"
#include "logcore/contact_log.h"
#include "logcore/contest_rules.h"
#include "logcore/contest_score.h"
#include "logcore/country_file.h"

namespace {

using namespace tavro;

constexpr std::string_view kApart = "\n####\n";

std::vector<std::string_view> Parts(std::string_view bytes) {
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const std::size_t at = bytes.find(kApart);
    if (at == std::string_view::npos) break;
    parts.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + kApart.size());
  }
  parts.push_back(bytes);
  parts.resize(3);
  return parts;
}

void CheckRules(const ContestRules& rules) {
  FUZZ_REQUIRE(!rules.stages.empty());
  for (std::size_t i = 0; i < rules.stages.size(); ++i) {
    const ContestStage& stage = rules.stages[i];
    FUZZ_REQUIRE(stage.start < stage.end);
    if (i > 0) FUZZ_REQUIRE(rules.stages[i - 1].end <= stage.start);
    for (const std::string& mode : stage.modes) {
      FUZZ_REQUIRE(ContestUsesMode(rules, mode));
    }
  }
  FUZZ_REQUIRE(!rules.bands.empty() && !rules.modes.empty());
  for (const std::string& band : rules.bands) FUZZ_REQUIRE(FindBand(band));
  for (const std::string& mode : rules.modes) FUZZ_REQUIRE(FindMode(mode));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::vector<std::string_view> parts =
      Parts(tavro::fuzz::Bytes(data, size));

  std::shared_ptr<const CountryFile> countries;
  try {
    countries =
        std::make_shared<const CountryFile>(CountryFile::Parse(parts[2]));
    // Any call, of any shape, is looked up under the sanitizers.
    for (const char* call : {"YO3JW", "DL/YO3ABC", "W1AW/MM", "", "/", "//P"}) {
      countries->Find(call);
    }
  } catch (const std::runtime_error&) {
    countries.reset();
  }

  std::optional<ContestRules> rules;
  try {
    rules = ParseContestRules("r.ini", parts[0]);
  } catch (const ContestRulesError& error) {
    // A message shows a long value cut short, so it always reads.
    FUZZ_REQUIRE(error.reason().size() < 1000);
    return 0;
  }
  CheckRules(*rules);

  const std::vector<std::string> rows = tavro::fuzz::RowsOf(parts[1]);
  ContactLog log;
  ContestScore kept(*rules, countries);
  log.Register(kept);
  for (const std::string& row : rows) log.Append(row);
  ContestScore rescored(*rules, countries);
  rescored.Reset(log.rows());
  FUZZ_REQUIRE(kept.TotalScore() == rescored.TotalScore());
  FUZZ_REQUIRE(kept.total_multipliers() == rescored.total_multipliers());
  for (std::size_t stage = 0; stage < rules->stages.size(); ++stage) {
    FUZZ_REQUIRE(kept.stage_score(stage).points ==
                 rescored.stage_score(stage).points);
  }
  // Every row taken out again leaves nothing.
  if (!rows.empty()) log.ReplaceRange(0, log.size(), {});
  FUZZ_REQUIRE(kept.TotalScore() == 0);
  return 0;
}
