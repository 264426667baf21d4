// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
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

  windows_.station_dialog = new StationDialog(state_, prompts_, this);
  windows_.help_window = new HelpWindow(this);
  windows_.info_window = new InfoWindow(this);
  ConnectHandlers();
  qApp->installEventFilter(this);
  programs_->Open();
  return true;
}

void MainWindow::ConnectHandlers() {
  // A key filter of the state on a typed character; whether it passes.
  auto key_press = [this](const std::function<KeyVerdict(char)>& filter,
                          QChar typed) {
    KeyVerdict verdict = KeyVerdict::kDiscard;
    Run([&] { verdict = filter(ToCodePage(typed)); });
    return verdict == KeyVerdict::kPass;
  };
  // Only the operator's own changes reach the state: textEdited and
  // activated are not emitted when the program sets a value.
  // Each field's keys go through the form's table of field by key; in
  // the fields that end a contact, Enter logs it.
  for (const auto& [field, key_field] :
       {std::pair{entry_.call, EntryField::kCall},
        {entry_.hour, EntryField::kHour},
        {entry_.minute, EntryField::kMinute},
        {entry_.rst_received, EntryField::kRstReceived},
        {entry_.code_received, EntryField::kCodeReceived},
        {entry_.code_sent, EntryField::kCodeSent}}) {
    field->SetKeyPressHandler([this, key_press, key_field](QChar typed) {
      return key_press(
          std::bind_front(&EntryForm::FilterKey, &state_.form(), key_field),
          typed);
    });
  }
  for (const auto& [field, key_field] :
       {std::pair{entry_.county_received, EntryField::kCountyReceived},
        {entry_.correspondent, EntryField::kCorrespondent}}) {
    field->SetKeyPressHandler([this, key_press, key_field](QChar typed) {
      return key_press(
          std::bind_front(&MainWindowState::LoggingKey, &state_, key_field),
          typed);
    });
  }
  entry_.call->SetKeyUpHandler([this] {
    Run([this] { state_.form().call_check().CallKeyReleased(); });
  });
  connect(entry_.call, &QLineEdit::textEdited, this,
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
  connect(entry_.code_sent, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.form().sent().CodeSentEdited(); }); });
  connect(entry_.hour, &QLineEdit::textEdited, this, [this] {
    Run([this] { state_.form().call_check().CheckCallAgain(); });
  });
  for (FlatField* judged :
       {entry_.minute, entry_.county_received, entry_.correspondent}) {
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
  on_list(entry_.frequency, nullptr, &EntryForm::ChoiceConfirmed);
  on_list(entry_.control_type, nullptr, &EntryForm::ControlTypeConfirmed);
  on_list(entry_.mode, &EntryForm::ModeEdited, &EntryForm::ChoiceConfirmed);
  connect(entry_.contest_date, &QDateEdit::dateChanged, this,
          [this](QDate date) {
            Run([&] {
              state_.form().DateChosen(date.year(), date.month(), date.day());
            });
          });
  connect(entry_.contest_date, &DatePicker::Confirmed, this,
          [this] { Run([this] { state_.form().ChoiceConfirmed(); }); });
  connect(entry_.auto_county, &QCheckBox::clicked, this,
          [this] { Run([this] { state_.form().ChoiceConfirmed(); }); });
  auto* last_row = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
  connect(last_row, &QShortcut::activated, this, [this] {
    if (QApplication::activeModalWidget()) return;
    // The cursor at the start of the last row, to correct it.
    LogPane* pane = pane_.pane;
    pane->setFocus(Qt::ShortcutFocusReason);
    pane->moveCursor(QTextCursor::End);
    // A log ending in a line end has an empty last row; the contact is
    // the one above it.
    if (pane->textCursor().block().text().isEmpty()) {
      pane->moveCursor(QTextCursor::PreviousBlock);
    }
    pane->moveCursor(QTextCursor::StartOfBlock);
  });
  connect(entry_.log_button, &QPushButton::clicked, this,
          [this] { Run([this] { state_.LogQso(); }); });
  pane_.pane->SetEditHandler([this](std::size_t first, std::size_t count,
                                    std::vector<std::string> replacement) {
    Run([&] {
      state_.book().log().EditByHand(first, count, std::move(replacement));
      // The pane holds the edit already.
      pane_.unshown.Take();
    });
  });

  connect(windows_.configure_action, &QAction::triggered, this, [this] {
    ShowOwnWindow([this] { windows_.station_dialog->ShowModal(); });
  });
  connect(windows_.help_action, &QAction::triggered, this,
          [this] { ShowOwnWindow([this] { windows_.help_window->exec(); }); });
  connect(windows_.info_action, &QAction::triggered, this,
          [this] { ShowOwnWindow([this] { windows_.info_window->exec(); }); });
}

void MainWindow::ShowAtStartUp() {
  windows_.station_dialog->ShowModal();
  // The place of the last run, while a screen still shows it.
  if (const auto& place = state_.window().position) {
    const QPoint corner(place->x, place->y);
    if (QGuiApplication::screenAt(corner)) move(corner);
  }
  placement_.placed_at = pos();
  show();
  KeepRoomForTheFields();  // now that the lines have their width
  Activated();
}

void MainWindow::Activated() {
  // Not every window system hands the activation back to the main window
  // when a window shown over it closes; the operator's next key must land
  // here all the same.
  activateWindow();
  state_.form().prompt().RequestFocus(Focus::kCall);
  ShowState();
  // The cursor in Call, once more now that the window is active again.
  entry_.call->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ShowOwnWindow(const std::function<void()>& show) {
  entry_.CopyTo(state_.form().contact().fields);
  show();
  Activated();
}

bool MainWindow::Run(const std::function<void()>& handler,
                     QWidget* message_parent) {
  if (!message_parent) message_parent = this;
  entry_.CopyTo(state_.form().contact().fields);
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

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (placement_.placed_at && isVisible() && pos() != *placement_.placed_at) {
    state_.window().position = WindowPosition{pos().x(), pos().y()};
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
    status_.ShowMessage(state_.form().prompt().message());
    ShowDescriptions(*this, state_.form(), entry_.call);
  }
  if (ours && watched == pane_.pane && key->key() == Qt::Key_Escape) {
    entry_.MoveFocus(Focus::kCall);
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
  if (watched == entry_.contest_date &&
      (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    focusNextPrevChild(key->key() == Qt::Key_Tab);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tavro
