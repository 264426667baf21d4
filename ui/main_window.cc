// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "ui/cp1250.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"
#include "ui/help_windows.h"
#include "ui/program_connections.h"
#include "ui/station_dialog.h"

namespace tavro {
namespace {

// Often enough that new callbook lines show within a glance.
constexpr int kWorkerPollMs = 50;

}  // namespace

bool MainWindow::Create() {
  std::vector<std::string> failures;
  try {
    failures = state_.StartUp();
  } catch (const AlreadyRunningError& error) {
    prompts_.show_error(nullptr, QString::fromLocal8Bit(error.what()));
    return false;
  }
  // The start-up values are shown without running any change steps.
  ShowState();
  for (const std::string& failure : failures) {
    prompts_.show_error(nullptr, QString::fromLocal8Bit(failure));
  }

  station_dialog_ = new StationDialog(state_, prompts_, this);
  help_window_ = new HelpWindow(this);
  info_window_ = new InfoWindow(this);
  ConnectHandlers();
  qApp->installEventFilter(this);
  programs_->Open();
  return true;
}

void MainWindow::ConnectHandlers() {
  // Only the operator's own changes reach the state: textEdited and
  // activated are not emitted when the program sets a value.
  // Each field's keys go through the form's table of field by key; in
  // the fields that end a contact, Enter logs it.
  for (const auto& [field, key_field] :
       {std::pair{call_, EntryField::kCall},
        {hour_, EntryField::kHour},
        {minute_, EntryField::kMinute},
        {rst_received_, EntryField::kRstReceived},
        {code_received_, EntryField::kCodeReceived},
        {code_sent_, EntryField::kCodeSent}}) {
    field->SetKeyPressHandler([this, key_field](QChar typed) {
      return KeyPress(
          std::bind_front(&EntryForm::FilterKey, &state_.form(), key_field),
          typed);
    });
  }
  for (const auto& [field, key_field] :
       {std::pair{county_received_, EntryField::kCountyReceived},
        {correspondent_, EntryField::kCorrespondent}}) {
    field->SetKeyPressHandler([this, key_field](QChar typed) {
      return KeyPress(
          std::bind_front(&MainWindowState::LoggingKey, &state_, key_field),
          typed);
    });
  }
  call_->SetKeyUpHandler([this] {
    Run([this] { state_.form().call_check().CallKeyReleased(); });
  });
  connect(call_, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.form().call_check().CallEdited(); }); });
  // A changed callbook is read, and a loaded log's calls indexed, on
  // workers; what they made is taken, and the look-up or the partial-call
  // check run again, once they are done.
  auto* worker_poll = new QTimer(this);
  connect(worker_poll, &QTimer::timeout, this, [this] {
    if (state_.form().call_check().callbook().read_finished()) {
      Run([this] { state_.form().call_check().CallbookReadDone(); });
    }
    if (state_.form().call_check().log_calls().build_finished()) {
      Run([this] { state_.form().call_check().LogCallsIndexDone(); });
    }
  });
  worker_poll->start(kWorkerPollMs);
  connect(code_sent_, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.form().sent().CodeSentEdited(); }); });
  connect(hour_, &QLineEdit::textEdited, this, [this] {
    Run([this] { state_.form().call_check().CheckCallAgain(); });
  });
  for (FlatField* judged : {minute_, county_received_, correspondent_}) {
    connect(judged, &QLineEdit::textEdited, this, [this] {
      Run([this] { state_.form().call_check().JudgedTextEdited(); });
    });
  }

  // Whatever the operator types into a field makes F12 forget the texts it
  // emptied; textEdited is not emitted when the program sets a text.
  for (FlatField* field : findChildren<FlatField*>()) {
    connect(field, &QLineEdit::textEdited, this,
            [this] { state_.form().EntryTyped(); });
  }

  // A list's value changes with each arrow or typed key; only its
  // confirmation moves the focus on.
  auto on_list = [this](FlatList* list, void (EntryForm::*edited)(),
                        void (EntryForm::*confirmed)()) {
    auto run = [this](void (EntryForm::*handler)()) {
      return [this, handler] {
        Run([this, handler] {
          if (handler) (state_.form().*handler)();
        });
      };
    };
    connect(list, &QComboBox::activated, this, run(edited));
    if (list->field()) {
      connect(list->field(), &QLineEdit::textEdited, this, run(edited));
    }
    connect(list, &FlatList::Confirmed, this, run(confirmed));
  };
  on_list(frequency_, nullptr, &EntryForm::ChoiceConfirmed);
  on_list(control_type_, nullptr, &EntryForm::ControlTypeConfirmed);
  on_list(mode_, &EntryForm::ModeEdited, &EntryForm::ChoiceConfirmed);
  connect(contest_date_, &QDateEdit::dateChanged, this, [this](QDate date) {
    Run([&] {
      state_.form().DateChosen(date.year(), date.month(), date.day());
    });
  });
  connect(contest_date_, &DatePicker::Confirmed, this,
          [this] { Run([this] { state_.form().ChoiceConfirmed(); }); });
  connect(auto_county_, &QCheckBox::clicked, this,
          [this] { Run([this] { state_.form().ChoiceConfirmed(); }); });
  auto* last_row = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
  connect(last_row, &QShortcut::activated, this, &MainWindow::GoToLastRow);
  connect(log_button_, &QPushButton::clicked, this,
          [this] { Run([this] { state_.LogQso(); }); });
  log_pane_->SetEditHandler([this](std::size_t first, std::size_t count,
                                   std::vector<std::string> replacement) {
    LogPaneEdited(first, count, std::move(replacement));
  });

  connect(configure_action_, &QAction::triggered, this, &MainWindow::Configure);
  connect(help_action_, &QAction::triggered, this,
          [this] { ShowOwnWindow([this] { help_window_->exec(); }); });
  connect(info_action_, &QAction::triggered, this,
          [this] { ShowOwnWindow([this] { info_window_->exec(); }); });
}

void MainWindow::ShowAtStartUp() {
  station_dialog_->ShowModal();
  // The place of the last run, while a screen still shows it.
  if (const auto& place = state_.window_position()) {
    const QPoint corner(place->x, place->y);
    if (QGuiApplication::screenAt(corner)) move(corner);
  }
  placed_at_ = pos();
  show();
  KeepRoomForTheFields();  // now that the lines have their width
  Activated();
}

void MainWindow::Activated() {
  // Not every window system hands the activation back to the main window
  // when a window shown over it closes; the operator's next key must land
  // here all the same.
  activateWindow();
  state_.Activated();
  ShowState();
  // The cursor in Call, once more now that the window is active again.
  call_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ShowOwnWindow(const std::function<void()>& show) {
  CopyFieldsToState();
  show();
  Activated();
}

bool MainWindow::Run(const std::function<void()>& handler,
                     QWidget* message_parent) {
  CopyFieldsToState();
  const std::optional<QString> failure = CatchFailure(handler);
  // What was done before a failure stays done, and shows.
  ShowState();
  if (failure) {
    prompts_.show_error(message_parent, *failure);
    // The next key goes to the window again, where the handler left the
    // cursor, not nowhere.
    if (message_parent == this) activateWindow();
  }
  return !failure;
}

bool MainWindow::KeyPress(const std::function<KeyVerdict(char)>& filter,
                          QChar typed) {
  KeyVerdict verdict = KeyVerdict::kDiscard;
  Run([&] { verdict = filter(ToCodePage(typed)); });
  return verdict == KeyVerdict::kPass;
}

void MainWindow::Configure() {
  ShowOwnWindow([this] { station_dialog_->ShowModal(); });
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (placed_at_ && isVisible() && pos() != *placed_at_) {
    state_.WindowMoved(pos().x(), pos().y());
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (Run([this] { state_.ShutDown(); })) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return QMainWindow::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  auto* target = qobject_cast<QWidget*>(watched);
  const bool ours =
      target && target->window() == this && !QApplication::activeModalWidget();
  // A message lasts until the next key; the key may bring one of its own.
  if (ours && state_.form().prompt().message()) {
    state_.form().prompt().KeyTyped();
    ShowMessage();
    ShowDescriptions();
  }
  if (ours && watched == log_pane_ && key->key() == Qt::Key_Escape) {
    MoveFocus(Focus::kCall);
    return true;
  }
  if (ours && key->key() == Qt::Key_F12) {
    Run([this] { state_.form().AbandonContact(); });
    return true;
  }
  if (ours && programs_->CwKey(target, *key)) return true;
  // The date picker would take Tab to step through its day, month and year;
  // Tab leaves it as it leaves every other control, and the arrows move
  // between its parts.
  if (watched == contest_date_ &&
      (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    focusNextPrevChild(key->key() == Qt::Key_Tab);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tavro
