// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_LONG_ROWS_H_
#define TAVRO_UI_LONG_ROWS_H_

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logcore/log_rows.h"

class QTextDocument;

namespace tavro {

// The log pane's lines that show a row longer than kLongRowBytes: such a
// row is shown cut short and cannot be edited in the pane, since laying out
// megabytes would hold the window for seconds and a hand edit must never
// save a row shortened. A hand edit gives each of them back whole.
class LongRows {
 public:
  static constexpr std::size_t kLongRowBytes = 4'096;
  static constexpr std::size_t kLongRowShownBytes = 1'024;

  static bool IsLong(std::string_view row) {
    return row.size() > kLongRowBytes;
  }
  // What the pane shows for a row.
  static QString ShownText(std::string_view row);

  void Clear() { lines_.clear(); }
  // A long row shown on `line`, after every line recorded so far.
  void Add(int line) { lines_.push_back(line); }
  // `count` lines put before the pane's first, the lines `long_lines`
  // among them showing long rows.
  void Prepend(const std::vector<int>& long_lines, int count);

  // A line about to be pasted, as the pane shows it: a long one cut short
  // and kept whole for the edit the paste makes, until PasteDone.
  QString Pasted(const QString& line);
  // Whether `line` shows the first, or the last, long line being pasted.
  bool FirstPasted(const QString& line) const;
  bool LastPasted(const QString& line) const;
  void PasteDone() { pasted_.clear(); }

  // The rows of the pane's lines [first, last] after an edit that moved the
  // lines after them by `delta` (lines before the edit), `rows` holding the
  // pane's first line at `first_row`; nothing when the edit changed a long
  // row, which the pane must then put back.
  std::optional<std::vector<std::string>> Edited(const QTextDocument& document,
                                                 int first, int last, int delta,
                                                 const LogRows& rows,
                                                 std::size_t first_row);

 private:
  // Ascending.
  std::vector<int> lines_;
  // While a paste goes in: its long lines, as shown and whole.
  std::vector<std::pair<QString, std::string>> pasted_;
};

}  // namespace tavro

#endif  // TAVRO_UI_LONG_ROWS_H_
