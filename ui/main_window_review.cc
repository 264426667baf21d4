// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Verificare log" and "Statistica", and the check before
// a Cabrillo save.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

#include "ui/cp1250.h"
#include "ui/log_check_window.h"
#include "ui/main_window.h"
#include "ui/statistics_window.h"

namespace tavro {

void MainWindow::BuildReviewCommands() {
  auto* program = findChild<QMenu*>(QStringLiteral("program_menu"));
  check_log_action_ = new QAction(QStringLiteral("Verificare log"), this);
  check_log_action_->setObjectName(QStringLiteral("check_log_action"));
  check_log_action_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
  statistics_action_ = new QAction(QStringLiteral("Statistica"), this);
  statistics_action_->setObjectName(QStringLiteral("statistics_action"));
  statistics_action_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  // After the saves and before "Configurare", which stays the last: the
  // commands keep the places operators reach them at by arrows.
  program->insertAction(configure_action_, check_log_action_);
  program->insertAction(configure_action_, statistics_action_);
  connect(check_log_action_, &QAction::triggered, this,
          &MainWindow::OpenLogCheck);
  connect(statistics_action_, &QAction::triggered, this,
          &MainWindow::OpenStatistics);
  connect(save_cabrillo_action_, &QAction::triggered, this,
          &MainWindow::SaveCheckedCabrillo);

  auto back_to_call = [this] {
    activateWindow();
    Run([this] { state_.form().ChoiceConfirmed(); });
  };
  log_check_window_ = new LogCheckWindow(
      this, [this](std::size_t row) { GoToRow(row); }, back_to_call);
  log_check_window_->setObjectName(QStringLiteral("log_check_window"));
  statistics_window_ = new StatisticsWindow(this, back_to_call);
  statistics_window_->setObjectName(QStringLiteral("statistics_window"));
}

MainWindow::ReviewedLog MainWindow::Reviewed() const {
  return {state_.form().contact().fields.control_type,
          state_.contest().file_name(), state_.station().data()};
}

void MainWindow::OpenLogCheck() {
  CopyFieldsToState();
  checked_.reset();
  ShowReviewWindow(log_check_window_, log_check_window_->list_);
}

void MainWindow::OpenStatistics() {
  CopyFieldsToState();
  counted_.reset();
  ShowReviewWindow(statistics_window_, statistics_window_->table_);
}

void MainWindow::ShowReviewWindow(QWidget* window, QWidget* focus) {
  window->show();
  ShowReviews();
  window->raise();
  focus->setFocus();
  // A window shown only now is activated once the window system has it.
  QTimer::singleShot(0, window, [window] { window->activateWindow(); });
}

void MainWindow::ShowReviews() {
  // Each window is made again only when what it reads changed, so a key
  // typed in Call costs a comparison.
  if (log_check_window_ && log_check_window_->isVisible() &&
      (checked_rows_.Take().any() || checked_ != Reviewed())) {
    checked_ = Reviewed();
    log_check_window_->ShowFindings(state_.CheckLog());
  }
  if (statistics_window_ && statistics_window_->isVisible() &&
      (counted_rows_.Take().any() || counted_ != Reviewed())) {
    counted_ = Reviewed();
    statistics_window_->ShowStatistics(state_.Statistics());
  }
}

void MainWindow::SaveCheckedCabrillo() {
  bool open_list = false;
  // The save dialog is a window of its own over the main one.
  ShowOwnWindow([this, &open_list] {
    Run([this, &open_list] {
      open_list = state_.SaveCheckedCabrillo(
          [this](const std::string& summary) {
            return prompts_.ask_findings(this, FromCodePage(summary));
          },
          CabrilloSaveQuestion(prompts_, this, state_));
    });
  });
  if (open_list) OpenLogCheck();
}

void MainWindow::GoToRow(std::size_t row) {
  activateWindow();
  log_pane_->setFocus(Qt::OtherFocusReason);
  log_pane_->GoToRow(row);
}

}  // namespace tavro
