// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/ui/window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "ui/station_dialog.h"

namespace tavro::testing {

// Drives the real main window in a test without an operator. Create() gives the window prompts
// that record what they are told and take their answers from queues the test fills, so no system
// file dialog opens. Start() adds the first showing and waits until the window is active and its
// background work is taken over; after that Choose(), Type() and Key() act on whatever has the
// focus. Dialogs that block are answered by WhenModal(), which has to be armed before the call
// that opens them. The clock is fixed so that times come out the same in each run.
UtcTime FixedStart() { return UtcTime{2024, 3, 9, 14, 5, 0}; }

UiProgram::UiProgram() = default;

UiProgram::~UiProgram() {
  // The windows go without the shutdown sequence: each test closes the
  // main window itself when the shutdown is what it checks.
  window_.reset();
}

void UiProgram::WriteSettings(const std::string& setari_lines) {
  WriteBytes(folder_ / "tavro.ini", "[Setari]\r\n" + setari_lines);
}

// The prompts capture `this`, and the answers are read when a dialog asks, so a test may still
// change them after Create(). window() and state() dereference window_ and need this call first.
bool UiProgram::Create() {
  OperatorPrompts prompts;
  prompts.show_message = [this](QWidget*, const QString& text) {
    messages.push_back(text);
    if (while_message_up) while_message_up(text);
  };
  prompts.show_error = [this](QWidget*, const QString& text) {
    errors.push_back(text);
  };
  // An empty queue and a queued nullopt both mean cancel; the nullopt lets a test cancel one
  // dialog and answer a later one. The folder and name are recorded first, so cancelled dialogs
  // are listed too.
  auto answer = [this](std::deque<std::optional<QString>>& answers,
                       const QString& directory,
                       const QString& proposed_name) -> std::optional<QString> {
    dialog_directories.push_back(directory);
    proposed_names.push_back(proposed_name);
    if (answers.empty()) return std::nullopt;
    auto name = answers.front();
    answers.pop_front();
    return name;
  };
  prompts.ask_save_file_name = [this, answer](QWidget*,
                                              const QString& directory,
                                              const QString& proposed_name) {
    return answer(save_answers, directory, proposed_name);
  };
  prompts.ask_open_file_name = [this, answer](QWidget*,
                                              const QString& directory,
                                              const QString& proposed_name) {
    return answer(open_answers, directory, proposed_name);
  };
  prompts.ask_findings = [this](QWidget*, const QString& summary) {
    findings_summaries.push_back(summary);
    return findings_answer;
  };
  window_ = std::make_unique<MainWindow>(folder_ / "tavro", FixedStart,
                                         std::move(prompts));
  return window_->Create();
}

void UiProgram::Start(const std::function<void(QWidget*)>& close) {
  QVERIFY(Create());
  // Armed before ShowAtStartUp(), which blocks while the station dialog is up.
  WhenModal([close](QWidget* dialog) {
    if (close) {
      close(dialog);
    } else {
      ClickButton(dialog, QStringLiteral("SALVARE"));
    }
  });
  window_->ShowAtStartUp();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  // Look-ups answer from the callbook, and the partial-call check from the
  // log's calls, once the window's poll took what the workers made.
  QTRY_VERIFY(!window_->state().form().call_check().callbook().reading() &&
              !window_->state().form().call_check().log_calls().building());
}

void UiProgram::Choose(QAction* command) {
  command->trigger();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

QWidget* UiProgram::Focused() const { return QApplication::focusWidget(); }

void UiProgram::Type(const QString& text) {
  for (const QChar c : text) {
    // Looked up again for each character, because a key may move the focus to another field.
    QWidget* target = Focused();
    QVERIFY2(target, "no control has the focus");
    if (c.unicode() < 0x80) {
      QTest::keyClick(target, c.toLatin1());
    } else {
      // A letter no key code names, as a keyboard layout sends it.
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
    }
  }
}

void UiProgram::Key(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = Focused();
  QVERIFY2(target, "no control has the focus");
  QTest::keyClick(target, Qt::Key(key), modifiers);
}

void WhenModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer(qApp);
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->isActiveWindow()) {
      // The timer is stopped before the act runs: an act may turn the event loop again, and a
      // timer still running would then run it a second time. deleteLater() is used because the
      // timer is still emitting its own timeout.
      poll->stop();
      poll->deleteLater();
      delete waited;
      act(modal);
    } else if (waited->elapsed() > 5000) {
      poll->stop();
      poll->deleteLater();
      delete waited;
      QFAIL("no modal window appeared");
    }
  });
  poll->start(1);
}

// The whole caption must match, so "Salvez" does not hit "Nu Salvez". The click is handled before
// this returns.
void ClickButton(QWidget* window, const QString& caption) {
  for (auto* button : window->findChildren<QAbstractButton*>()) {
    if (button->text() == caption) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  QFAIL(qPrintable("no button " + caption));
}

std::vector<std::string> FileRows(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    rows.push_back(bytes.substr(start, end - start));
  }
  // Only a last row without CR LF is added here: "a\r\nb\r\n" ends with start = 6 = size and gives
  // two rows, not a third empty one. Empty rows in the middle are kept.
  if (start < bytes.size()) rows.push_back(bytes.substr(start));
  return rows;
}

std::string LineStarting(const std::string& path, const std::string& keyword) {
  for (const std::string& row : FileRows(path)) {
    // rfind() from position 0 can match only at the start of the row.
    if (row.rfind(keyword, 0) == 0) return row;
  }
  return {};
}

}  // namespace tavro::testing
