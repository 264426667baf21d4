// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/station_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <iterator>

#include "lifecycle/contest_definitions.h"
#include "ui/cp1250.h"
#include "ui/look.h"

namespace tavro {

// Edits the state's dialog copy of the station data through fields laid out at fixed places. Every
// change of a field or of the contest list is written to that copy at once, converted to the code
// page, so saving has nothing left to collect. ShowModal refills the fields from the copy and
// blocks until the dialog closes. SaveClicked asks the state to apply the copy and may be refused,
// while reject tells the state that the edit was cancelled. The state and the prompts are held by
// reference and must outlive the dialog.
StationDialog::StationDialog(MainWindowState& state,
                             const OperatorPrompts& prompts, QWidget* parent)
    : FixedDialog(parent,
                  QStringLiteral("Introducere date pentru formatul Cabrillo"),
                  QSize(449, 314), Escape::kCloses),
      state_(state),
      prompts_(prompts) {
  setObjectName(QStringLiteral("StationDialog"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
  SetColour(this, QPalette::Window, palette().color(QPalette::Button));
  SetColour(this, QPalette::WindowText, kNavy);
  SetColour(this, QPalette::Text, kNavy);

  // Makes one text field tied to one member of StationData; the pointer to member lets the same
  // code serve all nine fields.
  auto field = [this](const char* name, std::string StationData::*datum,
                      QRect place, EntryEdit::LetterCase letter_case,
                      int max_typed_length) {
    auto* edit = new EntryEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    edit->SetLetterCase(letter_case);
    edit->SetMaxTypedLength(max_typed_length);
    // textChanged fires for setText as well as for typing, so filling a field also writes its text
    // back. The copy is looked up again at each change rather than captured.
    connect(edit, &QLineEdit::textChanged, this,
            [this, datum](const QString& text) {
              state_.station().dialog().*datum = ToCodePage(text);
            });
    return edit;
  };
  // Each caption names its field, for screen readers too.
  auto label = [this](const QString& text, QPoint place, QWidget* field) {
    auto* caption = new QLabel(text, this);
    // Bold comes before adjustSize, which measures the caption in the font it has at that moment.
    SetBold(caption);
    caption->move(place);
    caption->adjustSize();
    caption->setBuddy(field);
  };
  using Case = EntryEdit::LetterCase;

  callsign_ = field("callsign", &StationData::callsign, {80, 12, 121, 24},
                    Case::kUpper, 0);
  name_ =
      field("name", &StationData::name, {132, 40, 165, 24}, Case::kAsTyped, 0);
  county_ =
      field("county", &StationData::county, {336, 40, 33, 24}, Case::kUpper, 0);
  club_ =
      field("club", &StationData::club, {80, 66, 289, 24}, Case::kAsTyped, 0);
  contest_ = field("contest", &StationData::contest, {80, 91, 289, 24},
                   Case::kAsTyped, 0);
  category_ = field("category", &StationData::category, {80, 117, 289, 24},
                    Case::kAsTyped, 0);
  operators_ = field("operators", &StationData::operators, {80, 143, 289, 24},
                     Case::kUpper, 0);
  soapbox1_ = field("soapbox1", &StationData::soapbox1, {80, 173, 257, 24},
                    Case::kAsTyped, 30);
  soapbox2_ = field("soapbox2", &StationData::soapbox2, {80, 197, 257, 24},
                    Case::kAsTyped, 30);
  label(QStringLiteral("Indicativ:"), {8, 16}, callsign_);
  label(QStringLiteral("Nume participant:"), {8, 43}, name_);
  label(QStringLiteral("Jud:"), {302, 43}, county_);
  label(QStringLiteral("Club:"), {24, 69}, club_);
  label(QStringLiteral("Concurs:"), {8, 91}, contest_);
  label(QStringLiteral("Categoria:"), {8, 118}, category_);
  label(QStringLiteral("Operatori:"), {8, 147}, operators_);
  label(QStringLiteral("SOAP Box"), {5, 173}, soapbox1_);
  // The caption stands beside the first soapbox line only.
  soapbox2_->setAccessibleName(QStringLiteral("SOAP Box 2"));

  definition_ = new QComboBox(this);
  definition_->setObjectName(QStringLiteral("definition"));
  definition_->setGeometry(80, 229, 289, 24);
  // The handler stores the item's data, the definition's file name, not the text on show. Index 0,
  // the entry for none, and -1, an empty list, both store an empty string.
  connect(definition_, &QComboBox::currentIndexChanged, this, [this](int at) {
    // The first entry stands for none.
    state_.station().dialog_definition() =
        at <= 0 ? std::string()
                : ToCodePage(definition_->itemData(at).toString());
  });
  label(QStringLiteral("Regulament:"), {5, 233}, definition_);
  // A list is named by its caption; its value is its value.
  definition_->setAccessibleName(QStringLiteral("Regulament:"));

  save_button_ = new QPushButton(QStringLiteral("SALVARE"), this);
  save_button_->setObjectName(QStringLiteral("salvare"));
  save_button_->setGeometry(168, 267, 129, 25);
  save_button_->setAutoDefault(false);
  save_button_->setDefault(true);
  connect(save_button_, &QPushButton::clicked, this,
          &StationDialog::SaveClicked);

  // The order of the screen, top to bottom and left to right, so that a
  // dialog filled in from the keyboard puts each text where it belongs.
  QWidget* const order[] = {callsign_, name_,       county_,     club_,
                            contest_,  category_,   operators_,  soapbox1_,
                            soapbox2_, definition_, save_button_};
  // The tab chain is built pair by pair from the front: callsign to name, name to county, and so
  // on up to definition to save button. Each call continues from the widget the one before it
  // placed.
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
  // This also decides which field ShowModal selects at the first opening, since focusWidget()
  // gives the child that last asked for the focus.
  callsign_->setFocus();
  FitTexts();
  CentreOnScreen();
}

// The state's StationDialogShow runs before anything is read, so the fields show the copy as that
// call leaves it.
void StationDialog::FillFields() {
  state_.StationDialogShow();
  const StationData& data = state_.station().dialog();
  // Each setText writes back through the field's own handler, but only to its own member, so the
  // members still to be read are untouched.
  callsign_->setText(FromCodePage(data.callsign));
  name_->setText(FromCodePage(data.name));
  county_->setText(FromCodePage(data.county));
  club_->setText(FromCodePage(data.club));
  contest_->setText(FromCodePage(data.contest));
  category_->setText(FromCodePage(data.category));
  operators_->setText(FromCodePage(data.operators));
  soapbox1_->setText(FromCodePage(data.soapbox1));
  soapbox2_->setText(FromCodePage(data.soapbox2));
  // The list is filled before the choice in force is shown, so that the
  // dialog's copy keeps it.
  const std::string chosen = state_.station().dialog_definition();
  // Clearing the list and adding its first item both change the current index, and the handler
  // would then overwrite the stored choice. The signals stay blocked to the end of this method,
  // which is why the last line stores the choice by hand.
  const QSignalBlocker quiet(definition_);
  definition_->clear();
  definition_->addItem(QString::fromLatin1(kNoDefinition));
  // Operators know a contest by its name; the file name is the choice.
  const auto& files = state_.book().contest().definitions();
  const auto& names = state_.book().contest().definition_names();
  for (std::size_t i = 0; i < files.size(); ++i) {
    // A definition without a name is listed under its file name: with three files and two names,
    // the third shows files[2]. The item's data is the file name in either case.
    definition_->addItem(FromCodePage(i < names.size() ? names[i] : files[i]),
                         FromCodePage(files[i]));
  }
  // findData gives -1 when the chosen file is no longer in the list. With definitions a and b, a
  // choice of b gives 2, because entry 0 stands for none.
  const int at =
      chosen.empty() ? 0 : definition_->findData(FromCodePage(chosen));
  definition_->setCurrentIndex(at < 0 ? 0 : at);
  // A choice that was not found is cleared here as well, so the copy agrees with the first entry
  // on show.
  state_.station().dialog_definition() = at <= 0 ? std::string() : chosen;
}

void StationDialog::ShowModal() {
  FillFields();
  // The field that opens with the focus has its text selected, as a field
  // entered from the keyboard does.
  if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) edit->selectAll();
  // The result is not needed: by the time exec() returns, SaveClicked or reject has already told
  // the state how the dialog ended.
  exec();
}

// Reached from the button and from Enter. A refusal comes back as a text to show; the method then
// returns before accept(), so the dialog stays open with everything typed still in place.
void StationDialog::SaveClicked() {
  if (const auto refusal = state_.StationDialogOk()) {
    prompts_.show_message(this, FromCodePage(*refusal));
    category_->setFocus();
    category_->selectAll();
    return;
  }
  // accept() does not pass through reject(), so the state gets no DialogCancel after a save.
  accept();
}

// The state hears of the cancel before the dialog closes, and so before exec() returns to the
// caller.
void StationDialog::reject() {
  state_.station().DialogCancel();
  FixedDialog::reject();
}

// Return is the main key and Enter the one on the keypad. Neither is passed on, because QDialog
// answers them by clicking the default button, which would run SaveClicked a second time.
void StationDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    SaveClicked();
    return;
  }
  FixedDialog::keyPressEvent(event);
}

}  // namespace tavro
