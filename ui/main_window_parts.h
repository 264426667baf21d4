// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_UI_MAIN_WINDOW_PARTS_H_
#define TAVRO_UI_MAIN_WINDOW_PARTS_H_

// The main window's widgets, grouped by what they show, each group with
// what it shows of the state. Every widget has the object name tests and
// screen readers find it by.

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "lifecycle/entry_captions.h"
#include "lifecycle/main_window_state.h"
#include "logcore/unshown_rows.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QStatusBar;
class QWidget;

namespace tavro {

class DatePicker;
class FlatButton;
class FlatField;
class FlatList;
class HelpWindow;
class InfoWindow;
class LogPane;
class StationDialog;

// The fields and lists a contact is typed into, with their captions.
struct EntryControls {
  FlatField* call;
  QLabel* call_caption;  // "Call:", or a listener's station heard
  // A listener's only: the call of the station the one heard works.
  FlatField* correspondent;
  QLabel* correspondent_caption;  // "Corespondent:"
  FlatField* hour;
  FlatField* minute;
  FlatField* rst_sent;
  FlatField* code_sent;
  FlatField* county_sent;
  QGroupBox* sent_group;  // " Transmis: ", or a listener's correspondent's
  FlatField* rst_received;
  FlatField* code_received;
  FlatField* county_received;
  FlatList* frequency;
  FlatList* control_type;
  FlatList* mode;
  QCheckBox* auto_county;    // "Auto - Jud"
  DatePicker* contest_date;  // date picker
  FlatButton* log_button;    // "Logare"

  // The fields of the Transmis group with their captions.
  using CaptionedField = std::pair<QString, FlatField*>;
  std::vector<CaptionedField> SentFields() const;
  void CopyTo(EntryFields& fields) const;
  // The form's texts and contest date, where they changed.
  void Show(const EntryForm& form);
  // The captions and the screen reader's names of a listener or of a
  // transmitting station, and the correspondent's field shown or hidden;
  // whether they changed.
  bool ShowCaptions(const EntryCaptions& captions);
  // The QRG and mode lists offer what the contest chosen is worked in.
  void OfferContestLists(const ContestRules* rules);
  void MoveFocus(Focus focus);
};

// The labels of what the state found: the callbook's line and the previous
// contact; with a contest definition only, the stage's score and the
// multiplier counties it still needs.
struct FoundLabels {
  QLabel* callbook_info;
  QLabel* previous_contact;
  QLabel* contest_score;
  QLabel* missing_counties;

  // Whether the window must make room again: the contest labels came or
  // went, or the counties' text changed.
  bool Show(const EntryForm& form, const ContestChoice& contest,
            const QWidget* window);
};

// The status bar and its parts.
struct StatusBarParts {
  QStatusBar* bar;
  QLabel* status_text;    // the status line's first text
  QLabel* message_text;   // what the last key or command caused, if any
  QLabel* partial_calls;  // calls holding the typed text, in a part of its own
  QLabel* rate_text;      // the contact rate, in a part of its own
  QLabel* rig_text;       // the rig's frequency and mode, or no link

  void ShowMessage(const std::optional<StatusMessage>& message);
  // Whole calls only, as many as the part has room for.
  void ShowPartialCalls(const std::vector<PartialCall>& partial_calls);
};

// The window's own modal windows and the menu items that open them:
// "Configurare" after the log commands in menu "Program", and menu "Help".
struct OwnWindows {
  QAction* configure_action;
  QAction* help_action;
  QAction* info_action;
  // Created by Create().
  StationDialog* station_dialog = nullptr;
  HelpWindow* help_window = nullptr;
  InfoWindow* info_window = nullptr;
};

// The log pane and the rows it has yet to show; the rows outlive the
// state's log, which tells them of its changes.
struct PaneRows {
  LogPane* pane;
  UnshownRows unshown;

  void Show();
};

// A screen reader speaks the changes of the control with the focus, not
// those of the labels beside it: the Call field's description tells what
// they show of its call, and the focused control's the message of the
// last key.
void ShowDescriptions(QWidget& window, EntryForm& form, const QWidget* call);

// Where the program put the window, so that a move away from it is the
// operator's and kept for the next run; and the size it was designed at.
struct WindowPlacement {
  std::optional<QPoint> placed_at;
  QSize designed;
};

}  // namespace tavro

#endif  // TAVRO_UI_MAIN_WINDOW_PARTS_H_
