// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/statistics_window.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "ui/cp1250.h"

namespace tavro {
namespace {

// Presents contest statistics as a table, one row for each line, above a painted bar chart of
// contacts per ten minutes. StatisticsWindow::ShowStatistics rewrites the table and hands the same
// statistics to the chart, which keeps its own copy because Qt may ask for a repaint at any later
// time. Calling it again with new figures refreshes both parts in place. Closing the window runs
// through reject, which hides it and then calls the callback given at construction.
constexpr std::int64_t kBucketMinutes = 10;
// The order is shared with the cells array in ShowStatistics, which is matched to it by index, and
// with the band column, which is hidden by its number 2. Change all three together.
const QStringList kColumns = {
    QStringLiteral("Perioada"),      QStringLiteral("Mod"),
    QStringLiteral("Banda"),         QStringLiteral("QSO"),
    QStringLiteral("Dubluri"),       QStringLiteral("Puncte"),
    QStringLiteral("Multiplicatori")};

// Drops whole days and formats the rest: minute 1510 leaves 70 after 1440 is taken off, which
// gives "01:10". The count must not be negative, since the remainder would keep its sign.
QString MinuteOfDay(std::int64_t minute) {
  const int of_day = int(minute % (24 * 60));
  return QStringLiteral("%1:%2")
      .arg(of_day / 60, 2, 10, QLatin1Char('0'))
      .arg(of_day % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ContactChart::ContactChart(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("QSO la 10 minute"));
  setMinimumHeight(160);
  // A plain widget takes no focus; with this the chart can be reached by Tab, and a screen reader
  // can come to its description.
  setFocusPolicy(Qt::TabFocus);
}

void ContactChart::ShowStatistics(const ContestStatistics& statistics) {
  statistics_ = statistics;
  setAccessibleDescription(FromCodePage(statistics_.chart_text));
  setToolTip(FromCodePage(statistics_.chart_text));
  update();
}

void ContactChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const std::vector<int>& bars = statistics_.per_ten_minutes;
  const QFontMetrics metrics(font());
  const int label_height = metrics.height();
  // The left margin has room for a three-digit count. The bottom one holds two lines of text, the
  // times and below them the stage names; with a text height of 15 it is 36 pixels.
  const QRect plot = rect().adjusted(metrics.horizontalAdvance("000") + 6, 6,
                                     -6, -2 * label_height - 6);
  painter.setPen(Qt::black);
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  // This must come before the code below, which dereferences the largest bar and divides by the
  // number of bars.
  if (bars.empty()) {
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("Niciun QSO"));
    return;
  }
  // The floor of 1 avoids a division by zero when every count is 0; the scale then reads 1.
  const int highest = std::max(1, *std::max_element(bars.begin(), bars.end()));
  painter.drawText(QRect(0, plot.top() - 2, plot.left() - 4, label_height),
                   Qt::AlignRight, QString::number(highest));
  const double width = double(plot.width()) / double(bars.size());
  // Turns a minute into a horizontal position on the bars' scale. With chart_start 600 and bars 20
  // pixels wide, minute 630 lies three bars in, 60 pixels from the left edge. A minute between two
  // tens falls inside a bar.
  auto x_of = [&](std::int64_t minute) {
    return plot.left() + int(double(minute - statistics_.chart_start) /
                             kBucketMinutes * width);
  };
  // The stages first, shaded in turn under the bars, named below them.
  const QColor shades[] = {QColor(0xDD, 0xEE, 0xFF), QColor(0xEE, 0xEE, 0xDD)};
  for (std::size_t s = 0; s < statistics_.stages.size(); ++s) {
    const ChartStage& stage = statistics_.stages[s];
    // A stage that reaches past the chart is cut at its edges, and one wholly outside ends up with
    // no width and is skipped. It still uses up its turn of the two shades.
    const int left = std::max(plot.left(), x_of(stage.start));
    const int right = std::min(plot.right(), x_of(stage.end));
    if (right <= left) continue;
    painter.fillRect(QRect(left, plot.top(), right - left, plot.height()),
                     shades[s % 2]);
    painter.drawText(QRect(left, plot.bottom() + label_height + 2, right - left,
                           label_height),
                     Qt::AlignHCenter, FromCodePage(stage.name));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x00, 0x00, 0x80));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int height = int(double(bars[i]) / highest * plot.height());
    // Both edges are computed from the index, so rounding does not add up and neighbours share an
    // edge. At a width of 7.5, bar 0 spans 0 to 7 and bar 1 spans 7 to 15. One pixel is left free
    // on each side, and a very narrow bar is still drawn one pixel wide.
    const int left = plot.left() + int(double(i) * width);
    const int right = plot.left() + int(double(i + 1) * width);
    painter.drawRect(QRect(left + 1, plot.bottom() - height,
                           std::max(1, right - left - 2), height));
  }
  // The time under the first bar and under the last.
  painter.setPen(Qt::black);
  painter.drawText(QRect(plot.left(), plot.bottom() + 2, 80, label_height),
                   Qt::AlignLeft, MinuteOfDay(statistics_.chart_start));
  // This is the end of the last bar, not its start: six bars from minute 600 end at 660, shown as
  // "11:00".
  const std::int64_t end =
      statistics_.chart_start + std::int64_t(bars.size()) * kBucketMinutes;
  painter.drawText(
      QRect(plot.right() - 80, plot.bottom() + 2, 80, label_height),
      Qt::AlignRight, MinuteOfDay(end));
}

StatisticsWindow::StatisticsWindow(QWidget* parent,
                                   std::function<void()> closed)
    : QDialog(parent), closed_(std::move(closed)) {
  setWindowTitle(QStringLiteral("Statistica"));
  setModal(false);
  table_ = new QTableWidget(0, int(kColumns.size()), this);
  table_->setHorizontalHeaderLabels(kColumns);
  table_->setAccessibleName(QStringLiteral("Statistica pe etape si moduri"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setSectionResizeMode(
      QHeaderView::ResizeToContents);
  chart_ = new ContactChart(this);
  auto* layout = new QVBoxLayout(this);
  // The stretch factors share the height three to two between table and chart as the window is
  // resized.
  layout->addWidget(table_, 3);
  layout->addWidget(chart_, 2);
  resize(640, 480);
}

void StatisticsWindow::ShowStatistics(const ContestStatistics& statistics) {
  table_->setRowCount(int(statistics.lines.size()));
  for (int r = 0; r < int(statistics.lines.size()); ++r) {
    const StatisticsLine& line = statistics.lines[std::size_t(r)];
    const QString period = FromCodePage(line.period) +
                           (line.total ? QStringLiteral(" total") : QString());
    // Points and multipliers may be absent; a dash then keeps "not known" apart from a real 0.
    const QString cells[] = {
        period,
        FromCodePage(line.mode),
        FromCodePage(line.band),
        QString::number(line.contacts),
        QString::number(line.duplicates),
        line.points ? QString::number(*line.points) : QStringLiteral("-"),
        line.multipliers ? QString::number(*line.multipliers)
                         : QStringLiteral("-")};
    for (int c = 0; c < int(kColumns.size()); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // A screen reader names each cell by its row and its column.
      QString row_name = period;
      // Empty parts are left out: period "Etapa 1", mode "CW" and no band give "Etapa 1 CW, QSO:
      // 12" for a count of 12.
      if (!line.mode.empty()) row_name += QStringLiteral(" ") + cells[1];
      if (!line.band.empty()) row_name += QStringLiteral(" ") + cells[2];
      item->setData(Qt::AccessibleTextRole,
                    row_name + QStringLiteral(", ") + kColumns[c] +
                        QStringLiteral(": ") + cells[c]);
      if (line.total) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      // The table takes ownership of the item and deletes the one it replaces, so refreshing needs
      // no clearing first.
      table_->setItem(r, c, item);
    }
  }
  // Decided anew at each refresh, so the column returns once a line has a band. With no lines at
  // all it is hidden too.
  table_->setColumnHidden(
      2, std::none_of(
             statistics.lines.begin(), statistics.lines.end(),
             [](const StatisticsLine& line) { return !line.band.empty(); }));
  chart_->ShowStatistics(statistics);
}

// The window is hidden before the callback runs, so the callback can give the focus elsewhere. It
// must not be empty, as calling an empty std::function throws.
void StatisticsWindow::reject() {
  QDialog::reject();
  closed_();
}

}  // namespace tavro
