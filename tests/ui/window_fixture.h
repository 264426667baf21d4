// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_TESTS_UI_WINDOW_FIXTURE_H_
#define TAVRO_TESTS_UI_WINDOW_FIXTURE_H_

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/test_folder.h"
#include "ui/main_window.h"

class QAction;
class QWidget;

namespace tavro::testing {

// The clock every UI test starts at: 9 March 2024, 14:05:00 UTC, so the
// Hour and Minute fields start at "14" and "05".
UtcTime FixedStart();

// The program started in a fresh folder, with the operator's answers to the
// message boxes and file dialogs given by the test, and the windows driven
// by real key and mouse events.
class UiProgram {
 public:
  UiProgram();
  ~UiProgram();

  // Files in the program folder, written before Create() or read after.
  const TestFolder& folder() const { return folder_; }
  void WriteSettings(const std::string& setari_lines);

  // The main window and its start-up sequence; false when it refused.
  bool Create();
  // Create(), then the first showing with the start-up station dialog
  // closed by `close` (by default "SALVARE"), then waits until the main
  // window is active.
  void Start(const std::function<void(QWidget* dialog)>& close = {});

  MainWindow& window() { return *window_; }
  MainWindowState& state() { return window_->state(); }

  // A menu command, then waits until the main window is active again.
  void Choose(QAction* command);

  // Keys to whatever control has the focus, as the operator types them.
  void Type(const QString& text);
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Enter() { Key(Qt::Key_Return); }
  QWidget* Focused() const;

  // What the program told the operator.
  std::vector<QString> messages;
  // Runs while a message is up, as the operator's clicks would while its
  // box waits for OK.
  std::function<void(const QString& message)> while_message_up;
  std::vector<QString> errors;
  // What the log check said before a Cabrillo save, and the answer given
  // (by default: save anyway).
  std::vector<QString> findings_summaries;
  FindingsAnswer findings_answer = FindingsAnswer::kSaveAnyway;
  // The answers the file dialogs give, in turn; nothing left means cancel.
  std::deque<std::optional<QString>> save_answers;
  std::deque<std::optional<QString>> open_answers;
  // The folders the dialogs were opened in, and the names they proposed.
  std::vector<QString> dialog_directories;
  std::vector<QString> proposed_names;

 private:
  TestFolder folder_;
  std::unique_ptr<MainWindow> window_;
};

// Runs `act` on the next modal window once the event loop has shown and
// activated it, so a test can answer a dialog that blocks in exec(). Fails
// the test if none appears.
void WhenModal(std::function<void(QWidget* modal)> act);

// Clicks the button with this caption in `window`.
void ClickButton(QWidget* window, const QString& caption);

// The rows of a text file split at CR LF, for comparing files row by row.
std::vector<std::string> FileRows(const std::string& path);

// The row starting with `keyword` in a file, or "" when there is none.
std::string LineStarting(const std::string& path, const std::string& keyword);

// The settings of a station with its name, county and contest filled in.
inline const std::string kContestStation =
    "Indicativ=YO8TST\r\nNume=Ion\r\nJud=BC\r\nConcurs=Cupa Iernii\r\n"
    "Frecventa=3500\r\n";

// The base of the window suites; each suite's init() makes a fresh program
// and its cleanup() drops it.
class WindowTest : public QObject {
 protected:
  std::unique_ptr<UiProgram> program_;
  UiProgram& p() { return *program_; }
  MainWindow& w() { return program_->window(); }
};

}  // namespace tavro::testing

#endif  // TAVRO_TESTS_UI_WINDOW_FIXTURE_H_
