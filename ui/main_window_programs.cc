// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's links to other programs: the rig daemon followed and
// keyed, WSJT-X's logged contacts, fldigi; and the CW keys.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <utility>

#include "ui/date_picker.h"
#include "ui/flat_controls.h"
#include "ui/main_window.h"

namespace tavro {

void MainWindow::StartFollowingRig() {
  rig_poller_ =
      std::make_unique<RigPoller>(state_.programs().links().rig_address);
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &MainWindow::FollowRig);
  timer->start(200);
}

void MainWindow::FollowRig() {
  // While a window is modal the state may be in the middle of a sequence,
  // and an open list or calendar is the operator's: the reading waits
  // until they close.
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
    return;
  }
  const RigPoller::Report report = rig_poller_->Latest();
  if (report.keyer_revision != answered_keyer_revision_) {
    answered_keyer_revision_ = report.keyer_revision;
    Run([&] { state_.programs().KeyerAnswered(report.keyer_answer); });
  }
  if (report.revision == followed_rig_revision_) return;
  followed_rig_revision_ = report.revision;
  Run([&] { state_.rig().RigPolled(report.reading); });
}

void MainWindow::ListenToWsjtx() {
  wsjtx_listener_ = std::make_unique<DatagramListener>(
      std::uint16_t(state_.programs().links().wsjtx_port));
  if (!wsjtx_listener_->listening()) {
    wsjtx_listener_.reset();
    prompts_.show_error(
        nullptr, QStringLiteral("Portul %1 din sectiunea [WSJTX] a setarilor "
                                "este ocupat de alt program: contactele din "
                                "WSJT-X nu se primesc.")
                     .arg(state_.programs().links().wsjtx_port));
    return;
  }
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] {
    // As for the rig: nothing is logged under a modal window or an open
    // list; the datagrams wait.
    if (QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
      return;
    }
    const DatagramListener::Received received = wsjtx_listener_->Take();
    if (received.datagrams.empty() && received.dropped == 0) return;
    Run([&] { state_.programs().WsjtxDatagramsReceived(received); });
  });
  timer->start(200);
}

void MainWindow::StartTalkingToFldigi() {
  fldigi_ = std::make_unique<FldigiClient>(
      state_.programs().links().fldigi_address,
      state_.programs().links().follows_fldigi());
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &MainWindow::TalkToFldigi);
  timer->start(200);
}

void MainWindow::TalkToFldigi() {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
    return;
  }
  const FldigiClient::Report report = fldigi_->Latest();
  const FldigiClient::Report taken = std::exchange(fldigi_taken_, report);
  if (report.log_revision != taken.log_revision) {
    Run([&] { state_.programs().FldigiLogFieldsAnswered(report.log_fields); });
  }
  if (report.send_revision != taken.send_revision) {
    Run([&] { state_.programs().FldigiSent(report.sent); });
  }
  if (report.revision != taken.revision) {
    Run([&] { state_.rig().FldigiPolled(report.reading); });
  }
}

bool MainWindow::CwKey(QWidget* target, const QKeyEvent& key) {
  const bool in_date =
      target == contest_date_ || contest_date_->isAncestorOf(target);
  const bool in_list = qobject_cast<QComboBox*>(target) ||
                       qobject_cast<QComboBox*>(target->parentWidget());
  const bool alt = key.modifiers() & Qt::AltModifier;
  const int function = key.key() - Qt::Key_F1 + 1;
  // Messages go out from the fields a contact is typed in; in a list or
  // the date F4 opens it, as in every such control, and the other F-keys
  // key nothing.
  if (function >= 1 && function <= 8) {
    const bool entry_field =
        qobject_cast<FlatField*>(target) && !in_list && !in_date;
    if (!entry_field) return function != 4;
    Run([&] { state_.programs().CwMessageKey(function); });
    return true;
  }
  if (key.key() == Qt::Key_F9) {
    Run([&] { state_.programs().FldigiLogFieldsKey(); });
    return true;
  }
  if (key.key() == Qt::Key_Escape && target != log_pane_) {
    bool stopped = false;
    Run([&] { stopped = state_.programs().CwStopKey(); });
    return stopped;
  }
  // Alt+Down opens a list or the calendar; Page Up and Down scroll the log.
  const bool opens = in_date || in_list;
  int steps = 0;
  if ((alt && key.key() == Qt::Key_Up && !opens) ||
      (key.key() == Qt::Key_PageUp && target != log_pane_)) {
    steps = 1;
  } else if ((alt && key.key() == Qt::Key_Down && !opens) ||
             (key.key() == Qt::Key_PageDown && target != log_pane_)) {
    steps = -1;
  }
  if (steps == 0) return false;
  Run([&] { state_.programs().CwSpeedKey(steps); });
  return true;
}

}  // namespace tavro
