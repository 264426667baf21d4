// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/log_commands_menu.h"

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

#include "ui/cp1250.h"
#include "ui/log_check_window.h"
#include "ui/log_pane.h"
#include "ui/statistics_window.h"

namespace tavro {

// Puts the commands on the whole log into a menu and keeps two review windows, the log check and
// the statistics, in step with the log. Most commands go through the main window's runner to the
// state's log commands; opening a review window copies the main window's field texts into the
// state first, then fills the window. Each review window has its own record of changed rows,
// registered with the log here and unregistered in the destructor, so the state must outlive this
// object.
LogCommandsMenu::LogCommandsMenu(MainWindowState& state,
                                 const OperatorPrompts& prompts,
                                 MainWindowParts parts, QMenu* program)
    : state_(state), prompts_(prompts), parts_(std::move(parts)) {
  for (UnshownRows* view : {&checked_rows_, &counted_rows_}) {
    state_.book().log().Register(*view);
  }
  QMainWindow* window = parts_.window;
  new_log_warning_ = new NewLogWarning(state_, prompts_, parts_.run, window);
  load_log_warning_ = new LoadLogWarning(state_, prompts_, parts_.run, window);
  auto back_to_call = [this] {
    parts_.window->activateWindow();
    parts_.run(parts_.window, [this] { state_.form().ChoiceConfirmed(); });
  };
  log_check_window_ = new LogCheckWindow(
      window, [this](std::size_t row) { GoToRow(row); }, back_to_call);
  log_check_window_->setObjectName(QStringLiteral("log_check_window"));
  statistics_window_ = new StatisticsWindow(window, back_to_call);
  statistics_window_->setObjectName(QStringLiteral("statistics_window"));
  AddItems(program);
}

LogCommandsMenu::~LogCommandsMenu() {
  for (UnshownRows* view : {&checked_rows_, &counted_rows_}) {
    state_.book().log().Unregister(*view);
  }
}

void LogCommandsMenu::AddItems(QMenu* program) {
  // Returns the action so that a shortcut can be chained onto it; with this object as the
  // connection's context, no handler runs after it is destroyed.
  auto add = [this, program](const char* caption, const char* name,
                             auto handler) {
    QAction* action = program->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  auto run = [this](void (LogCommands::*command)()) {
    // Holds the member pointer by value, since the handler is called long after AddItems has
    // returned.
    return [this, command] {
      parts_.run(parts_.window,
                 [this, command] { (state_.log_commands().*command)(); });
    };
  };
  add("Log Nou", "new_log_action", [this] { StartNewLog(); });
  add("Incarca Log", "load_log_action", [this] { LoadLog(); });
  add("Actualizare Log", "apply_edits_action",
      run(&LogCommands::ApplyHandEdits));
  add("Salvare Cabrillo", "save_cabrillo_action",
      [this] { SaveCheckedCabrillo(); });
  add("Salvare ADIF", "save_adif_action", run(&LogCommands::SaveAdif));
  add("Verificare log", "check_log_action", [this] {
    OpenLogCheck();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
  add("Statistica", "statistics_action", [this] {
    OpenStatistics();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
}

void LogCommandsMenu::StartNewLog() {
  parts_.show_own_window([this] { new_log_warning_->exec(); });
}

void LogCommandsMenu::LoadLog() {
  parts_.show_own_window([this] { load_log_warning_->exec(); });
}

void LogCommandsMenu::SaveCheckedCabrillo() {
  QMainWindow* window = parts_.window;
  // Written inside the nested handlers through a reference and read after them, so both the window
  // call and the runner must finish their work before they return. The list is opened only once
  // the save is over.
  bool open_list = false;
  // The save dialog is a window of its own over the main one.
  parts_.show_own_window([this, window, &open_list] {
    parts_.run(window, [this, window, &open_list] {
      open_list = state_.log_commands().SaveCheckedCabrillo(
          [this, window](const std::string& summary) {
            return prompts_.ask_findings(window, FromCodePage(summary));
          },
          CabrilloSaveQuestion(prompts_, window, state_));
    });
  });
  if (open_list) OpenLogCheck();
}

LogCommandsMenu::ReviewedLog LogCommandsMenu::Reviewed() const {
  return {state_.form().contact().fields.control_type,
          state_.book().contest().file_name(), state_.station().data()};
}

void LogCommandsMenu::OpenLogCheck() {
  parts_.copy_fields();
  // An empty optional differs from every value, so the next ShowReviews makes the list again even
  // if no row or setting has changed.
  checked_.reset();
  ShowReviewWindow(log_check_window_, log_check_window_->list_);
}

void LogCommandsMenu::OpenStatistics() {
  parts_.copy_fields();
  counted_.reset();
  ShowReviewWindow(statistics_window_, statistics_window_->table_);
}

void LogCommandsMenu::ShowReviewWindow(QWidget* window, QWidget* focus) {
  // Must come before ShowReviews, which passes over a window that is not visible.
  window->show();
  ShowReviews();
  window->raise();
  focus->setFocus();
  // A window shown only now is activated once the window system has it.
  QTimer::singleShot(0, window, [window] { window->activateWindow(); });
}

void LogCommandsMenu::ShowReviews() {
  // Visibility is tested first, so a hidden window's changed rows are not taken and wait until it
  // is open. The settings are compared only when no row has changed: with no changed rows and the
  // same control type, contest file name and station data, the findings stay as they are.
  if (log_check_window_->isVisible() &&
      (checked_rows_.Take().any() || checked_ != Reviewed())) {
    checked_ = Reviewed();
    log_check_window_->ShowFindings(state_.log_commands().CheckLog());
  }
  if (statistics_window_->isVisible() &&
      (counted_rows_.Take().any() || counted_ != Reviewed())) {
    counted_ = Reviewed();
    statistics_window_->ShowStatistics(state_.log_commands().Statistics());
  }
}

void LogCommandsMenu::GoToRow(std::size_t row) {
  parts_.window->activateWindow();
  parts_.log_pane->setFocus(Qt::OtherFocusReason);
  // A row past the end of the log is ignored, as when the list names row 50 and only 50 rows, 0 to
  // 49, remain.
  parts_.log_pane->GoToRow(row);
}

}  // namespace tavro
