// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LIFECYCLE_OTHER_PROGRAMS_H_
#define TAVRO_LIFECYCLE_OTHER_PROGRAMS_H_

// The other programs the settings name, as the entry form works with them:
// the rig daemon's CW keyer and voice memories keyed from F1 to F8, the
// contacts WSJT-X logged, fldigi's log fields and its text messages.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lifecycle/contact_logger.h"
#include "lifecycle/contest_choice.h"
#include "lifecycle/datagram_listener.h"
#include "lifecycle/entry_form.h"
#include "lifecycle/fldigi_client.h"
#include "lifecycle/keyer.h"
#include "lifecycle/program_contact.h"
#include "lifecycle/settings.h"
#include "lifecycle/station.h"
#include "lifecycle/voice_keyer.h"
#include "platform/clock.h"

namespace tavro {

// Where the other programs the settings name are reached.
struct ProgramLinks {
  // The rig daemon's "HOST:PORT"; empty: no rig followed.
  std::string rig_address;
  // "[WSJTX] Port="; 0: none listened to.
  int wsjtx_port = 0;
  // fldigi's "HOST:PORT"; empty: none.
  std::string fldigi_address;
  // Without a rig daemon fldigi's frequency and modem are followed.
  bool follows_fldigi() const {
    return !fldigi_address.empty() && rig_address.empty();
  }
};

class OtherPrograms {
 public:
  // A contact another program logged joins the log through `logger`, as a
  // typed one does.
  OtherPrograms(EntryForm& form, const ContestChoice& contest,
                const Station& station, ContactLogger& logger, Clock clock);

  // The links and the keyers' messages, as read at start-up.
  void Configure(const Settings& settings);
  const ProgramLinks& links() const { return links_; }

  // CW through the rig daemon's keyer: F1 to F8 send the message of that
  // key with the values the contact will be logged with; Esc while one is
  // sending stops it (false when none is, and Esc is then the key's own);
  // the speed moves by steps. In "PH" the same keys play the rig's voice
  // memories, and Esc stops the one played; in "RY" and "DG" they send
  // their messages as text through fldigi.
  void CwMessageKey(int number);
  bool CwStopKey();
  void CwSpeedKey(int steps) { form_.prompt().Show(keyer_.ChangeSpeed(steps)); }
  std::vector<std::string> TakeKeyerCommands();
  void KeyerAnswered(const std::optional<std::string>& answer);
  // What came on WSJT-X's port: its "QSO Logged" datagrams are logged, its
  // other messages ignored, a malformed datagram said in the status bar.
  void WsjtxDatagramsReceived(const DatagramListener::Received& received);
  // fldigi: F9 asks for the call, RST and exchange its log fields hold,
  // which come into the entry fields when they arrive.
  void FldigiLogFieldsKey();
  void FldigiLogFieldsAnswered(const std::optional<FldigiLogFields>& fields);
  void FldigiSent(bool sent);
  struct FldigiRequests {
    bool log_fields = false;
    std::vector<std::string> texts;
  };
  FldigiRequests TakeFldigiRequests() { return std::exchange(fldigi_, {}); }

 private:
  // Contacts other programs logged: each checked as a typed one and, if it
  // passes, logged and announced in the status bar, a duplicate marked
  // there; the contact being typed stays as it is. One that fails the
  // checks is not logged and the status bar says why.
  void LogProgramContact(const std::string& program,
                         const ProgramContact& contact);
  // F1 to F8 in a digital mode: the key's message as text through fldigi.
  void FldigiMessageKey(int number);

  EntryForm& form_;
  const ContestChoice& contest_;
  const Station& station_;
  ContactLogger& logger_;
  Keyer keyer_;
  VoiceKeyer voice_;
  // Whether the daemon's next answers are the voice keyer's: the commands
  // taken last were its.
  bool voice_answers_ = false;
  ProgramLinks links_;
  // The messages of F1 to F8, sent as text in the digital modes.
  CwSettings messages_;
  FldigiRequests fldigi_;
};

}  // namespace tavro

#endif  // TAVRO_LIFECYCLE_OTHER_PROGRAMS_H_
