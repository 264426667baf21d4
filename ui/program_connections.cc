// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/program_connections.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <utility>

#include "ui/flat_controls.h"

namespace tavro {

// Carries traffic both ways between the main window's state and the rig poller, the datagram
// listener and the fldigi client. Open starts only the helpers whose link settings are filled in,
// and each running one is read by its own Poll timer, which passes news to the state through run_.
// HandRequests goes the other way and empties what the state has queued for them, while CwKey
// turns keys into calls on the state. The state, the prompts and the two widgets are held by
// reference or pointer, so they must outlive this object.
ProgramConnections::ProgramConnections(MainWindowState& state,
                                       const OperatorPrompts& prompts,
                                       Runner run, const QWidget* contest_date,
                                       const QWidget* log_pane)
    : state_(state),
      prompts_(prompts),
      run_(std::move(run)),
      contest_date_(contest_date),
      log_pane_(log_pane) {}

void ProgramConnections::Open() {
  const ProgramLinks& links = state_.programs().links();
  // An empty address or a zero port leaves that helper's pointer null and starts no timer for it.
  if (!links.rig_address.empty()) StartFollowingRig();
  if (links.wsjtx_port != 0) ListenToWsjtx();
  if (!links.fldigi_address.empty()) StartTalkingToFldigi();
}

// Each call makes a separate timer, owned by this object and firing in its thread, so `take` may
// call the state directly.
void ProgramConnections::Poll(std::function<void()> take) {
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [take = std::move(take)] {
    // A modal box runs an event loop of its own in which timers still fire. A skipped tick takes
    // nothing and moves no revision, so the next free tick finds the same news.
    if (QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
      return;
    }
    take();
  });
  timer->start(200);
}

void ProgramConnections::StartFollowingRig() {
  rig_poller_ =
      std::make_unique<RigPoller>(state_.programs().links().rig_address);
  // FollowRig uses the poller without a null check; this holds because its timer is started only
  // here, after the poller is made.
  Poll([this] { FollowRig(); });
}

void ProgramConnections::FollowRig() {
  const RigPoller::Report report = rig_poller_->Latest();
  if (report.keyer_revision != answered_keyer_revision_) {
    // The revision is stored before the handler runs, so a handler that fails does not get the
    // same answer again 200 ms later.
    answered_keyer_revision_ = report.keyer_revision;
    run_([&] { state_.programs().KeyerAnswered(report.keyer_answer); });
  }
  // Only a difference counts, not its size: going from 4 to 7 between two ticks gives one call
  // with the latest reading. Both counters start at 0, so a report still at revision 0 is no news.
  if (report.revision == followed_rig_revision_) return;
  followed_rig_revision_ = report.revision;
  run_([&] { state_.rig().RigPolled(report.reading); });
}

void ProgramConnections::ListenToWsjtx() {
  const int port = state_.programs().links().wsjtx_port;
  wsjtx_listener_ = std::make_unique<DatagramListener>(std::uint16_t(port));
  if (!wsjtx_listener_->listening()) {
    // With the port not open, no timer is started and nothing here tries again; the operator is
    // told once.
    wsjtx_listener_.reset();
    prompts_.show_error(
        nullptr, QStringLiteral("Portul %1 din sectiunea [WSJTX] a setarilor "
                                "este ocupat de alt program: contactele din "
                                "WSJT-X nu se primesc.")
                     .arg(port));
    return;
  }
  Poll([this] {
    const DatagramListener::Received received = wsjtx_listener_->Take();
    // A count of dropped datagrams is news by itself and is passed on even when no datagram came
    // with it.
    if (received.datagrams.empty() && received.dropped == 0) return;
    run_([&] { state_.programs().WsjtxDatagramsReceived(received); });
  });
}

void ProgramConnections::StartTalkingToFldigi() {
  const ProgramLinks& links = state_.programs().links();
  fldigi_ = std::make_unique<FldigiClient>(links.fldigi_address,
                                           links.follows_fldigi());
  Poll([this] { TalkToFldigi(); });
}

void ProgramConnections::TalkToFldigi() {
  const FldigiClient::Report report = fldigi_->Latest();
  // The whole report replaces the old one before any handler runs. The three revisions are then
  // compared one by one: log 2, send 5, reading 9 followed by 2, 6, 10 calls FldigiSent and
  // FldigiPolled, but not FldigiLogFieldsAnswered.
  const FldigiClient::Report taken = std::exchange(fldigi_taken_, report);
  if (report.log_revision != taken.log_revision) {
    run_([&] { state_.programs().FldigiLogFieldsAnswered(report.log_fields); });
  }
  if (report.send_revision != taken.send_revision) {
    run_([&] { state_.programs().FldigiSent(report.sent); });
  }
  if (report.revision != taken.revision) {
    run_([&] { state_.rig().FldigiPolled(report.reading); });
  }
}

void ProgramConnections::HandRequests() {
  // Keyer commands go to the rig poller's thread; none waits for the rig.
  for (std::string& command : state_.programs().TakeKeyerCommands()) {
    // The commands are taken from the state even without a poller, and are then discarded here.
    if (rig_poller_) rig_poller_->Key(std::move(command));
  }
  // Nor does anything wait for fldigi.
  if (auto fldigi = state_.programs().TakeFldigiRequests(); fldigi_) {
    // `fldigi` is the bundle of requests and `fldigi_` the client. The requests are taken before
    // the client is tested, so without one they are discarded too.
    if (fldigi.log_fields) fldigi_->AskLogFields();
    for (std::string& text : fldigi.texts) fldigi_->Send(std::move(text));
  }
}

// Sorts the target first, then tries F1 to F8, F9, Esc and the speed keys in that order. The
// target must not be null, as its parent is looked up.
bool ProgramConnections::CwKey(QWidget* target, const QKeyEvent& key) {
  const bool in_date =
      target == contest_date_ || contest_date_->isAncestorOf(target);
  // The parent is tested as well because the text field of an editable list is a child of the
  // list.
  const bool in_list = qobject_cast<QComboBox*>(target) ||
                       qobject_cast<QComboBox*>(target->parentWidget());
  const bool alt = key.modifiers() & Qt::AltModifier;
  // Qt numbers the F-keys in sequence, so F1 gives 1 and F8 gives 8; F9 gives 9 and falls outside
  // the range below.
  const int function = key.key() - Qt::Key_F1 + 1;
  // Messages go out from the fields a contact is typed in; in a list or
  // the date F4 opens it, as in every such control, and the other F-keys
  // key nothing.
  if (function >= 1 && function <= 8) {
    const bool entry_field =
        qobject_cast<FlatField*>(target) && !in_list && !in_date;
    // In a list F5 returns true and sends nothing, while F4 returns false and so reaches the
    // control.
    if (!entry_field) return function != 4;
    run_([&] { state_.programs().CwMessageKey(function); });
    return true;
  }
  if (key.key() == Qt::Key_F9) {
    run_([&] { state_.programs().FldigiLogFieldsKey(); });
    return true;
  }
  if (key.key() == Qt::Key_Escape && target != log_pane_) {
    // Stays false if the handler fails or had nothing to stop, and Esc then keeps its usual
    // meaning.
    bool stopped = false;
    run_([&] { stopped = state_.programs().CwStopKey(); });
    return stopped;
  }
  // Alt+Down opens a list or the calendar; Page Up and Down scroll the log.
  const bool opens = in_date || in_list;
  int steps = 0;
  // The Alt keys give way to lists and the date, the Page keys only to the log pane: in a list
  // Page Up gives 1, but Alt+Up leaves 0 and is not taken.
  if ((alt && key.key() == Qt::Key_Up && !opens) ||
      (key.key() == Qt::Key_PageUp && target != log_pane_)) {
    steps = 1;
  } else if ((alt && key.key() == Qt::Key_Down && !opens) ||
             (key.key() == Qt::Key_PageDown && target != log_pane_)) {
    steps = -1;
  }
  if (steps == 0) return false;
  run_([&] { state_.programs().CwSpeedKey(steps); });
  return true;
}

}  // namespace tavro
