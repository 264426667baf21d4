// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/warning_dialogs.h"

#include <QLabel>

#include "ui/look.h"

namespace tavro {
namespace {

// Warns that the logged contacts will be lost and passes the operator's answer to the state's log
// commands. WarningDialog holds what both warnings share: the message, the two buttons, the focus
// on opening and the file questions. NewLogWarning and LoadLogWarning place the controls and
// connect the clicks. A click runs one state call through run_, handing it the file questions as
// functions, so a file dialog opens only if the state calls one. The warnings differ in what lets
// them close after a click.
const QString kWarning = QStringLiteral(
    "Legaturile inregistrate vor fi pierdute. Pentru a le salva, selectati "
    "Log / Salvare Cabrillo. Ulterior, se va putea continua logul actual, "
    "reincarcandu-l cu Log / Incarca Log. ");

}  // namespace

// Makes the shared controls but neither places nor connects them; each derived constructor has to
// do both.
WarningDialog::WarningDialog(QWidget* parent, QSize client_size,
                             MainWindowState& state,
                             const OperatorPrompts& prompts, HandlerRunner run)
    : FixedDialog(parent, QStringLiteral("   Atentie !"), client_size),
      state_(state),
      prompts_(prompts),
      run_(std::move(run)) {
  message_ = new QLabel(kWarning, this);
  message_->setObjectName(QStringLiteral("message"));
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  message_->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16));

  const QFont button_font = PixelFont(QStringLiteral("MS Sans Serif"), 13);
  save_button_ = new QPushButton(QStringLiteral("Salvez"), this);
  dont_save_button_ = new QPushButton(QStringLiteral("Nu Salvez"), this);
  for (QPushButton* button : {save_button_, dont_save_button_}) {
    button->setFont(button_font);
    // Qt turns autoDefault on for buttons in a dialog, which would make the focused one the
    // default that Enter presses.
    button->setAutoDefault(false);
  }
  setTabOrder(save_button_, dont_save_button_);
}

void WarningDialog::showEvent(QShowEvent* event) {
  FixedDialog::showEvent(event);
  // "Salvez" comes first, so it has the focus each time the warning opens,
  // whichever button was pressed before: Enter never empties the log unsaved.
  save_button_->setFocus();
}

// Builds the question without opening anything. The proposed name and the directory are read at
// this moment, so it is built anew at each click; the warning itself is the file dialog's parent.
FileNameQuestion WarningDialog::SaveDialog() {
  return CabrilloSaveQuestion(prompts_, this, state_);
}

// Unlike the save question, this one proposes no file name.
FileNameQuestion WarningDialog::OpenDialog() {
  return CabrilloOpenQuestion(prompts_, this,
                              state_.book().files().program_directory());
}

NewLogWarning::NewLogWarning(MainWindowState& state,
                             const OperatorPrompts& prompts, HandlerRunner run,
                             QWidget* parent)
    : WarningDialog(parent, QSize(371, 153), state, prompts, std::move(run)) {
  setObjectName(QStringLiteral("NewLogWarning"));
  message_->setGeometry(8, 8, 345, 89);
  SetColour(message_, QPalette::WindowText, Qt::black);
  save_button_->setObjectName(QStringLiteral("salvez"));
  save_button_->setGeometry(88, 112, 97, 33);
  dont_save_button_->setObjectName(QStringLiteral("salvez"));
  dont_save_button_->setGeometry(200, 111, 89, 33);
  connect(save_button_, &QPushButton::clicked, this,
          &NewLogWarning::SaveClicked);
  connect(dont_save_button_, &QPushButton::clicked, this,
          &NewLogWarning::DontSaveClicked);
  FitTexts();
  CentreOnScreen();
}

void NewLogWarning::SaveClicked() {
  // Starts false so that a handler that fails before assigning it leaves the warning open; the
  // result of run_ is therefore not needed.
  bool closes = false;
  run_(this,
       [&] { closes = state_.log_commands().NewLogSaveClick(SaveDialog()); });
  if (closes) close();
}

// The result of run_ is not looked at here: the warning closes whether or not the handler failed.
void NewLogWarning::DontSaveClicked() {
  run_(this, [&] { state_.log_commands().NewLogDontSaveClick(); });
  close();
}

LoadLogWarning::LoadLogWarning(MainWindowState& state,
                               const OperatorPrompts& prompts,
                               HandlerRunner run, QWidget* parent)
    : WarningDialog(parent, QSize(368, 149), state, prompts, std::move(run)) {
  setObjectName(QStringLiteral("LoadLogWarning"));
  message_->setGeometry(16, 8, 336, 80);
  SetColour(message_, QPalette::WindowText, kNavy);
  save_button_->setObjectName(QStringLiteral("salvez"));
  save_button_->setGeometry(88, 107, 89, 33);
  dont_save_button_->setObjectName(QStringLiteral("salvez"));
  dont_save_button_->setGeometry(192, 109, 89, 31);
  connect(save_button_, &QPushButton::clicked, this,
          &LoadLogWarning::SaveClicked);
  connect(dont_save_button_, &QPushButton::clicked, this,
          &LoadLogWarning::DontSaveClicked);
  FitTexts();
  // This warning opens at a fixed place, where NewLogWarning is centred.
  move(471, 223);
}

void LoadLogWarning::SaveClicked() {
  // Both questions are built before the call, but which of them is asked, and in what order, is up
  // to the state. The warning closes when the handler runs to its end and stays open, ready for
  // another try, when it fails.
  if (run_(this, [&] {
        state_.log_commands().LoadLogSaveClick(SaveDialog(), OpenDialog());
      })) {
    close();
  }
}

void LoadLogWarning::DontSaveClicked() {
  // Only the open question is passed, since nothing is to be saved. As with saving, a failure
  // keeps the warning open.
  if (run_(this,
           [&] { state_.log_commands().LoadLogDontSaveClick(OpenDialog()); }))
    close();
}

}  // namespace tavro
