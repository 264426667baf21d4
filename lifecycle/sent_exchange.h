// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_SENT_EXCHANGE_H_
#define TAVRO_LIFECYCLE_SENT_EXCHANGE_H_

#include <cstddef>
#include <optional>
#include <string>

#include "lifecycle/contest_choice.h"
#include "lifecycle/entry_fields.h"

namespace tavro {

// The station's own exchange in the Transmis fields: the serial it numbers
// on from, and, while a listener keeps the log (whose Transmis fields hold
// what each correspondent sent), its own RST and code sent, kept for when
// it transmits again.
class SentExchange {
 public:
  SentExchange(EntryFields& fields, const ContestChoice& contest)
      : fields_(fields), contest_(contest) {}

  void CodeSentEdited();
  // The station became a listener, or transmits again with `own_county` as
  // its County sent.
  void EntrantChosen(const std::string& own_county);
  // "Serial" confirmed: back from a relay, the station numbers its
  // contacts on from its own serial, not from the code it relayed last;
  // with none kept, from the `logged` contacts of the log.
  void SerialChosen(std::size_t logged);
  // The RST of the mode chosen, as the station sends it.
  void RstChosen(const std::string& rst);
  // After a contact is logged: the code sent moved on; a listener's
  // emptied for the next correspondent. Throws InvalidIntegerError for a
  // serial that is no number.
  void ContactLogged();

  // The station's own RST and code sent, as the settings keep them.
  const std::string& own_rst_sent() const {
    return own_sent_ ? own_sent_->rst : fields_.rst_sent;
  }
  const std::string& own_code_sent() const {
    return own_sent_ ? own_sent_->code : fields_.code_sent;
  }

 private:
  EntryFields& fields_;
  const ContestChoice& contest_;
  // The code sent the last time "Serial" was in force: the station's own
  // serial, which a relay in between does not move.
  std::optional<std::string> own_serial_;
  struct OwnSent {
    std::string rst;
    std::string code;
  };
  std::optional<OwnSent> own_sent_;
};

// The code sent of the contact after `logged`, by the control type: the
// next serial, the code received to relay, or the same fixed code. Throws
// InvalidIntegerError for a serial that is no number.
std::string CodeSentAfter(const EntryFields& logged);

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_SENT_EXCHANGE_H_
