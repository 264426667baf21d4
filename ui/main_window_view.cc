// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of the state after each handler, group by
// group, and the room the window makes for its fields.

#include <QApplication>
#include <QLabel>
#include <QLayout>

#include "ui/cp1250.h"
#include "ui/flat_controls.h"
#include "ui/main_window.h"
#include "ui/program_connections.h"

namespace tavro {

void MainWindow::ShowState() {
  const EntryForm& form = state_.form();
  if (entry_.ShowCaptions(CaptionsFor(state_.book().contest().listener()))) {
    // The layouts would learn of the field's room only once the event loop
    // ran; the window's size is decided now, from sizes asked afresh.
    for (QWidget* holder = entry_.correspondent; holder != this;
         holder = holder->parentWidget()) {
      holder->updateGeometry();
    }
    for (QLayout* layout : findChildren<QLayout*>()) layout->invalidate();
    KeepRoomForTheFields();
  }
  entry_.Show(form);
  const QColor call_colour =
      form.call_check().call_colour() == CallColour::kRed ? Qt::red
      : form.call_check().call_colour() == CallColour::kNewMultiplier
          ? Qt::darkGreen
          : Qt::black;
  if (entry_.call->TextColour() != call_colour) {
    entry_.call->SetTextColour(call_colour);
    if (call_colour == Qt::red && state_.window().duplicate_beep)
      QApplication::beep();
  }
  status_.status_text->setText(
      FromCodePage(state_.book().status().total_line()));
  status_.ShowMessage(state_.form().prompt().message());
  status_.rate_text->setText(FromCodePage(state_.book().status().rate_line()));
  const bool make_room =
      labels_.Show(state_.form(), state_.book().contest(), this);
  entry_.OfferContestLists(state_.book().contest().rules());
  if (make_room) KeepRoomForTheFields();
  status_.rig_text->setText(FromCodePage(state_.rig().line()));
  status_.ShowPartialCalls(form.call_check().partial_calls());
  const ContestRules* rules = state_.book().contest().rules();
  setWindowTitle(
      FromCodePage(rules ? state_.station().title() + " - " + rules->name
                         : state_.station().title()));
  pane_.Show();
  log_commands_->ShowReviews();
  programs_->HandRequests();
  if (const auto focus = state_.form().prompt().TakeFocusRequest()) {
    entry_.MoveFocus(*focus);
  }
  ShowDescriptions(*this, state_.form(), entry_.call);
  for (const std::string& notice : state_.TakeNotices()) {
    prompts_.show_message(this, QString::fromLocal8Bit(notice));
  }
}

void MainWindow::KeepRoomForTheFields() {
  // The counties wrap at the window's width and take every line they need;
  // the window grows to hold them, so that no entry field is squeezed.
  const int width = centralWidget()->width();
  labels_.missing_counties->setMinimumHeight(
      labels_.missing_counties->isVisible() && width > 0
          ? labels_.missing_counties->heightForWidth(width)
          : 0);
  // A listener's correspondent field may need more width than designed.
  const QSize needed = placement_.designed.expandedTo(minimumSizeHint());
  if (needed != size()) setFixedSize(needed);
}

}  // namespace tavro
