// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of the state: the fields, labels, colours and
// lists, the log pane and the focus; and the fields copied back before a
// handler runs.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "logcore/band_table.h"
#include "ui/cp1250.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/program_connections.h"

namespace tavro {
namespace {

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

void MainWindow::CopyFieldsToState() {
  EntryFields& fields = state_.form().contact().fields;
  fields.call = ToCodePage(call_->text());
  fields.correspondent = ToCodePage(correspondent_->text());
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
  const EntryFields& fields = state_.form().contact().fields;
  SetTextIfChanged(call_, fields.call);
  SetTextIfChanged(correspondent_, fields.correspondent);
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
  ShowCaptions();
  ShowFields();
  callbook_info_->setText(
      FromCodePage(state_.form().call_check().callbook().information()));
  previous_contact_->setText(
      FromCodePage(state_.form().call_check().previous_contact()));
  const QColor call_colour =
      state_.form().call_check().call_colour() == CallColour::kRed ? Qt::red
      : state_.form().call_check().call_colour() == CallColour::kNewMultiplier
          ? Qt::darkGreen
          : Qt::black;
  if (call_->TextColour() != call_colour) {
    call_->SetTextColour(call_colour);
    if (call_colour == Qt::red && state_.duplicate_beep()) QApplication::beep();
  }
  status_text_->setText(FromCodePage(state_.log_status().total_line()));
  ShowMessage();
  ShowContestDate();
  ShowRate();
  ShowContest();
  rig_text_->setText(FromCodePage(state_.rig().line()));
  ShowPartialCalls();
  const ContestRules* rules = state_.contest().rules();
  setWindowTitle(
      FromCodePage(rules ? state_.station().title() + " - " + rules->name
                         : state_.station().title()));
  ShowRows();
  log_commands_->ShowReviews();
  programs_->HandRequests();
  if (const auto focus = state_.form().prompt().TakeFocusRequest())
    MoveFocus(*focus);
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
    state_.log().EditByHand(first, count, std::move(replacement));
    // The pane holds the edit already.
    pane_rows_.Take();
  });
}

void MainWindow::ShowPartialCalls() {
  // Whole calls only, as many as the part has room for.
  const QFontMetrics metrics = partial_calls_->fontMetrics();
  const int room = partial_calls_->contentsRect().width();
  QString text;
  for (const PartialCall& partial :
       state_.form().call_check().partial_calls()) {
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
  const std::optional<StatusMessage>& message =
      state_.form().prompt().message();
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
  if (state_.form().call_check().call_colour() == CallColour::kRed) {
    call_text =
        QStringLiteral("Dublura: ") +
        FromCodePage(state_.form().call_check().previous_contact()).trimmed();
  } else {
    QStringList found;
    const QString county =
        FromCodePage(state_.form().contact().fields.county_received);
    if (!county.trimmed().isEmpty()) {
      found << QStringLiteral("Jud ") + county.trimmed();
    }
    const QString information =
        FromCodePage(state_.form().call_check().callbook().information());
    if (!information.trimmed().isEmpty()) found << information.trimmed();
    call_text = found.join(QStringLiteral(", "));
  }
  const std::optional<StatusMessage>& message =
      state_.form().prompt().message();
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
  const ContestDate& date = state_.form().contact().date;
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
  rate_text_->setText(FromCodePage(state_.log_status().rate_line()));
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
  // A listener's correspondent field may need more width than designed.
  const QSize needed =
      QSize(designed_width_, designed_height_).expandedTo(minimumSizeHint());
  if (needed != size()) setFixedSize(needed);
}

void MainWindow::MoveFocus(Focus focus) {
  FlatField* target = nullptr;
  switch (focus) {
    case Focus::kCall:
      target = call_;
      break;
    case Focus::kCorrespondent:
      target = correspondent_;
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

}  // namespace tavro
