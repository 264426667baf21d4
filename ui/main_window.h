// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_MAIN_WINDOW_H_
#define TAVRO_UI_MAIN_WINDOW_H_

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "platform/clock.h"
#include "ui/log_commands_menu.h"
#include "ui/log_pane.h"
#include "ui/main_window_parts.h"
#include "ui/operator_prompts.h"

namespace tavro {

class ProgramConnections;

// MainWindow, the main window. It owns the state of the running program and
// the dialogs, and stays thin: each event copies the widgets' texts into
// the state, runs the state's handler of the same name, catches its
// failure, and shows what the state then holds.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(std::string executable_path, Clock clock, OperatorPrompts prompts);
  ~MainWindow() override;

  // The start-up sequence, each of its failures shown in a message box;
  // then the dialogs are created, hidden, in their order. False, having
  // written nothing, when another copy runs from the same folder: the
  // program must then end.
  bool Create();
  // The first showing: the station data dialog modally, then this window.
  void ShowAtStartUp();

  MainWindowState& state() { return state_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // F12 from whatever control has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectHandlers();

  // One event: the widgets' texts into the state, the handler, its failure
  // caught, the state shown, then the failure's message box over
  // `message_parent` (this window when none). False when the handler
  // failed.
  bool Run(const std::function<void()>& handler,
           QWidget* message_parent = nullptr);
  // One of the program's own windows, shown modally; the main window is
  // active again once it closes.
  void ShowOwnWindow(const std::function<void()>& show);
  void ShowState();
  // The window as tall and as wide as its controls need, and never less
  // than designed.
  void KeepRoomForTheFields();
  void Activated();

  // The log pane's rows outlive the state's log, which tells them of its
  // changes.
  PaneRows pane_;
  EntryControls entry_;
  FoundLabels labels_;
  StatusBarParts status_;
  OwnWindows windows_;
  MainWindowState state_;
  OperatorPrompts prompts_;
  WindowPlacement placement_;
  // The rig daemon, WSJT-X and fldigi, and the keys that key them.
  std::unique_ptr<ProgramConnections> programs_;
  // The "Program" menu's commands on the whole log and their windows.
  std::unique_ptr<LogCommandsMenu> log_commands_;
};

}  // namespace tavro

#endif  // TAVRO_UI_MAIN_WINDOW_H_
