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

QString LogPane::ShownText(std::string_view row) {
  if (row.size() <= kLongRowBytes) return FromCodePage(row);
  return FromCodePage(row.substr(0, kLongRowShownBytes)) +
         QStringLiteral(
             " ... [rand de %1 octeti, aratat scurtat; se pastreaza "
             "intreg si nu se poate modifica aici]")
             .arg(row.size());
}

void LogPane::ShowAll() {
  Fill(rows_.size() > kWindowRows ? rows_.size() - kWindowRows : 0);
}

void LogPane::Fill(std::size_t first) {
  filling_ = true;
  first_row_ = first;
  long_rows_.clear();
  QString text;
  std::size_t size = 0;
  for (std::size_t i = first; i < rows_.size(); ++i) {
    size += std::min(rows_[i].size(), kLongRowShownBytes + 100) + 1;
  }
  text.reserve(qsizetype(size + 1));
  for (std::size_t i = first; i < rows_.size(); ++i) {
    if (i > first) text += u'\n';
    if (rows_[i].size() > kLongRowBytes) long_rows_.push_back(int(i - first));
    text += ShownText(rows_[i]);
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
      if (rows_[i].size() > kLongRowBytes) long_rows.push_back(int(i - from));
      text += ShownText(rows_[i]);
      text += u'\n';
    }
    cursor.insertText(text);
    for (int& line : long_rows_) line += int(to - from);
    long_rows_.insert(long_rows_.begin(), long_rows.begin(), long_rows.end());
    first_row_ = from;
  } else {
    cursor.movePosition(QTextCursor::End);
    for (std::size_t i = from; i < to; ++i) {
      if (!EndsWithLineEnd(*document)) cursor.insertBlock();
      if (rows_[i].size() > kLongRowBytes) {
        long_rows_.push_back(cursor.blockNumber());
      }
      cursor.insertText(ShownText(rows_[i]));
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
  setTextCursor(QTextCursor(document()->findBlockByNumber(int(row - first_row_))));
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

  const auto long_begin =
      std::lower_bound(long_rows_.begin(), long_rows_.end(), first);
  const auto long_end =
      std::upper_bound(long_begin, long_rows_.end(), last - delta);
  std::vector<QString> long_shown;
  for (auto line = long_begin; line != long_end; ++line) {
    long_shown.push_back(ShownText(rows_[first_row_ + std::size_t(*line)]));
  }

  std::vector<std::string> replacement;
  std::vector<int> long_rows;
  std::size_t matched = 0;
  std::size_t pasted = 0;
  bool long_row_changed = false;
  QTextBlock block = document->findBlockByNumber(first);
  for (int line = first; line <= last; ++line, block = block.next()) {
    const QString text = block.text();
    if (matched < long_shown.size() && text == long_shown[matched]) {
      replacement.emplace_back(
          rows_[first_row_ +
                std::size_t(*(long_begin + std::ptrdiff_t(matched)))]);
      long_rows.push_back(line);
      ++matched;
    } else if (pasted < pasted_long_rows_.size() &&
               text == pasted_long_rows_[pasted].first) {
      replacement.push_back(pasted_long_rows_[pasted].second);
      long_rows.push_back(line);
      ++pasted;
    } else {
      // A copy of a long row's text beside it would make the pairing
      // ambiguous; it is refused like any change of a long row.
      long_row_changed =
          long_row_changed || std::find(long_shown.begin(), long_shown.end(),
                                        text) != long_shown.end();
      replacement.push_back(ToCodePage(text));
    }
  }
  if (long_row_changed || matched != long_shown.size() ||
      pasted != pasted_long_rows_.size()) {
    repair_pending_ = true;
    QTimer::singleShot(0, this, &LogPane::Repair);
    return;
  }
  // A line end after the last row adds none.
  if (last == count - 1 && replacement.back().empty()) replacement.pop_back();

  const auto after = long_rows_.erase(long_begin, long_end);
  for (auto line = after; line != long_rows_.end(); ++line) *line += delta;
  long_rows_.insert(after, long_rows.begin(), long_rows.end());
  block_count_ = count;
  if (on_edit_) {
    on_edit_(first_row_ + std::size_t(first), count_replaced,
             std::move(replacement));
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
  for (QString& line : lines) {
    if (std::size_t(line.size()) > kLongRowBytes) {
      std::string row = ToCodePage(line);
      line = ShownText(row);
      pasted_long_rows_.emplace_back(line, std::move(row));
    }
  }
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  if (!pasted_long_rows_.empty()) {
    if (lines.front() == pasted_long_rows_.front().first &&
        !cursor.atBlockStart()) {
      lines.prepend(QString());
    }
    if (lines.back() == pasted_long_rows_.back().first &&
        !cursor.atBlockEnd()) {
      lines.append(QString());
    }
  }
  cursor.insertText(lines.join(u'\n'));
  cursor.endEditBlock();
  pasted_long_rows_.clear();
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace tavro
