// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/contest_choice.h"

#include "lifecycle/contest_definitions.h"
#include "logcore/country_file.h"
#include "platform/text_file.h"

namespace tavro {

// Holds the contest definition in force and rebuilds the score whenever the definition or the kind
// of entrant changes. Choose reads a definition and hands it to Take, which installs it in
// ChosenScore along with the country file if the rules need one. That file is kept once read and
// shared by later scores.
const std::vector<std::string>& ContestChoice::ListDefinitions() {
  definitions_ = ListContestDefinitions(program_directory_);
  definition_names_.clear();
  for (const std::string& file_name : definitions_) {
    try {
      definition_names_.push_back(
          ReadContestDefinition(program_directory_, file_name).name);
    } catch (const std::exception&) {
      // Said in full when it is chosen.
      definition_names_.push_back(file_name);
    }
  }
  return definitions_;
}

void ContestChoice::Choose(const std::string& file_name) {
  // The file is read before Take is entered, so a read that throws leaves the earlier choice
  // untouched.
  Take(file_name,
       file_name.empty() ? std::nullopt : std::optional(Read(file_name)));
}

ContestRules ContestChoice::Read(const std::string& file_name) const {
  return ReadContestDefinition(program_directory_, file_name);
}

void ContestChoice::Take(const std::string& file_name,
                         std::optional<ContestRules> rules) {
  score_.Clear();
  file_name_ = file_name;
  chosen_ = true;
  // Cleared first, so that a notice from the previous contest does not linger over one that needs
  // no country file.
  countries_notice_.clear();
  if (rules) {
    std::shared_ptr<const CountryFile> countries;
    if (rules->NeedsCountries()) countries = ReadCountries();
    score_.Emplace(std::move(*rules), std::move(countries), entrant_);
  }
}

void ContestChoice::SetListener(bool listener) {
  const Entrant entrant =
      listener ? Entrant::kListening : Entrant::kTransmitting;
  if (entrant == entrant_) return;
  // Kept even with no contest chosen, as the next Take scores with it.
  entrant_ = entrant;
  if (!score_.get()) return;
  // The rules are copied out because Emplace destroys the score that owns them.
  ContestRules rules = score_.get()->rules();
  score_.Emplace(std::move(rules), countries_, entrant_);
}

std::shared_ptr<const CountryFile> ContestChoice::ReadCountries() {
  // Read once: the file is the same for every contest, and a few hundred
  // kilobytes.
  if (countries_) return countries_;
  const std::string path = program_directory_ + kCountryFileName;
  try {
    countries_ = std::make_shared<const CountryFile>(
        CountryFile::Parse(ReadFileBytes(path)));
  } catch (const std::exception& error) {
    // The contest is still scored, without what only the file tells.
    countries_notice_ = std::string(kCountryFileName) + " nu se poate citi (" +
                        error.what() +
                        "): tarile si continentele din indicative nu se "
                        "numara. Puneti cty.dat langa program.";
  }
  return countries_;
}

std::optional<std::string> ContestChoice::ForSettings() const {
  // An empty name after a choice is still returned, which sets "none chosen" apart from "never
  // chose".
  if (!chosen_) return std::nullopt;
  return file_name_;
}

}  // namespace tavro
