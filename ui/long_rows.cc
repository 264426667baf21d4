// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/long_rows.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "ui/cp1250.h"

namespace tavro {

// Long rows reach the pane as their first 1,024 bytes and a note of the full size, so the whole
// row has to be found again from the line's text and order. lines_ keeps the numbers of such lines
// in step with the document. Pasted queues the whole rows of a paste in pasted_, Edited takes them
// in that order, and PasteDone empties the queue. Edited either returns whole rows and updates
// lines_, or returns nothing and leaves lines_ as it was.
QString LongRows::ShownText(std::string_view row) {
  if (!IsLong(row)) return FromCodePage(row);
  return FromCodePage(row.substr(0, kLongRowShownBytes)) +
         QStringLiteral(
             " ... [rand de %1 octeti, aratat scurtat; se pastreaza "
             "intreg si nu se poate modifica aici]")
             .arg(row.size());
}

void LongRows::Prepend(const std::vector<int>& long_lines, int count) {
  // The old numbers move first; `long_lines` must be ascending and below `count` to stay ahead of
  // them: {2} with count 3 and long_lines {1} becomes {1, 5}.
  for (int& line : lines_) line += count;
  lines_.insert(lines_.begin(), long_lines.begin(), long_lines.end());
}

QString LongRows::Pasted(const QString& line) {
  if (std::size_t(line.size()) <= kLongRowBytes) return line;
  std::string row = ToCodePage(line);
  QString shown = ShownText(row);
  pasted_.emplace_back(shown, std::move(row));
  return shown;
}

bool LongRows::FirstPasted(const QString& line) const {
  return !pasted_.empty() && line == pasted_.front().first;
}

bool LongRows::LastPasted(const QString& line) const {
  return !pasted_.empty() && line == pasted_.back().first;
}

std::optional<std::vector<std::string>> LongRows::Edited(
    const QTextDocument& document, int first, int last, int delta,
    const LogRows& rows, std::size_t first_row) {
  const auto long_begin = std::lower_bound(lines_.begin(), lines_.end(), first);
  const auto long_end =
      std::upper_bound(long_begin, lines_.end(), last - delta);
  std::vector<QString> long_shown;
  for (auto line = long_begin; line != long_end; ++line) {
    long_shown.push_back(ShownText(rows[first_row + std::size_t(*line)]));
  }

  std::vector<std::string> replacement;
  std::vector<int> long_lines;
  std::size_t matched = 0;
  std::size_t pasted = 0;
  bool long_row_changed = false;
  QTextBlock block = document.findBlockByNumber(first);
  for (int line = first; line <= last; ++line, block = block.next()) {
    const QString text = block.text();
    if (matched < long_shown.size() && text == long_shown[matched]) {
      replacement.emplace_back(
          rows[first_row +
               std::size_t(*(long_begin + std::ptrdiff_t(matched)))]);
      long_lines.push_back(line);
      ++matched;
    } else if (pasted < pasted_.size() && text == pasted_[pasted].first) {
      replacement.push_back(pasted_[pasted].second);
      long_lines.push_back(line);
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
      pasted != pasted_.size()) {
    return std::nullopt;
  }
  // Later lines shift by `delta` and the new long lines go in before them, which keeps lines_
  // ascending.
  const auto after = lines_.erase(long_begin, long_end);
  for (auto line = after; line != lines_.end(); ++line) *line += delta;
  lines_.insert(after, long_lines.begin(), long_lines.end());
  return replacement;
}

}  // namespace tavro
