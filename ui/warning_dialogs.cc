#include "ui/warning_dialogs.h"

#include <QLabel>

#include "ui/look.h"

namespace tavro {
namespace {

const QString kWarning = QStringLiteral(
    "Legaturile inregistrate vor fi pierdute. Pentru a le salva, selectati "
    "Log / Salvare Cabrillo. Ulterior, se va putea continua logul actual, "
    "reincarcandu-l cu Log / Incarca Log. ");

}  // namespace

WarningDialog::WarningDialog(QWidget* parent, QSize client_size,
                             MainWindowState& state,
                             const OperatorPrompts& prompts, HandlerRunner run)
    : FixedDialog(parent, QStringLiteral("   Atentie !"), client_size),
      state_(state),
      prompts_(prompts),
      run_(std::move(run)) {
  Label1 = new QLabel(kWarning, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16));

  const QFont button_font = PixelFont(QStringLiteral("MS Sans Serif"), 13);
  salvez_button = new QPushButton(QStringLiteral("Salvez"), this);
  nu_salvez_button = new QPushButton(QStringLiteral("Nu Salvez"), this);
  for (QPushButton* button : {salvez_button, nu_salvez_button}) {
    button->setFont(button_font);
    button->setAutoDefault(false);
  }
  setTabOrder(salvez_button, nu_salvez_button);
}

void WarningDialog::showEvent(QShowEvent* event) {
  FixedDialog::showEvent(event);
  // "Salvez" comes first, so it has the focus each time the warning opens,
  // whichever button was pressed before: Enter never empties the log unsaved.
  salvez_button->setFocus();
}

FileNameQuestion WarningDialog::SaveDialog() {
  return CabrilloSaveQuestion(prompts_, this, state_.program_directory());
}

FileNameQuestion WarningDialog::OpenDialog() {
  return CabrilloOpenQuestion(prompts_, this, state_.program_directory());
}

TForm1::TForm1(MainWindowState& state, const OperatorPrompts& prompts,
               HandlerRunner run, QWidget* parent)
    : WarningDialog(parent, QSize(371, 153), state, prompts, std::move(run)) {
  setObjectName(QStringLiteral("TForm1"));
  Label1->setGeometry(8, 8, 345, 89);
  SetColour(Label1, QPalette::WindowText, Qt::black);
  salvez_button->setObjectName(QStringLiteral("Button2"));
  salvez_button->setGeometry(88, 112, 97, 33);
  nu_salvez_button->setObjectName(QStringLiteral("Button1"));
  nu_salvez_button->setGeometry(200, 111, 89, 33);
  connect(salvez_button, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(nu_salvez_button, &QPushButton::clicked, this, &TForm1::Button1Click);
  CentreOnScreen();
}

void TForm1::Button2Click() {
  bool closes = false;
  run_(this, [&] { closes = state_.NewLogSaveClick(SaveDialog()); });
  if (closes) close();
}

void TForm1::Button1Click() {
  run_(this, [&] { state_.NewLogDontSaveClick(); });
  close();
}

TForm2::TForm2(MainWindowState& state, const OperatorPrompts& prompts,
               HandlerRunner run, QWidget* parent)
    : WarningDialog(parent, QSize(368, 149), state, prompts, std::move(run)) {
  setObjectName(QStringLiteral("TForm2"));
  Label1->setGeometry(16, 8, 336, 80);
  SetColour(Label1, QPalette::WindowText, kNavy);
  salvez_button->setObjectName(QStringLiteral("Button1"));
  salvez_button->setGeometry(88, 107, 89, 33);
  nu_salvez_button->setObjectName(QStringLiteral("Button2"));
  nu_salvez_button->setGeometry(192, 109, 89, 31);
  connect(salvez_button, &QPushButton::clicked, this, &TForm2::Button1Click);
  connect(nu_salvez_button, &QPushButton::clicked, this, &TForm2::Button2Click);
  move(471, 223);
}

void TForm2::Button1Click() {
  if (run_(this,
           [&] { state_.LoadLogSaveClick(SaveDialog(), OpenDialog()); })) {
    close();
  }
}

void TForm2::Button2Click() {
  if (run_(this, [&] { state_.LoadLogDontSaveClick(OpenDialog()); })) close();
}

}  // namespace tavro
