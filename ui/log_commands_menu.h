// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_UI_LOG_COMMANDS_MENU_H_
#define TAVRO_UI_LOG_COMMANDS_MENU_H_

// The "Program" menu's commands on the log as a whole and the windows they
// open: the new-log and load warnings, the Cabrillo save with the log
// checked first, "Verificare log" and "Statistica", the latter two kept up
// with the log and the settings while they are open.

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "lifecycle/main_window_state.h"
#include "logcore/unshown_rows.h"
#include "ui/operator_prompts.h"
#include "ui/warning_dialogs.h"

class QMainWindow;
class QMenu;

namespace tavro {

class LoadLogWarning;
class LogCheckWindow;
class LogPane;
class NewLogWarning;
class StatisticsWindow;

class LogCommandsMenu : public QObject {
 public:
  // What the main window lends the commands: itself, as the parent of
  // their windows; its log pane, where a finding's row is shown; its way
  // of copying its fields' texts into the state, of running a handler, and
  // of showing one of its own windows modally.
  struct MainWindowParts {
    QMainWindow* window;
    LogPane* log_pane;
    std::function<void()> copy_fields;
    HandlerRunner run;
    std::function<void(const std::function<void()>& show)> show_own_window;
  };
  // The commands' items go into `program`, in the order operators reach
  // them by arrows; the windows are made hidden.
  LogCommandsMenu(MainWindowState& state, const OperatorPrompts& prompts,
                  MainWindowParts parts, QMenu* program);
  ~LogCommandsMenu() override;

  // After each handler: an open review window is made again when what it
  // reads changed, so that a key typed in Call costs a comparison.
  void ShowReviews();

 private:
  void AddItems(QMenu* program);
  void StartNewLog();
  void LoadLog();
  void SaveCheckedCabrillo();
  void OpenLogCheck();
  void OpenStatistics();
  void ShowReviewWindow(QWidget* window, QWidget* focus);
  void GoToRow(std::size_t row);

  // What the review windows were last made from besides the rows.
  struct ReviewedLog {
    int control_type = 0;
    std::string definition;
    StationData station;
    bool operator==(const ReviewedLog& other) const {
      return control_type == other.control_type &&
             definition == other.definition &&
             station.callsign == other.station.callsign &&
             station.name == other.station.name &&
             station.category == other.station.category &&
             station.contest == other.station.contest;
    }
  };
  ReviewedLog Reviewed() const;

  MainWindowState& state_;
  const OperatorPrompts& prompts_;
  MainWindowParts parts_;
  NewLogWarning* new_log_warning_;
  LoadLogWarning* load_log_warning_;
  LogCheckWindow* log_check_window_;
  StatisticsWindow* statistics_window_;
  // The rows each review window has yet to show, and what else it was
  // last made from; nothing until it is opened.
  UnshownRows checked_rows_;
  UnshownRows counted_rows_;
  std::optional<ReviewedLog> checked_;
  std::optional<ReviewedLog> counted_;
};

}  // namespace tavro

#endif  // TAVRO_UI_LOG_COMMANDS_MENU_H_
