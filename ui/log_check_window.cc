// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/log_check_window.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <string>

#include "ui/cp1250.h"

namespace tavro {
namespace {

// The log row of a finding's item; none for a heading or the header's.
constexpr int kRowRole = Qt::UserRole;

}  // namespace

// Both callbacks are called without a test for empty, so the caller must pass real functions, and
// whatever they capture must outlive this window.
LogCheckWindow::LogCheckWindow(QWidget* parent,
                               std::function<void(std::size_t row)> go_to_row,
                               std::function<void()> closed)
    : QDialog(parent),
      go_to_row_(std::move(go_to_row)),
      closed_(std::move(closed)) {
  setWindowTitle(QStringLiteral("Verificare log"));
  setModal(false);
  summary_ = new QLabel(this);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("Observatii"));
  summary_->setBuddy(list_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(list_);
  resize(640, 360);
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) {
            const QVariant row = item->data(kRowRole);
            if (row.isValid()) go_to_row_(std::size_t(row.toULongLong()));
          });
}

void LogCheckWindow::ShowFindings(const std::vector<LogFinding>& findings) {
  // Read before clear(), which empties the list and resets the current row to -1.
  const int current = list_->currentRow();
  list_->clear();
  const std::string summary = FindingsSummary(findings);
  summary_->setText(summary.empty()
                        ? QStringLiteral("Nicio observatie: logul e in regula.")
                        : FromCodePage(summary));
  const auto counts = CountFindings(findings);
  std::optional<FindingKind> heading;
  for (const LogFinding& finding : findings) {
    // A heading is added whenever the kind changes, so findings must arrive grouped by kind; a
    // kind that came back later would get a second heading with the same total.
    if (finding.kind != heading) {
      heading = finding.kind;
      auto* item = new QListWidgetItem(
          FromCodePage(std::string(FindingKindName(finding.kind)) + " (" +
                       std::to_string(counts[std::size_t(finding.kind)]) + ")"),
          list_);
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
    auto* item = new QListWidgetItem(
        QStringLiteral("    ") + FromCodePage(FindingText(finding)), list_);
    // A screen reader says the finding without the indent.
    item->setData(Qt::AccessibleTextRole, FromCodePage(FindingText(finding)));
    // Without this value the item's data is invalid, and activating it does nothing.
    if (finding.row) item->setData(kRowRole, qulonglong(*finding.row));
  }
  if (list_->count() > 0) {
    // Row 0 is a heading, so 1 is the lowest choice: a first filling turns -1 into 1. If row 9 was
    // current and 5 items remain, row 4 is chosen.
    list_->setCurrentRow(std::clamp(current, 1, list_->count() - 1));
  }
}

void LogCheckWindow::reject() {
  // Hiding comes first, so the callback can give the focus to another window. The title bar's
  // close button also ends here, through QDialog's close handling.
  QDialog::reject();
  closed_();
}

}  // namespace tavro
