// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_MAIN_WINDOW_H_
#define TAVRO_UI_MAIN_WINDOW_H_

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lifecycle/main_window_state.h"
#include "logcore/unshown_rows.h"
#include "platform/clock.h"
#include "ui/log_commands_menu.h"
#include "ui/log_pane.h"
#include "ui/operator_prompts.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QStatusBar;

namespace tavro {

class DatePicker;
class FlatButton;
class FlatList;
class FlatField;
class HelpWindow;
class StationDialog;
class InfoWindow;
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
  // The controls.
  LogPane* log_pane_;
  FlatField* call_;
  QLabel* call_caption_;  // "Call:", or a listener's station heard
  // A listener's only: the call of the station the one heard works.
  FlatField* correspondent_;
  QLabel* correspondent_caption_;  // "Corespondent:"
  FlatField* hour_;
  FlatField* minute_;
  FlatField* rst_sent_;
  FlatField* code_sent_;
  FlatField* county_sent_;
  QGroupBox* sent_group_;  // " Transmis: ", or a listener's correspondent's
  FlatField* rst_received_;
  FlatField* code_received_;
  FlatField* county_received_;
  FlatList* frequency_;
  FlatList* control_type_;
  FlatList* mode_;
  QCheckBox* auto_county_;    // "Auto - Jud"
  DatePicker* contest_date_;  // date picker
  FlatButton* log_button_;    // "Logare"
  QLabel* callbook_info_;
  QLabel* previous_contact_;
  // With a contest definition only: the stage's score and the multiplier
  // counties it still needs.
  QLabel* contest_score_;
  QLabel* missing_counties_;
  QStatusBar* status_bar_;
  QLabel* status_text_;    // the status line's first text
  QLabel* message_text_;   // what the last key or command caused, if any
  QLabel* partial_calls_;  // calls holding the typed text, in a part of its own
  QLabel* rate_text_;      // the contact rate, in a part of its own
  QLabel* rig_text_;       // the rig's frequency and mode, or no link

  // Menu "Program", after the log commands, and menu "Help".
  QAction* configure_action_;  // "Configurare"
  QAction* help_action_;       // "Help"
  QAction* info_action_;       // "Info"

  // The dialogs, created by Create().
  StationDialog* station_dialog_ = nullptr;  // station data
  HelpWindow* help_window_ = nullptr;        // Help
  InfoWindow* info_window_ = nullptr;        // Info

  void BuildControls();
  void BuildMenu();
  // The fields of the Transmis group with their captions.
  using CaptionedField = std::pair<QString, FlatField*>;
  std::vector<CaptionedField> SentFields() const;
  // The captions, the screen reader's names and the correspondent's field
  // of a listener or of a transmitting station, as the state says.
  void ShowCaptions();
  void ConnectHandlers();

  // One event: the widgets' texts into the state, the handler, its failure
  // caught, the state shown, then the failure's message box. False when
  // the handler failed.
  bool Run(const std::function<void()>& handler, QWidget* message_parent);
  bool Run(const std::function<void()>& handler) { return Run(handler, this); }
  // A key filter of the state on a typed character; whether it passes.
  bool KeyPress(const std::function<KeyVerdict(char)>& filter, QChar typed);
  // One of the program's own windows, shown modally; the main window is
  // active again once it closes.
  void ShowOwnWindow(const std::function<void()>& show);

  void CopyFieldsToState();
  void ShowState();
  void ShowFields();
  void ShowRows();
  void ShowRate();
  void ShowContest();
  // The QRG and mode lists offer what the contest chosen is worked in.
  void OfferContestLists();
  // The window as tall and as wide as its controls need, and never less
  // than designed.
  void KeepRoomForTheFields();
  void ShowPartialCalls();
  void ShowMessage();
  // A screen reader speaks the changes of the control with the focus, not
  // those of the labels beside it: the Call field's description tells what
  // they show of its call, and the focused control's the message of the
  // last key.
  void ShowDescriptions();
  void ShowContestDate();
  // The cursor at the start of the log pane's last row, to correct it.
  void GoToLastRow();
  void MoveFocus(Focus focus);

  void Activated();
  void LogPaneEdited(std::size_t first, std::size_t count,
                     std::vector<std::string> replacement);
  void Configure();

  // The rows the log pane has yet to show; it outlives the state's log,
  // which tells it of its changes.
  UnshownRows pane_rows_;
  MainWindowState state_;
  OperatorPrompts prompts_;
  // Where the program put the window; a move away from it is the
  // operator's, and kept for the next run.
  std::optional<QPoint> placed_at_;
  int designed_width_ = 0;
  int designed_height_ = 0;
  // The rig daemon, WSJT-X and fldigi, and the keys that key them.
  std::unique_ptr<ProgramConnections> programs_;
  // The "Program" menu's commands on the whole log and their windows.
  std::unique_ptr<LogCommandsMenu> log_commands_;
};

}  // namespace tavro

#endif  // TAVRO_UI_MAIN_WINDOW_H_
