/*
 * Presents the links of a tree as a dialog and as tab-separated text, each row with its running
 * total. Both forms take their sums from RunningTotals, so the table and the copied text agree.
 * The dialog prepares the text once, when it is built, and the copy button puts that on the
 * clipboard.
 */
#include "ui/tree_report.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/texts.h"

namespace ui {

namespace {
// Sums past 2^31 are real for long trees of long paths.
std::vector<qint64> RunningTotals(const std::vector<model::TreeLink>& links) {
  std::vector<qint64> totals;
  qint64 sum = 0;
  // Lengths 5, 3, 4 give 5, 8, 12. The last entry is the whole length, which callers read with
  // back(), so they must rule out an empty list first.
  for (const model::TreeLink& l : links) totals.push_back(sum += l.length);
  return totals;
}
}  // namespace

QString TreeReportText(const std::vector<model::TreeLink>& links) {
  if (links.empty()) return texts::kNoTreeShown + '\n';
  const std::vector<qint64> totals = RunningTotals(links);
  QString text = texts::kTreeColumns.join('\t') + '\n';
  for (size_t i = 0; i < links.size(); ++i) {
    // With links 1–2 of length 5 and 2–4 of length 3, the second line holds 2, 2–4, 3 and 8.
    text += QStringLiteral("%1\t%2–%3\t%4\t%5\n")
                .arg(i + 1)
                .arg(links[i].from)
                .arg(links[i].to)
                .arg(links[i].length)
                .arg(totals[i]);
  }
  text += texts::kTreeTotal.arg(totals.back()) + '\n';
  return text;
}

TreeReport::TreeReport(QWidget* parent, const std::vector<model::TreeLink>& links)
    : QDialog(parent) {
  setObjectName("TreeReport");
  setWindowTitle(texts::kTreeReportCaption);
  auto* layout = new QVBoxLayout(this);
  if (links.empty()) {
    layout->addWidget(new QLabel(texts::kNoTreeShown, this));
  } else {
    const std::vector<qint64> totals = RunningTotals(links);
    auto* table = new QTableWidget(static_cast<int>(links.size()), 4, this);
    table->setObjectName("TreeTable");
    table->setHorizontalHeaderLabels(texts::kTreeColumns);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < static_cast<int>(links.size()); ++i) {
      const model::TreeLink& l = links[i];
      // The cells follow the order of kTreeColumns, as the fields in TreeReportText do; a new
      // column means changing both and the count of 4.
      const QString cells[] = {QString::number(i + 1),
                               QStringLiteral("%1–%2").arg(l.from).arg(l.to),
                               QString::number(l.length), QString::number(totals[i])};
      // The table takes ownership of each item.
      for (int c = 0; c < 4; ++c) table->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // Comes after the filling, since the widths are measured from the cells present.
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* total = new QLabel(texts::kTreeTotal.arg(totals.back()), this);
    total->setObjectName("TreeTotal");
    layout->addWidget(total);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The action role leaves the dialog open after a copy; Close has the reject role and so arrives
  // as rejected below.
  QPushButton* copy = buttons->addButton(texts::kCopyTable, QDialogButtonBox::ActionRole);
  copy->setObjectName("CopyButton");
  // The button's handler keeps its own copy of the text, because the caller's links may be gone by
  // the time it is clicked.
  const QString text = TreeReportText(links);
  connect(copy, &QPushButton::clicked, this,
          [text] { QGuiApplication::clipboard()->setText(text); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace ui
