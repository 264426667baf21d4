// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_LOG_CHECK_WINDOW_H_
#define TAVRO_UI_LOG_CHECK_WINDOW_H_

#include <QDialog>
#include <cstddef>
#include <functional>
#include <vector>

#include "logcore/log_check.h"

class QLabel;
class QListWidget;

namespace tavro {

// "Verificare log": what a committee would question in the log, a line
// each, under a heading per kind, most serious first. It stays open beside
// the main window and follows the log. Enter (or a double click) on a
// finding of a row asks for the cursor on that row of the log pane; Esc
// closes it and asks for the Call field.
class LogCheckWindow : public QDialog {
  Q_OBJECT

 public:
  LogCheckWindow(QWidget* parent,
                 std::function<void(std::size_t row)> go_to_row,
                 std::function<void()> closed);

  // The findings in place of those shown; the selection stays on the same
  // place in the list.
  void ShowFindings(const std::vector<LogFinding>& findings);

  QLabel* summary_;
  QListWidget* list_;

 protected:
  void reject() override;

 private:
  std::function<void(std::size_t row)> go_to_row_;
  std::function<void()> closed_;
};

}  // namespace tavro

#endif  // TAVRO_UI_LOG_CHECK_WINDOW_H_
