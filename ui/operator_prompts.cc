// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/operator_prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

namespace tavro {
namespace {

// Supplies the real message boxes and file dialogs behind OperatorPrompts and adapts its file
// dialogs to the questions that the state asks. DefaultPrompts fills the struct with lambdas that
// each build a modal box or dialog, wait for the answer and return it. CabrilloSaveQuestion and
// CabrilloOpenQuestion wrap a file dialog in a closure, so nothing appears on screen until the
// state calls it. Inside that closure paths change between the state's 8-bit strings and the
// dialog's QString. CatchFailure stands apart from these: it turns an exception into text that can
// be shown.
const QString kCabrilloFilters =
    QStringLiteral("Cabrillo (*.log);;Orice fisier (*)");

// A box that only its button answers. A close request from the window
// system may not be the operator's answer to it: Alt+F4 held down to close
// the main window repeats onto the box that close brought up, which would
// go before it was read, and the program with it.
class AnsweredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // The button's own close does not come here.
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  AnsweredBox box(icon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, parent);
  box.exec();
}

std::optional<QString> AskFileName(QWidget* parent, const QString& directory,
                                   const QString& proposed_name,
                                   QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  // Qt's own dialog, in Romanian and the same on every system (the one of
  // the system speaks the system's language), and one that hands the
  // activation back to the main window when it closes.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  // A typed name is taken even when no such file exists; opening it is
  // what fails then.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(directory);
  // setNameFilters takes a list, so the string is cut at ";;" into two filters; the first,
  // "*.log", is the one selected at opening.
  dialog.setNameFilters(kCabrilloFilters.split(QStringLiteral(";;")));
  if (mode == QFileDialog::AcceptSave) {
    // A name typed without a suffix gets one: "cupa" comes back as "cupa.log", while "cupa.txt"
    // stays as typed.
    dialog.setDefaultSuffix(QStringLiteral("log"));
    // The dialog now accepts the name of an existing file without a question of its own, so an
    // answer from here does not mean that the name is free.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (!proposed_name.isEmpty()) dialog.selectFile(proposed_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().front();
}

// The closure holds copies of the function and of both strings, so it may outlive the arguments.
// The parent is held as a bare pointer and must still exist when the question is asked.
FileNameQuestion Question(const OperatorPrompts::FileNameDialog& ask,
                          QWidget* parent, const std::string& program_directory,
                          const std::string& proposed_name = {}) {
  return [ask, parent, program_directory,
          proposed_name]() -> std::optional<std::string> {
    const auto name = ask(parent, QFile::decodeName(program_directory.c_str()),
                          QFile::decodeName(proposed_name.c_str()));
    if (!name) return std::nullopt;
    return QFile::encodeName(*name).toStdString();
  };
}

}  // namespace

OperatorPrompts DefaultPrompts() {
  OperatorPrompts prompts;
  prompts.ask_findings = [](QWidget* parent, const QString& summary) {
    QMessageBox box(QMessageBox::Warning,
                    QApplication::applicationDisplayName(),
                    QStringLiteral("Verificarea logului a gasit ") + summary +
                        QStringLiteral("."),
                    QMessageBox::NoButton, parent);
    QPushButton* list =
        box.addButton(QStringLiteral("Vezi lista"), QMessageBox::AcceptRole);
    QPushButton* save = box.addButton(QStringLiteral("Salvez oricum"),
                                      QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Renunt"), QMessageBox::RejectRole);
    box.setDefaultButton(list);
    box.exec();
    // The buttons are custom ones, so the answer is found by comparing pointers while the box
    // still owns them. Escape and the close box count as the reject button and end in kCancel with
    // "Renunt".
    if (box.clickedButton() == list) return FindingsAnswer::kOpenList;
    if (box.clickedButton() == save) return FindingsAnswer::kSaveAnyway;
    return FindingsAnswer::kCancel;
  };
  prompts.show_message = [](QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::NoIcon, text);
  };
  prompts.show_error = [](QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Critical, text);
  };
  prompts.ask_save_file_name = [](QWidget* parent, const QString& directory,
                                  const QString& proposed_name) {
    return AskFileName(parent, directory, proposed_name,
                       QFileDialog::AcceptSave);
  };
  prompts.ask_open_file_name = [](QWidget* parent, const QString& directory,
                                  const QString& proposed_name) {
    return AskFileName(parent, directory, proposed_name,
                       QFileDialog::AcceptOpen);
  };
  return prompts;
}

FileNameQuestion CabrilloSaveQuestion(const OperatorPrompts& prompts,
                                      QWidget* parent, MainWindowState& state) {
  return Question(prompts.ask_save_file_name, parent,
                  state.book().files().program_directory(),
                  state.station().ProposedCabrilloName());
}

FileNameQuestion CabrilloOpenQuestion(const OperatorPrompts& prompts,
                                      QWidget* parent,
                                      const std::string& program_directory) {
  return Question(prompts.ask_open_file_name, parent, program_directory);
}

// Test the result for presence, not for empty text: an exception with an empty message still
// returns a value. Exceptions not derived from std::exception pass on to the caller.
std::optional<QString> CatchFailure(const std::function<void()>& handler) {
  try {
    handler();
    return std::nullopt;
  } catch (const std::exception& error) {
    // Error texts carry file names and the system's wording, both in the
    // system's 8-bit encoding.
    return QString::fromLocal8Bit(error.what());
  }
}

}  // namespace tavro
