// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_CONTACT_FIGURES_H_
#define TAVRO_LIFECYCLE_CONTACT_FIGURES_H_

#include <string_view>

#include "exchange/contact_record.h"
#include "lifecycle/contest_choice.h"
#include "lifecycle/followed_rig.h"
#include "logcore/duplicate_index.h"

namespace tavro {

// The points and frequency the receivers of the contacts are told of a
// row, under the contest in force.
class ContactFigures {
 public:
  ContactFigures(const ContestChoice& contest, const DuplicateIndex& duplicates,
                 const FollowedRig& rig)
      : contest_(contest), duplicates_(duplicates), rig_(rig) {}

  // A contact being logged, judged against the log before it, where it
  // would be its own duplicate: nothing for a duplicate, a contact outside
  // the stages or past a station's limit; the rig's frequency while the
  // rig is on the contact's band.
  RecordFigures OfLogged(std::string_view row) const;
  // A row come by a hand edit or a load: its points as the rules give
  // them, its duplicates not judged.
  RecordFigures OfRow(std::string_view row) const;

 private:
  const ContestChoice& contest_;
  const DuplicateIndex& duplicates_;
  const FollowedRig& rig_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_CONTACT_FIGURES_H_
