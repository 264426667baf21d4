// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "logcore/band_table.h"
#include "ui/cp1250.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"
#include "ui/help_windows.h"
#include "ui/look.h"
#include "ui/station_dialog.h"
#include "ui/warning_dialogs.h"

namespace tavro {
namespace {

// Often enough that new callbook lines show within a glance.
constexpr int kWorkerPollMs = 50;

void SetTextIfChanged(QLineEdit* edit, const std::string& bytes) {
  const QString text = FromCodePage(bytes);
  if (edit->text() != text) edit->setText(text);
}

// An editable list's text; a text that is one of the items also selects
// it, so the arrow keys move on from there.
void SetListTextIfChanged(QComboBox* list, const std::string& bytes) {
  const QString text = FromCodePage(bytes);
  if (list->currentText() == text) return;
  const int item =
      list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item >= 0) {
    list->setCurrentIndex(item);
  } else {
    list->setEditText(text);
  }
}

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
  const HandlerRunner run = [this](QWidget* parent,
                                   const std::function<void()>& handler) {
    return Run(handler, parent);
  };
  new_log_warning_ = new NewLogWarning(state_, prompts_, run, this);
  load_log_warning_ = new LoadLogWarning(state_, prompts_, run, this);
  help_window_ = new HelpWindow(this);
  info_window_ = new InfoWindow(this);
  ConnectHandlers();
  qApp->installEventFilter(this);
  if (!state_.rig_address().empty()) StartFollowingRig();
  if (state_.wsjtx_port() != 0) ListenToWsjtx();
  if (!state_.fldigi_address().empty()) StartTalkingToFldigi();
  return true;
}

void MainWindow::ConnectHandlers() {
  // Only the operator's own changes reach the state: textEdited and
  // activated are not emitted when the program sets a value.
  call_->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(std::bind_front(&EntryForm::FilterCallKey, &state_.form()),
                    typed);
  });
  call_->SetKeyUpHandler(
      [this] { Run([this] { state_.form().CallKeyReleased(); }); });
  connect(call_, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.form().CallEdited(); }); });
  // A changed callbook is read, and a loaded log's calls indexed, on
  // workers; what they made is taken, and the look-up or the partial-call
  // check run again, once they are done.
  auto* worker_poll = new QTimer(this);
  connect(worker_poll, &QTimer::timeout, this, [this] {
    if (state_.form().CallbookReadFinished()) {
      Run([this] { state_.form().CallbookReadDone(); });
    }
    if (state_.form().LogCallsIndexFinished()) {
      Run([this] { state_.form().LogCallsIndexDone(); });
    }
  });
  worker_poll->start(kWorkerPollMs);
  hour_->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(std::bind_front(&EntryForm::FilterHourKey, &state_.form()),
                    typed);
  });
  minute_->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(
        std::bind_front(&EntryForm::FilterMinuteKey, &state_.form()), typed);
  });
  rst_received_->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(
        std::bind_front(&EntryForm::FilterRstReceivedKey, &state_.form()),
        typed);
  });
  code_received_->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(
        std::bind_front(&EntryForm::FilterCodeReceivedKey, &state_.form()),
        typed);
  });
  county_received_->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(
        std::bind_front(&MainWindowState::CountyReceivedKey, &state_), typed);
  });
  code_sent_->SetKeyPressHandler([this](QChar typed) {
    return KeyPress(
        std::bind_front(&EntryForm::FilterCodeSentKey, &state_.form()), typed);
  });
  connect(code_sent_, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.form().CodeSentEdited(); }); });
  connect(hour_, &QLineEdit::textEdited, this,
          [this] { Run([this] { state_.form().HourEdited(); }); });
  for (FlatField* judged : {minute_, county_received_}) {
    connect(judged, &QLineEdit::textEdited, this,
            [this] { Run([this] { state_.form().JudgedTextEdited(); }); });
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
          [this] { Run([this] { state_.form().AutoCountyChosen(); }); });
  auto* last_row = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
  connect(last_row, &QShortcut::activated, this, &MainWindow::GoToLastRow);
  connect(log_button_, &QPushButton::clicked, this,
          [this] { Run([this] { state_.LogQso(); }); });
  log_pane_->SetEditHandler([this](std::size_t first, std::size_t count,
                                   std::vector<std::string> replacement) {
    LogPaneEdited(first, count, std::move(replacement));
  });

  connect(new_log_action_, &QAction::triggered, this, &MainWindow::StartNewLog);
  connect(load_log_action_, &QAction::triggered, this, &MainWindow::LoadLog);
  connect(apply_edits_action_, &QAction::triggered, this,
          [this] { Run([this] { state_.ApplyHandEdits(); }); });
  BuildReviewCommands();
  connect(save_adif_action_, &QAction::triggered, this,
          [this] { Run([this] { state_.SaveAdif(); }); });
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

void MainWindow::CopyFieldsToState() {
  EntryFields& fields = state_.form().fields();
  fields.call = ToCodePage(call_->text());
  fields.hour = ToCodePage(hour_->text());
  fields.minute = ToCodePage(minute_->text());
  fields.rst_sent = ToCodePage(rst_sent_->text());
  fields.code_sent = ToCodePage(code_sent_->text());
  fields.county_sent = ToCodePage(county_sent_->text());
  fields.rst_received = ToCodePage(rst_received_->text());
  fields.code_received = ToCodePage(code_received_->text());
  fields.county_received = ToCodePage(county_received_->text());
  fields.frequency = ToCodePage(frequency_->currentText());
  fields.control_type = control_type_->currentIndex();
  fields.mode = ToCodePage(mode_->currentText());
  fields.auto_county = auto_county_->isChecked();
}

void MainWindow::ShowFields() {
  const EntryFields& fields = state_.form().fields();
  SetTextIfChanged(call_, fields.call);
  SetTextIfChanged(hour_, fields.hour);
  SetTextIfChanged(minute_, fields.minute);
  SetTextIfChanged(rst_sent_, fields.rst_sent);
  SetTextIfChanged(code_sent_, fields.code_sent);
  SetTextIfChanged(county_sent_, fields.county_sent);
  SetTextIfChanged(rst_received_, fields.rst_received);
  SetTextIfChanged(code_received_, fields.code_received);
  SetTextIfChanged(county_received_, fields.county_received);
  SetListTextIfChanged(frequency_, fields.frequency);
  const bool listed =
      fields.control_type >= 0 && fields.control_type < control_type_->count();
  control_type_->setCurrentIndex(listed ? fields.control_type : -1);
  SetListTextIfChanged(mode_, fields.mode);
  auto_county_->setChecked(fields.auto_county);
}

void MainWindow::ShowState() {
  ShowFields();
  callbook_info_->setText(FromCodePage(state_.form().callbook_information()));
  previous_contact_->setText(FromCodePage(state_.form().previous_contact()));
  const QColor call_colour =
      state_.form().call_colour() == CallColour::kRed ? Qt::red
      : state_.form().call_colour() == CallColour::kNewMultiplier
          ? Qt::darkGreen
          : Qt::black;
  if (call_->TextColour() != call_colour) {
    call_->SetTextColour(call_colour);
    if (call_colour == Qt::red && state_.duplicate_beep()) QApplication::beep();
  }
  status_text_->setText(FromCodePage(state_.status_line()));
  ShowMessage();
  ShowContestDate();
  ShowRate();
  ShowContest();
  rig_text_->setText(FromCodePage(state_.rig_line()));
  ShowPartialCalls();
  const ContestRules* rules = state_.contest().rules();
  setWindowTitle(
      FromCodePage(rules ? state_.station().title() + " - " + rules->name
                         : state_.station().title()));
  ShowRows();
  ShowReviews();
  // Keyer commands go to the rig poller's thread; none waits for the rig.
  for (std::string& command : state_.TakeKeyerCommands()) {
    if (rig_poller_) rig_poller_->Key(std::move(command));
  }
  // Nor does anything wait for fldigi.
  if (auto fldigi = state_.TakeFldigiRequests(); fldigi_) {
    if (fldigi.log_fields) fldigi_->AskLogFields();
    for (std::string& text : fldigi.texts) fldigi_->Send(std::move(text));
  }
  if (const auto focus = state_.form().TakeFocusRequest()) MoveFocus(*focus);
  ShowDescriptions();
  for (const std::string& notice : state_.TakeNotices()) {
    prompts_.show_message(this, QString::fromLocal8Bit(notice));
  }
}

void MainWindow::ShowRows() {
  const UnshownRows::Unshown unshown = pane_rows_.Take();
  if (!unshown.any()) return;
  if (unshown.all) {
    log_pane_->ShowAll();
  } else {
    // Logged contacts: rows more at the end, however long the log.
    log_pane_->ShowAppended(*unshown.appended_from);
  }
  // The newest contacts are the ones the operator looks for.
  log_pane_->moveCursor(QTextCursor::End);
}

void MainWindow::LogPaneEdited(std::size_t first, std::size_t count,
                               std::vector<std::string> replacement) {
  Run([&] {
    state_.ReplaceRowRange(first, count, std::move(replacement));
    // The pane holds the edit already.
    pane_rows_.Take();
  });
}

void MainWindow::ShowPartialCalls() {
  // Whole calls only, as many as the part has room for.
  const QFontMetrics metrics = partial_calls_->fontMetrics();
  const int room = partial_calls_->contentsRect().width();
  QString text;
  for (const PartialCall& partial : state_.form().partial_calls()) {
    QString next = text;
    if (!next.isEmpty()) next += u' ';
    next += FromCodePage(partial.call);
    if (partial.worked) next += u'*';
    if (metrics.horizontalAdvance(next) > room) break;
    text = next;
  }
  if (partial_calls_->text() != text) partial_calls_->setText(text);
}

void MainWindow::ShowMessage() {
  const std::optional<StatusMessage>& message = state_.form().message();
  if (!message) {
    message_text_->hide();
    partial_calls_->show();
    return;
  }
  message_text_->setText(FromCodePage(message->text));
  // The whole text of a message cut at the bar's end.
  message_text_->setToolTip(message_text_->text());
  SetColour(
      message_text_, QPalette::WindowText,
      message->kind == StatusMessage::Kind::kRefusal ? Qt::red : Qt::black);
  partial_calls_->hide();
  message_text_->show();
}

void MainWindow::ShowDescriptions() {
  // The Call field's: its duplicate, or what the look-up found.
  QString call_text;
  if (state_.form().call_colour() == CallColour::kRed) {
    call_text = QStringLiteral("Dublura: ") +
                FromCodePage(state_.form().previous_contact()).trimmed();
  } else {
    QStringList found;
    const QString county = FromCodePage(state_.form().fields().county_received);
    if (!county.trimmed().isEmpty()) {
      found << QStringLiteral("Jud ") + county.trimmed();
    }
    const QString information =
        FromCodePage(state_.form().callbook_information());
    if (!information.trimmed().isEmpty()) found << information.trimmed();
    call_text = found.join(QStringLiteral(", "));
  }
  const std::optional<StatusMessage>& message = state_.form().message();
  QWidget* const focused = focusWidget();
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->window() != this) continue;
    QString text = control == call_ ? call_text : QString();
    if (message && control == focused) text = FromCodePage(message->text);
    // Every change is an event a screen reader may speak.
    if (control->accessibleDescription() != text) {
      control->setAccessibleDescription(text);
    }
  }
}

void MainWindow::ShowContestDate() {
  const ContestDate& date = state_.form().contest_date();
  const QDate shown(date.year, date.month, date.day);
  if (!shown.isValid() || contest_date_->date() == shown) return;
  // The program's own setting, not the operator's choice.
  const QSignalBlocker quiet(contest_date_);
  contest_date_->setDate(shown);
}

void MainWindow::GoToLastRow() {
  if (QApplication::activeModalWidget()) return;
  log_pane_->setFocus(Qt::ShortcutFocusReason);
  log_pane_->moveCursor(QTextCursor::End);
  // A log ending in a line end has an empty last row; the contact is
  // the one above it.
  if (log_pane_->textCursor().block().text().isEmpty()) {
    log_pane_->moveCursor(QTextCursor::PreviousBlock);
  }
  log_pane_->moveCursor(QTextCursor::StartOfBlock);
}

void MainWindow::ShowRate() {
  rate_text_->setText(FromCodePage(state_.rate_line()));
}

void MainWindow::ShowContest() {
  const bool chosen = !state_.contest().file_name().empty();
  if (contest_score_->isVisibleTo(this) != chosen) {
    contest_score_->setVisible(chosen);
    missing_counties_->setVisible(chosen);
    if (!chosen) KeepRoomForTheFields();
  }
  OfferContestLists();
  if (!chosen) return;
  const std::string score_line = state_.score_line();
  contest_score_->setText(FromCodePage(score_line));
  const ContestRules* rules = state_.contest().rules();
  std::string missing;
  if (score_line.starts_with("In afara etapelor")) {
    missing = "In afara etapelor";
  } else if (rules && !rules->multiplier_counties.empty()) {
    missing = "Judete lipsa:";
    const std::vector<std::string> counties = state_.missing_counties();
    for (const std::string& county : counties) missing += " " + county;
    if (counties.empty()) missing += " niciunul";
  }
  const QString text = FromCodePage(missing);
  if (missing_counties_->text() == text) return;
  missing_counties_->setText(text);
  KeepRoomForTheFields();
}

void MainWindow::OfferContestLists() {
  const ContestRules* rules = state_.contest().rules();
  auto offer = [](FlatList* list, const auto& items) {
    QStringList wanted;
    for (const auto& item : items) {
      wanted << QString::fromLatin1(item.data(), qsizetype(item.size()));
    }
    QStringList offered;
    for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
    if (offered == wanted) return;
    // The value in force stays in the field; the next refresh shows it.
    const QString current = list->currentText();
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(wanted);
    const int at = list->findText(current);
    if (at >= 0) {
      list->setCurrentIndex(at);
    } else {
      list->setEditText(current);
    }
  };
  if (rules) {
    offer(frequency_, rules->bands);
    offer(mode_, rules->modes);
  } else {
    offer(frequency_, kDefaultBands);
    offer(mode_, kDefaultModes);
  }
}

void MainWindow::KeepRoomForTheFields() {
  // The counties wrap at the window's width and take every line they need;
  // the window grows to hold them, so that no entry field is squeezed.
  const int width = centralWidget()->width();
  missing_counties_->setMinimumHeight(
      missing_counties_->isVisible() && width > 0
          ? missing_counties_->heightForWidth(width)
          : 0);
  const int needed = std::max(designed_height_, minimumSizeHint().height());
  if (needed != height()) setFixedHeight(needed);
}

void MainWindow::MoveFocus(Focus focus) {
  FlatField* target = nullptr;
  switch (focus) {
    case Focus::kCall:
      target = call_;
      break;
    case Focus::kHour:
      target = hour_;
      break;
    case Focus::kMinute:
      target = minute_;
      break;
    case Focus::kCodeSent:
      target = code_sent_;
      break;
    case Focus::kCodeReceived:
      target = code_received_;
      break;
    case Focus::kCountyReceived:
      target = county_received_;
      break;
    case Focus::kFrequency:
    case Focus::kMode: {
      FlatList* list = focus == Focus::kFrequency ? frequency_ : mode_;
      list->setFocus(Qt::OtherFocusReason);
      list->lineEdit()->selectAll();
      return;
    }
  }
  if (focus == Focus::kCodeSent) {
    // Selected, the code sent would be replaced by the next call typed.
    target->setFocus(Qt::OtherFocusReason);
    target->deselect();
    target->end(false);
    return;
  }
  target->FocusAndSelect();
}

void MainWindow::StartNewLog() {
  ShowOwnWindow([this] {
    new_log_warning_->exec();
    state_.NewLogWarningClosed();
  });
}

void MainWindow::LoadLog() {
  ShowOwnWindow([this] { load_log_warning_->exec(); });
}

void MainWindow::Configure() {
  ShowOwnWindow([this] { station_dialog_->ShowModal(); });
}

void MainWindow::StartFollowingRig() {
  rig_poller_ = std::make_unique<RigPoller>(state_.rig_address());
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
    Run([&] { state_.KeyerAnswered(report.keyer_answer); });
  }
  if (report.revision == followed_rig_revision_) return;
  followed_rig_revision_ = report.revision;
  Run([&] { state_.RigPolled(report.reading); });
}

void MainWindow::ListenToWsjtx() {
  wsjtx_listener_ =
      std::make_unique<DatagramListener>(std::uint16_t(state_.wsjtx_port()));
  if (!wsjtx_listener_->listening()) {
    wsjtx_listener_.reset();
    prompts_.show_error(
        nullptr, QStringLiteral("Portul %1 din sectiunea [WSJTX] a setarilor "
                                "este ocupat de alt program: contactele din "
                                "WSJT-X nu se primesc.")
                     .arg(state_.wsjtx_port()));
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
    Run([&] { state_.WsjtxDatagramsReceived(received); });
  });
  timer->start(200);
}

void MainWindow::StartTalkingToFldigi() {
  fldigi_ = std::make_unique<FldigiClient>(state_.fldigi_address(),
                                           state_.follows_fldigi());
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
    Run([&] { state_.FldigiLogFieldsAnswered(report.log_fields); });
  }
  if (report.send_revision != taken.send_revision) {
    Run([&] { state_.FldigiSent(report.sent); });
  }
  if (report.revision != taken.revision) {
    Run([&] { state_.FldigiPolled(report.reading); });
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
    Run([&] { state_.CwMessageKey(function); });
    return true;
  }
  if (key.key() == Qt::Key_F9) {
    Run([&] { state_.FldigiLogFieldsKey(); });
    return true;
  }
  if (key.key() == Qt::Key_Escape && target != log_pane_) {
    bool stopped = false;
    Run([&] { stopped = state_.CwStopKey(); });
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
  Run([&] { state_.CwSpeedKey(steps); });
  return true;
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
  if (ours && state_.form().message()) {
    state_.form().KeyTyped();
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
  if (ours && CwKey(target, *key)) return true;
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
