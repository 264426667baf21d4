#include "ui/station_dialog.h"

#include <QLabel>
#include <iterator>

#include "ui/cp1250.h"
#include "ui/look.h"

namespace tavro {

TForm4::TForm4(MainWindowState& state, QWidget* parent)
    : FixedDialog(parent,
                  QStringLiteral("Introducere date pentru formatul Cabrillo"),
                  QSize(449, 258)),
      state_(state) {
  setObjectName(QStringLiteral("TForm4"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
  SetColour(this, QPalette::Window, palette().color(QPalette::Button));
  SetColour(this, QPalette::WindowText, kNavy);
  SetColour(this, QPalette::Text, kNavy);

  auto field = [this](const char* name, std::string StationData::*datum,
                      QRect place, EntryEdit::LetterCase letter_case,
                      int max_typed_length) {
    auto* edit = new EntryEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    edit->SetLetterCase(letter_case);
    edit->SetMaxTypedLength(max_typed_length);
    connect(edit, &QLineEdit::textChanged, this,
            [this, datum](const QString& text) {
              state_.station_dialog().*datum = ToCodePage(text);
            });
    return edit;
  };
  auto label = [this](const QString& text, QPoint place) {
    auto* caption = new QLabel(text, this);
    SetBold(caption);
    caption->move(place);
    caption->adjustSize();
  };
  using Case = EntryEdit::LetterCase;

  Edit1 = field("Edit1", &StationData::callsign, {80, 12, 121, 24},
                Case::kUpper, 0);
  Edit2 =
      field("Edit2", &StationData::name, {132, 40, 197, 24}, Case::kAsTyped, 0);
  Edit7 =
      field("Edit7", &StationData::county, {336, 40, 33, 24}, Case::kUpper, 0);
  Edit13 =
      field("Edit13", &StationData::club, {80, 66, 289, 24}, Case::kAsTyped, 0);
  Edit11 = field("Edit11", &StationData::contest, {80, 91, 289, 24},
                 Case::kAsTyped, 0);
  Edit12 = field("Edit12", &StationData::category, {80, 117, 289, 24},
                 Case::kAsTyped, 0);
  Edit3 = field("Edit3", &StationData::soapbox1, {80, 147, 257, 24},
                Case::kAsTyped, 30);
  Edit4 = field("Edit4", &StationData::soapbox2, {80, 171, 257, 24},
                Case::kAsTyped, 30);
  label(QStringLiteral("Indicativ:"), {8, 16});
  label(QStringLiteral("Nume participant:"), {8, 43});
  label(QStringLiteral("Club:"), {24, 69});
  label(QStringLiteral("Concurs:"), {8, 91});
  label(QStringLiteral("Categoria:"), {8, 118});
  label(QStringLiteral("SOAP Box"), {5, 147});

  OK = new QPushButton(QStringLiteral("SALVARE"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setGeometry(168, 211, 129, 25);
  OK->setAutoDefault(false);
  connect(OK, &QPushButton::clicked, this, &TForm4::OKClick);

  // The order the operator tabs through, not the order on the screen.
  QWidget* const order[] = {Edit1, Edit2,  Edit3,  Edit4, OK,
                            Edit7, Edit11, Edit12, Edit13};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
  Edit1->setFocus();
  CentreOnScreen();
}

void TForm4::FormShow() {
  state_.StationDialogShow();
  const StationData& data = state_.station_dialog();
  Edit1->setText(FromCodePage(data.callsign));
  Edit2->setText(FromCodePage(data.name));
  Edit7->setText(FromCodePage(data.county));
  Edit13->setText(FromCodePage(data.club));
  Edit11->setText(FromCodePage(data.contest));
  Edit12->setText(FromCodePage(data.category));
  Edit3->setText(FromCodePage(data.soapbox1));
  Edit4->setText(FromCodePage(data.soapbox2));
}

void TForm4::ShowModal() {
  FormShow();
  // The field that opens with the focus has its text selected, as a field
  // entered from the keyboard does.
  if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) edit->selectAll();
  exec();
}

void TForm4::OKClick() {
  state_.StationDialogOk();
  accept();
}

}  // namespace tavro
