// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CHOSEN_SCORE_H_
#define TAVRO_LIFECYCLE_CHOSEN_SCORE_H_

#include <memory>
#include <optional>

#include "logcore/contact_log.h"
#include "logcore/contest_score.h"

namespace tavro {

// The score of the contest chosen, if any: a view registered on the log
// once, from the start, so that whichever score is chosen later is told
// of a change before the views registered after it that judge by it.
class ChosenScore : public ContactLogView {
 public:
  explicit ChosenScore(ContactLog& log) : log_(log) { log_.Register(*this); }
  ~ChosenScore() override { log_.Unregister(*this); }
  ChosenScore(const ChosenScore&) = delete;
  ChosenScore& operator=(const ChosenScore&) = delete;

  // The log scored anew under `rules`.
  void Emplace(ContestRules rules, std::shared_ptr<const CountryFile> countries,
               Entrant entrant) {
    score_.emplace(std::move(rules), std::move(countries), entrant);
    score_->Reset(log_.rows());
  }
  void Clear() { score_.reset(); }
  const ContestScore* get() const { return score_ ? &*score_ : nullptr; }

  void Reset(const LogRows& rows) override {
    if (score_) score_->Reset(rows);
  }
  void Changed(const LogRows& rows, const RowChange& change) override {
    if (score_) score_->Changed(rows, change);
  }

 private:
  ContactLog& log_;
  std::optional<ContestScore> score_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CHOSEN_SCORE_H_
