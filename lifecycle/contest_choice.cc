// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/contest_choice.h"

#include "lifecycle/contest_definitions.h"

namespace tavro {

ContestChoice::~ContestChoice() {
  if (score_) log_.Unregister(*score_);
}

const std::vector<std::string>& ContestChoice::ListDefinitions() {
  definitions_ = ListContestDefinitions(program_directory_);
  return definitions_;
}

void ContestChoice::Choose(const std::string& file_name) {
  Take(file_name,
       file_name.empty() ? std::nullopt : std::optional(Read(file_name)));
}

ContestRules ContestChoice::Read(const std::string& file_name) const {
  return ReadContestDefinition(program_directory_, file_name);
}

void ContestChoice::Take(const std::string& file_name,
                         std::optional<ContestRules> rules) {
  if (score_) {
    log_.Unregister(*score_);
    score_.reset();
  }
  file_name_ = file_name;
  chosen_ = true;
  if (rules) {
    score_.emplace(std::move(*rules));
    log_.Register(*score_);
  }
}

std::optional<std::string> ContestChoice::ForSettings() const {
  if (!chosen_) return std::nullopt;
  return file_name_;
}

}  // namespace tavro
