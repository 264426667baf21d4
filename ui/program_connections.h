// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_UI_PROGRAM_CONNECTIONS_H_
#define TAVRO_UI_PROGRAM_CONNECTIONS_H_

// The main window's connections to the other programs the settings name:
// the rig daemon followed and keyed, WSJT-X's logged contacts, fldigi. Each
// works on a thread of its own; a timer hands what it brought to the
// state's parts, and what the state asked of it is handed on after each
// handler. And the keys that key them.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "lifecycle/datagram_listener.h"
#include "lifecycle/fldigi_client.h"
#include "lifecycle/main_window_state.h"
#include "lifecycle/rig_poller.h"
#include "ui/operator_prompts.h"

class QKeyEvent;
class QWidget;

namespace tavro {

class ProgramConnections : public QObject {
 public:
  // Runs a handler as the main window runs its own: the widget texts in,
  // one catch, the state's decisions shown.
  using Runner = std::function<bool(const std::function<void()>& handler)>;
  // `contest_date` and `log_pane`: the controls whose keys stay theirs.
  ProgramConnections(MainWindowState& state, const OperatorPrompts& prompts,
                     Runner run, const QWidget* contest_date,
                     const QWidget* log_pane);

  // The connections the settings name, opened once the window is made.
  void Open();
  // F1 to F8, F9 for fldigi's log fields, Esc, Alt+Up and Alt+Down, Page
  // Up and Page Down for the keyers; whether the key was taken.
  bool CwKey(QWidget* target, const QKeyEvent& key);
  // What a handler asked of the other programs, handed on; nothing waits
  // for them.
  void HandRequests();

 private:
  // `take` every 200 ms, unless a modal window or an open list or calendar
  // is the operator's: the state may be in the middle of a sequence, and
  // what came waits until they close.
  void Poll(std::function<void()> take);
  // With a rig daemon in the settings, its poller.
  void StartFollowingRig();
  void FollowRig();
  // With "[WSJTX] Port=": the listener of its port.
  void ListenToWsjtx();
  // With "[Fldigi] Adresa=": its client.
  void StartTalkingToFldigi();
  void TalkToFldigi();

  MainWindowState& state_;
  const OperatorPrompts& prompts_;
  Runner run_;
  const QWidget* contest_date_;
  const QWidget* log_pane_;
  std::unique_ptr<RigPoller> rig_poller_;
  std::unique_ptr<DatagramListener> wsjtx_listener_;
  std::unique_ptr<FldigiClient> fldigi_;
  FldigiClient::Report fldigi_taken_;
  std::uint64_t followed_rig_revision_ = 0;
  std::uint64_t answered_keyer_revision_ = 0;
};

}  // namespace tavro

#endif  // TAVRO_UI_PROGRAM_CONNECTIONS_H_
