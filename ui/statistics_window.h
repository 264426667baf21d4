// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_UI_STATISTICS_WINDOW_H_
#define TAVRO_UI_STATISTICS_WINDOW_H_

#include <QDialog>
#include <QWidget>
#include <functional>

#include "logcore/contest_statistics.h"

class QTableWidget;

namespace tavro {

// The contacts of every ten minutes as bars, the stages marked under them.
// Its accessible description says the counts per stage in words.
class ContactChart : public QWidget {
  Q_OBJECT

 public:
  explicit ContactChart(QWidget* parent);
  void ShowStatistics(const ContestStatistics& statistics);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ContestStatistics statistics_;
};

// "Statistica": the table of contacts, points and multipliers per stage and
// mode (and band), and the chart. It stays open beside the main window and
// follows the log; Esc closes it and asks for the Call field.
class StatisticsWindow : public QDialog {
  Q_OBJECT

 public:
  StatisticsWindow(QWidget* parent, std::function<void()> closed);
  void ShowStatistics(const ContestStatistics& statistics);

  QTableWidget* table_;
  ContactChart* chart_;

 protected:
  void reject() override;

 private:
  std::function<void()> closed_;
};

}  // namespace tavro

#endif  // TAVRO_UI_STATISTICS_WINDOW_H_
