// SPDX-License-Identifier: GPL-3.0-or-later
// What each group of the main window's widgets shows of the state, and the
// entry fields' texts copied back before a handler runs.

#include "ui/main_window_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextCursor>

#include "lifecycle/typed_score.h"
#include "logcore/band_table.h"
#include "ui/cp1250.h"
#include "ui/date_picker.h"
#include "ui/flat_controls.h"
#include "ui/log_pane.h"
#include "ui/look.h"

namespace tavro {
namespace {

// Carries data between the window's widgets and the program's state, turning code-page bytes into
// QString and back on the way. CopyTo reads the entry widgets into the fields, and the Show
// methods write the state out again. Most setters compare first and write only a difference:
// setting a line edit's text, even to the same text, drops its selection and puts the cursor at
// the end, which would disturb typing on every refresh. ShowCaptions and FoundLabels::Show return
// a bool by which the window decides whether to resize. ShowDescriptions reads the focus, so it
// belongs after MoveFocus.
void SetTextIfChanged(QLineEdit* edit, const std::string& bytes) {
  const QString text = FromCodePage(bytes);
  if (edit->text() != text) edit->setText(text);
}

// An editable list's text; a text that is one of the items also selects
// it, so the arrow keys move on from there.
void SetListTextIfChanged(QComboBox* list, const std::string& bytes) {
  const QString text = FromCodePage(bytes);
  if (list->currentText() == text) return;
  // A text that differs from an item only in case is not found, and goes in below as free text.
  const int item =
      list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item >= 0) {
    list->setCurrentIndex(item);
  } else {
    list->setEditText(text);
  }
}

}  // namespace

// ShowCaptions joins each short caption to the side's name, giving the accessible name of the
// field.
std::vector<EntryControls::CaptionedField> EntryControls::SentFields() const {
  return {{QStringLiteral("RST"), rst_sent},
          {QStringLiteral("Cod"), code_sent},
          {QStringLiteral("Jud"), county_sent}};
}

// Only reads the widgets: texts are taken as typed, with no trimming or checking here. The contest
// date is not among the values copied.
void EntryControls::CopyTo(EntryFields& fields) const {
  fields.call = ToCodePage(call->text());
  fields.correspondent = ToCodePage(correspondent->text());
  fields.hour = ToCodePage(hour->text());
  fields.minute = ToCodePage(minute->text());
  fields.rst_sent = ToCodePage(rst_sent->text());
  fields.code_sent = ToCodePage(code_sent->text());
  fields.county_sent = ToCodePage(county_sent->text());
  fields.rst_received = ToCodePage(rst_received->text());
  fields.code_received = ToCodePage(code_received->text());
  fields.county_received = ToCodePage(county_received->text());
  // Frequency and mode are read by text, since their lists accept values outside their items; the
  // control type is read by its index, which is -1 with nothing selected.
  fields.frequency = ToCodePage(frequency->currentText());
  fields.control_type = control_type->currentIndex();
  fields.mode = ToCodePage(mode->currentText());
  fields.auto_county = auto_county->isChecked();
}

// The reverse of CopyTo, with the contest date added. Run after CopyTo with the state unchanged,
// it leaves cursors and selections alone, as long as the texts survive the trip through the code
// page.
void EntryControls::Show(const EntryForm& form) {
  const EntryFields& fields = form.contact().fields;
  SetTextIfChanged(call, fields.call);
  SetTextIfChanged(correspondent, fields.correspondent);
  SetTextIfChanged(hour, fields.hour);
  SetTextIfChanged(minute, fields.minute);
  SetTextIfChanged(rst_sent, fields.rst_sent);
  SetTextIfChanged(code_sent, fields.code_sent);
  SetTextIfChanged(county_sent, fields.county_sent);
  SetTextIfChanged(rst_received, fields.rst_received);
  SetTextIfChanged(code_received, fields.code_received);
  SetTextIfChanged(county_received, fields.county_received);
  SetListTextIfChanged(frequency, fields.frequency);
  // An index outside the list shows as no selection: with 3 items, 0 to 2 are kept, while 3 or -1
  // gives -1.
  const bool listed =
      fields.control_type >= 0 && fields.control_type < control_type->count();
  control_type->setCurrentIndex(listed ? fields.control_type : -1);
  SetListTextIfChanged(mode, fields.mode);
  auto_county->setChecked(fields.auto_county);
  const ContestDate& date = form.contact().date;
  const QDate shown(date.year, date.month, date.day);
  // A date that does not exist, such as one with month 0, leaves the picker as it is.
  if (!shown.isValid() || contest_date->date() == shown) return;
  // The program's own setting, not the operator's choice.
  const QSignalBlocker quiet(contest_date);
  contest_date->setDate(shown);
}

// The call caption stands for the whole set: when it is unchanged nothing else is compared, so two
// sets of captions must differ in it to be told apart.
bool EntryControls::ShowCaptions(const EntryCaptions& captions) {
  const QString call_text = FromCodePage(captions.call);
  if (call_caption->text() == call_text) return false;
  call_caption->setText(call_text);
  sent_group->setTitle(FromCodePage(captions.sent_group));
  const QString side = FromCodePage(captions.sent_side);
  for (const auto& [caption, field] : SentFields()) {
    field->setAccessibleName(caption + u' ' + side);
  }
  correspondent->setVisible(captions.correspondent);
  correspondent_caption->setVisible(captions.correspondent);
  return true;
}

void EntryControls::OfferContestLists(const ContestRules* rules) {
  // Generic, so that the contest's lists and the default tables pass through the same code. The
  // explicit length spares the items a terminating zero.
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
    // Clearing and refilling would otherwise signal changes of selection that the operator did not
    // make.
    const QSignalBlocker quiet(list);
    // This empties the edit field too, which is why its text was taken beforehand.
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
    offer(frequency, rules->bands);
    offer(mode, rules->modes);
  } else {
    offer(frequency, kDefaultBands);
    offer(mode, kDefaultModes);
  }
}

// A new Focus value needs a case here: target starts as null and is used after the switch. The two
// lists return from inside it, being of another type than the fields.
void EntryControls::MoveFocus(Focus focus) {
  FlatField* target = nullptr;
  switch (focus) {
    case Focus::kCall:
      target = call;
      break;
    case Focus::kCorrespondent:
      target = correspondent;
      break;
    case Focus::kHour:
      target = hour;
      break;
    case Focus::kMinute:
      target = minute;
      break;
    case Focus::kCodeSent:
      target = code_sent;
      break;
    case Focus::kCodeReceived:
      target = code_received;
      break;
    case Focus::kCountyReceived:
      target = county_received;
      break;
    case Focus::kFrequency:
    case Focus::kMode: {
      FlatList* list = focus == Focus::kFrequency ? frequency : mode;
      list->setFocus(Qt::OtherFocusReason);
      // Needs an editable list; lineEdit() is null for any other.
      list->lineEdit()->selectAll();
      return;
    }
  }
  if (focus == Focus::kCodeSent) {
    // Selected, the code sent would be replaced by the next call typed.
    target->setFocus(Qt::OtherFocusReason);
    // Done after the focus is set, so that a selection made on gaining it goes as well; typing
    // then continues at the end.
    target->deselect();
    target->end(false);
    return;
  }
  target->FocusAndSelect();
}

bool FoundLabels::Show(const EntryForm& form, const ContestChoice& contest,
                       const QWidget* window) {
  callbook_info->setText(
      FromCodePage(form.call_check().callbook().information()));
  previous_contact->setText(FromCodePage(form.call_check().previous_contact()));
  const bool chosen = !contest.file_name().empty();
  // Asks whether the label would show once the window does. isVisible() would be false throughout
  // while the window itself is still hidden.
  if (contest_score->isVisibleTo(window) != chosen) {
    contest_score->setVisible(chosen);
    missing_counties->setVisible(chosen);
    if (!chosen) return true;
  }
  if (!chosen) return false;
  const std::string score_line = TypedScoreLine(contest, form.contact());
  contest_score->setText(FromCodePage(score_line));
  const ContestRules* rules = contest.rules();
  // Stays empty when the contest has no rules or its multipliers include no counties.
  std::string missing;
  // The start of the score line serves as the signal here, so its wording must match what
  // TypedScoreLine produces.
  if (score_line.starts_with("In afara etapelor")) {
    missing = "In afara etapelor";
  } else if (rules && !rules->multipliers.counties.empty()) {
    missing = "Judete lipsa:";
    const std::vector<std::string> counties =
        TypedMissingCounties(contest, form.contact());
    for (const std::string& county : counties) missing += " " + county;
    if (counties.empty()) missing += " niciunul";
  }
  const QString text = FromCodePage(missing);
  if (missing_counties->text() == text) return false;
  missing_counties->setText(text);
  return true;
}

// The message and the partial calls take turns: showing one hides the other. ShowPartialCalls may
// still update the hidden label, so its text is current when the message goes.
void StatusBarParts::ShowMessage(const std::optional<StatusMessage>& message) {
  if (!message) {
    message_text->hide();
    partial_calls->show();
    return;
  }
  message_text->setText(FromCodePage(message->text));
  // The whole text of a message cut at the bar's end.
  message_text->setToolTip(message_text->text());
  SetColour(
      message_text, QPalette::WindowText,
      message->kind == StatusMessage::Kind::kRefusal ? Qt::red : Qt::black);
  partial_calls->hide();
  message_text->show();
}

void StatusBarParts::ShowPartialCalls(const std::vector<PartialCall>& calls) {
  const QFontMetrics metrics = partial_calls->fontMetrics();
  const int room = partial_calls->contentsRect().width();
  QString text;
  // Stops at the first call that does not fit, without trying shorter ones after it, so the order
  // is kept. With AB worked and CD not, the text is "AB* CD".
  for (const PartialCall& partial : calls) {
    QString next = text;
    if (!next.isEmpty()) next += u' ';
    next += FromCodePage(partial.call);
    if (partial.worked) next += u'*';
    if (metrics.horizontalAdvance(next) > room) break;
    text = next;
  }
  if (partial_calls->text() != text) partial_calls->setText(text);
}

void PaneRows::Show() {
  const UnshownRows::Unshown taken = unshown.Take();
  // With nothing new, the pane stays where the operator scrolled it. The append below relies on
  // appended_from being set whenever any() holds without all.
  if (!taken.any()) return;
  if (taken.all) {
    pane->ShowAll();
  } else {
    // Logged contacts: rows more at the end, however long the log.
    pane->ShowAppended(*taken.appended_from);
  }
  // The newest contacts are the ones the operator looks for.
  pane->moveCursor(QTextCursor::End);
}

void ShowDescriptions(QWidget& window, EntryForm& form, const QWidget* call) {
  // The Call field's: its duplicate, or what the look-up found.
  QString call_text;
  if (form.call_check().call_colour() == CallColour::kRed) {
    call_text = QStringLiteral("Dublura: ") +
                FromCodePage(form.call_check().previous_contact()).trimmed();
  } else {
    // Blank parts are left out, so no stray comma is spoken: county CJ and information Cluj give
    // "Jud CJ, Cluj", and CJ alone gives "Jud CJ".
    QStringList found;
    const QString county = FromCodePage(form.contact().fields.county_received);
    if (!county.trimmed().isEmpty()) {
      found << QStringLiteral("Jud ") + county.trimmed();
    }
    const QString information =
        FromCodePage(form.call_check().callbook().information());
    if (!information.trimmed().isEmpty()) found << information.trimmed();
    call_text = found.join(QStringLiteral(", "));
  }
  const std::optional<StatusMessage>& message = form.prompt().message();
  // The window's own focus widget, which is remembered even while another window is active.
  QWidget* const focused = window.focusWidget();
  for (QWidget* control : window.findChildren<QWidget*>()) {
    // The search is recursive and also finds the contents of dialogs owned by this window; those
    // are left alone.
    if (control->window() != &window) continue;
    // Every other control gets an empty text, which clears a message left on the control that had
    // the focus before. On the focused Call field, the message replaces the call's text.
    QString text = control == call ? call_text : QString();
    if (message && control == focused) text = FromCodePage(message->text);
    // Every change is an event a screen reader may speak.
    if (control->accessibleDescription() != text) {
      control->setAccessibleDescription(text);
    }
  }
}

}  // namespace tavro
