// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CONTEST_CHOICE_H_
#define TAVRO_LIFECYCLE_CONTEST_CHOICE_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/chosen_score.h"
#include "logcore/contact_log.h"
#include "logcore/contest_score.h"

namespace tavro {

// The contest definition the operator chose, if any, and the score it
// keeps as a view of the log; with none the program judges duplicates by
// the clock hour and shows no score.
class ContestChoice {
 public:
  ContestChoice(ContactLog& log, std::string program_directory)
      : program_directory_(std::move(program_directory)), score_(log) {}
  ContestChoice(const ContestChoice&) = delete;
  ContestChoice& operator=(const ContestChoice&) = delete;

  // The definitions in the folder beside the program, read anew.
  const std::vector<std::string>& ListDefinitions();
  const std::vector<std::string>& definitions() const { return definitions_; }
  // The contest each definition names, in the same order; a file that is
  // refused is shown by its file name.
  const std::vector<std::string>& definition_names() const {
    return definition_names_;
  }

  // Takes the definition of that file name, or none for the empty name.
  // Throws FileError or ContestRulesError, with the choice as it was.
  void Choose(const std::string& file_name);
  // Reads the definition of that file name without taking it; throws as
  // Choose does.
  ContestRules Read(const std::string& file_name) const;
  // Takes `rules`, read from that file, or none.
  void Take(const std::string& file_name, std::optional<ContestRules> rules);
  // Whether a listener keeps the log, as the station's category says; a
  // change scores the log anew under the definition in force.
  void SetListener(bool listener);
  bool listener() const { return entrant_ == Entrant::kListening; }
  // The file name of the definition in force; empty for none.
  const std::string& file_name() const { return file_name_; }
  const ContestScore* score() const { return score_.get(); }
  // The rules of the contest chosen, or null for none.
  const ContestRules* rules() const {
    return score_.get() ? &score_.get()->rules() : nullptr;
  }
  // Why the country file the chosen contest needs was not read; empty when
  // it was, or the contest needs none.
  const std::string& countries_notice() const { return countries_notice_; }
  // What the settings keep: nothing until the operator chose, or a
  // definition the settings named was taken, so that one refused at
  // start-up stays named for the next run.
  std::optional<std::string> ForSettings() const;

 private:
  std::shared_ptr<const CountryFile> ReadCountries();

  std::string program_directory_;
  std::vector<std::string> definitions_;
  std::vector<std::string> definition_names_;
  std::string file_name_;
  ChosenScore score_;
  std::shared_ptr<const CountryFile> countries_;
  std::string countries_notice_;
  Entrant entrant_ = Entrant::kTransmitting;
  bool chosen_ = false;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTEST_CHOICE_H_
