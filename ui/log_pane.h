// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_LOG_PANE_H_
#define TAVRO_UI_LOG_PANE_H_

#include <QPlainTextEdit>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "logcore/log_rows.h"
#include "ui/long_rows.h"

namespace tavro {

// The log pane: one line per row, edited by hand. It shows a log of any
// size at once because it holds only the newest kWindowRows rows, and takes
// in the earlier ones, a window at a time, as the operator scrolls up to
// them. A long row is shown cut short and cannot be edited here (LongRows).
class LogPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr std::size_t kWindowRows = 2'000;

  // A hand edit replaced the rows [first, first + count) by `replacement`.
  using EditHandler = std::function<void(std::size_t first, std::size_t count,
                                         std::vector<std::string> replacement)>;

  // `rows` are the rows the pane shows, read again whenever it shows them.
  LogPane(const LogRows& rows, QWidget* parent);
  // The pane reads the rows for as long as it lives: never a temporary's.
  LogPane(LogRows&& rows, QWidget* parent) = delete;

  void SetEditHandler(EditHandler handler) { on_edit_ = std::move(handler); }
  // The rows anew: the newest of them, however many there are.
  void ShowAll();
  // The rows from `from` on appended, outside the operator's undo history.
  void ShowAppended(std::size_t from);
  // The cursor at the start of the row, brought in first if the pane does
  // not hold it yet.
  void GoToRow(std::size_t row);
  // The first row the pane holds; the rows before it come in on scrolling.
  std::size_t first_row() const { return first_row_; }

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The rows from `first` to the end, in place of what the pane held.
  void Fill(std::size_t first);
  // Appends rows [from, to) after what the pane holds, or inserts them
  // before it; neither is a hand edit.
  void InsertRows(std::size_t from, std::size_t to, bool before);
  void ContentsChanged(int position, int removed, int added);
  void ShowEarlierRows();
  // Puts back what a hand edit of a long row changed, from the rows.
  void Repair();

  const LogRows& rows_;
  EditHandler on_edit_;
  std::size_t first_row_ = 0;
  // The pane's line count as of the rows last given back.
  int block_count_ = 1;
  LongRows long_rows_;
  // The pane is being filled by the program, not edited by the operator.
  bool filling_ = false;
  bool repair_pending_ = false;
};

}  // namespace tavro

#endif  // TAVRO_UI_LOG_PANE_H_
