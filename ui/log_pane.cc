// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/log_pane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "lifecycle/working_log.h"
#include "ui/cp1250.h"

namespace tavro {
namespace {

// Whether the pane is empty or its text ends in a line end: the next row
// then goes on the pane's last, empty line.
bool EndsWithLineEnd(const QTextDocument& document) {
  // The document's last character is the end of its last line, always there.
  const int last = document.characterCount() - 2;
  if (last < 0) return true;
  const QChar character = document.characterAt(last);
  return character == QChar::ParagraphSeparator ||
         character == QChar::LineSeparator;
}

}  // namespace

LogPane::LogPane(const LogRows& rows, QWidget* parent)
    : QPlainTextEdit(parent), rows_(rows) {
  connect(document(), &QTextDocument::contentsChange, this,
          &LogPane::ContentsChanged);
  // After the event that scrolled, never inside an edit the operator is
  // making.
  connect(
      verticalScrollBar(), &QScrollBar::valueChanged, this,
      [this] {
        if (verticalScrollBar()->value() == verticalScrollBar()->minimum() &&
            first_row_ > 0 && !filling_ && !repair_pending_) {
          ShowEarlierRows();
        }
      },
      Qt::QueuedConnection);
}

void LogPane::ShowAll() {
  Fill(rows_.size() > kWindowRows ? rows_.size() - kWindowRows : 0);
}

void LogPane::Fill(std::size_t first) {
  filling_ = true;
  first_row_ = first;
  long_rows_.Clear();
  QString text;
  std::size_t size = 0;
  for (std::size_t i = first; i < rows_.size(); ++i) {
    size += std::min(rows_[i].size(), LongRows::kLongRowShownBytes + 100) + 1;
  }
  text.reserve(qsizetype(size + 1));
  for (std::size_t i = first; i < rows_.size(); ++i) {
    if (i > first) text += u'\n';
    if (LongRows::IsLong(rows_[i])) long_rows_.Add(int(i - first));
    text += LongRows::ShownText(rows_[i]);
  }
  // A blank last row needs a line end of its own, or the pane would give
  // one row fewer back at the next hand edit.
  if (rows_.size() > first && rows_.back().empty()) text += u'\n';
  setPlainText(text);
  block_count_ = document()->blockCount();
  filling_ = false;
}

void LogPane::ShowAppended(std::size_t from) {
  InsertRows(from, rows_.size(), false);
}

void LogPane::InsertRows(std::size_t from, std::size_t to, bool before) {
  filling_ = true;
  QTextDocument* document = this->document();
  // The operator's undo takes back hand edits only, never rows the program
  // put in.
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  if (before) {
    QString text;
    std::vector<int> long_rows;
    for (std::size_t i = from; i < to; ++i) {
      if (LongRows::IsLong(rows_[i])) long_rows.push_back(int(i - from));
      text += LongRows::ShownText(rows_[i]);
      text += u'\n';
    }
    cursor.insertText(text);
    long_rows_.Prepend(long_rows, int(to - from));
    first_row_ = from;
  } else {
    cursor.movePosition(QTextCursor::End);
    for (std::size_t i = from; i < to; ++i) {
      if (!EndsWithLineEnd(*document)) cursor.insertBlock();
      if (LongRows::IsLong(rows_[i])) long_rows_.Add(cursor.blockNumber());
      cursor.insertText(LongRows::ShownText(rows_[i]));
      if (rows_[i].empty()) cursor.insertBlock();
    }
  }
  document->setUndoRedoEnabled(true);
  block_count_ = document->blockCount();
  filling_ = false;
}

void LogPane::GoToRow(std::size_t row) {
  if (row >= rows_.size()) return;
  if (row < first_row_) InsertRows(row, first_row_, true);
  setTextCursor(
      QTextCursor(document()->findBlockByNumber(int(row - first_row_))));
  centerCursor();
}

void LogPane::ShowEarlierRows() {
  const std::size_t from =
      first_row_ > kWindowRows ? first_row_ - kWindowRows : 0;
  const int lines = document()->blockCount();
  InsertRows(from, first_row_, true);
  // The line the operator scrolled to stays in view.
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + document()->blockCount() - lines);
}

void LogPane::ContentsChanged(int position, int /*removed*/, int added) {
  if (filling_ || repair_pending_) return;
  const QTextDocument* document = this->document();
  const int count = document->blockCount();
  const int delta = count - block_count_;
  // The lines [first, last] now stand where [first, last - delta] stood.
  const int first = document->findBlock(position).blockNumber();
  int last = document
                 ->findBlock(
                     std::min(position + added, document->characterCount() - 1))
                 .blockNumber();
  last = std::max(last, first + delta);

  // The rows the pane holds, and a last, empty line that is no row.
  const std::size_t held = rows_.size() - first_row_;
  const std::size_t count_replaced =
      std::min(std::size_t(last - delta + 1), held) -
      std::min(std::size_t(first), held);

  std::optional<std::vector<std::string>> replacement =
      long_rows_.Edited(*document, first, last, delta, rows_, first_row_);
  if (!replacement) {
    repair_pending_ = true;
    QTimer::singleShot(0, this, &LogPane::Repair);
    return;
  }
  // A line end after the last row adds none.
  if (last == count - 1 && replacement->back().empty()) {
    replacement->pop_back();
  }
  block_count_ = count;
  if (on_edit_) {
    on_edit_(first_row_ + std::size_t(first), count_replaced,
             std::move(*replacement));
  }
}

void LogPane::Repair() {
  if (!repair_pending_) return;
  repair_pending_ = false;
  const int position = textCursor().position();
  const int scrolled = verticalScrollBar()->value();
  Fill(first_row_);
  QTextCursor cursor(document());
  cursor.setPosition(std::min(position, document()->characterCount() - 1));
  setTextCursor(cursor);
  verticalScrollBar()->setValue(scrolled);
  QApplication::beep();
}

bool LogPane::event(QEvent* event) {
  const bool handled = QPlainTextEdit::event(event);
  // A refused edit is put back before anything else reaches the pane.
  Repair();
  return handled;
}

bool LogPane::viewportEvent(QEvent* event) {
  const bool handled = QPlainTextEdit::viewportEvent(event);
  Repair();
  return handled;
}

void LogPane::keyPressEvent(QKeyEvent* event) {
  // Shift+Return would break the line inside one row; every line is a row.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & Qt::ShiftModifier)) {
    QKeyEvent plain(event->type(), event->key(),
                    event->modifiers() & ~Qt::ShiftModifier, event->text());
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LogPane::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // Pasted lines are rows, whatever line ends they came with.
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(u'\r', u'\n')
      .replace(QChar::LineSeparator, u'\n')
      .replace(QChar::ParagraphSeparator, u'\n');
  // A long line goes in cut short, on a line of its own, like a long row
  // of the log; the pane gives it back whole.
  QStringList lines = text.split(u'\n');
  // A row the log could not be read back with at the next start is refused
  // whole rather than saved.
  for (const QString& line : lines) {
    if (std::size_t(line.size()) > kMaxWorkingLogRowBytes) {
      QApplication::beep();
      return;
    }
  }
  for (QString& line : lines) line = long_rows_.Pasted(line);
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  if (long_rows_.FirstPasted(lines.front()) && !cursor.atBlockStart()) {
    lines.prepend(QString());
  }
  if (long_rows_.LastPasted(lines.back()) && !cursor.atBlockEnd()) {
    lines.append(QString());
  }
  cursor.insertText(lines.join(u'\n'));
  cursor.endEditBlock();
  long_rows_.PasteDone();
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace tavro
