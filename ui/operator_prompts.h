// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_OPERATOR_PROMPTS_H_
#define TAVRO_UI_OPERATOR_PROMPTS_H_

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "lifecycle/main_window_state.h"

class QWidget;

namespace tavro {

// The message boxes and file dialogs through which the windows talk to the
// operator. Each is a function so that a test can answer in the operator's
// place; DefaultPrompts() gives the real ones.
struct OperatorPrompts {
  // A message of the program's own, such as "Permis numai numeric !".
  std::function<void(QWidget* parent, const QString& text)> show_message;
  // A failed operation: the error's text.
  std::function<void(QWidget* parent, const QString& text)> show_error;
  // The Cabrillo save and open dialogs, opened in `directory` with
  // `proposed_name` (which may be empty) filled in; nothing when cancelled.
  using FileNameDialog = std::function<std::optional<QString>(
      QWidget* parent, const QString& directory, const QString& proposed_name)>;
  FileNameDialog ask_save_file_name;
  FileNameDialog ask_open_file_name;
  // Before "Salvare Cabrillo": the log check found what `summary` says;
  // open the list, save anyway, or neither.
  std::function<FindingsAnswer(QWidget* parent, const QString& summary)>
      ask_findings;
};

OperatorPrompts DefaultPrompts();

// The file dialogs as the state asks its questions: file names as the
// system's 8-bit paths, the dialog opened in the program directory each time,
// the save dialog with the state's proposed name.
FileNameQuestion CabrilloSaveQuestion(const OperatorPrompts& prompts,
                                      QWidget* parent, MainWindowState& state);
FileNameQuestion CabrilloOpenQuestion(const OperatorPrompts& prompts,
                                      QWidget* parent,
                                      const std::string& program_directory);

// Runs one handler of the state and catches its failure, at the window's
// boundary: the error's text to show, or nothing when it ran to its end.
std::optional<QString> CatchFailure(const std::function<void()>& handler);

}  // namespace tavro

#endif  // TAVRO_UI_OPERATOR_PROMPTS_H_
