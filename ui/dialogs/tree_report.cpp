/*
 * Shows a spanning tree's paths as a table with running totals, gives the same as plain text, and
 * steps through the tree's growth. The table's current row is the state of the stepping: the
 * buttons, Home and End and the play timer all go through Select, the table's currentRowChanged
 * then calls RowShown, and that moves the TreeStepView and rewrites the words under the table. Row
 * n stands for n steps done, so row 0 is the start. Without a step view the report is a plain
 * table and the stepping widgets stay null. The table must be filled before BuildStepping selects
 * its first row.
 */
#include "ui/dialogs/tree_report.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>

#include "drawing/step_paint.h"
#include "platform/surface_canvas.h"
#include "platform/window_placement.h"

#include "ui/texts.h"

namespace ui {

namespace {
// Sums past 2^31 are real for long trees of long paths.
std::vector<qint64> RunningTotals(const std::vector<model::TreeLink>& links) {
  std::vector<qint64> totals;
  qint64 sum = 0;
  // Lengths 3, 5 and 2 give 3, 8 and 10. No links give an empty list, so a caller must rule that
  // out before using back().
  for (const model::TreeLink& l : links) totals.push_back(sum += l.length);
  return totals;
}

QString PathName(const model::TreeLink& l) { return QStringLiteral("%1–%2").arg(l.from).arg(l.to); }

// The table takes ownership of the items. Its row and column counts must be set beforehand, since
// a cell outside them cannot hold an item.
void AddRow(QTableWidget* table, int row, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

using namespace std::chrono_literals;

// Rows counted into the table's minimum height, the start row among them; a longer table scrolls.
constexpr int kRowsShown = 12;
}  // namespace

QString TreeReportText(const std::vector<model::TreeLink>& links) {
  if (links.empty()) return texts::kNoTreeShown + '\n';
  const std::vector<qint64> totals = RunningTotals(links);
  QString text = texts::kTreeColumns.join('\t') + '\n';
  for (size_t i = 0; i < links.size(); ++i) {
    text += QStringLiteral("%1\t%2\t%3\t%4\n")
                .arg(i + 1)
                .arg(PathName(links[i]))
                .arg(links[i].length)
                .arg(totals[i]);
  }
  text += texts::kTreeTotal.arg(totals.back()) + '\n';
  return text;
}

namespace {
// The cells of Kruskal's table, in the order of kKruskalColumns. The running total grows with
// taken paths alone: lengths 1 taken, 2 passed over and 3 taken show 1, 1 and 4.
std::vector<QStringList> KruskalRows(const std::vector<model::KruskalStep>& steps) {
  std::vector<QStringList> rows;
  qint64 sum = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const model::KruskalStep& s = steps[i];
    if (s.taken) sum += s.path.length;
    rows.push_back({QString::number(i + 1), PathName(s.path), QString::number(s.path.length),
                    s.taken ? texts::kPathTaken : texts::kPathPassedOver, QString::number(s.piece),
                    QString::number(sum)});
  }
  return rows;
}

// Equals the running total in the last of KruskalRows, and is 0 when there are no steps.
qint64 KruskalTotal(const std::vector<model::KruskalStep>& steps) {
  qint64 sum = 0;
  for (const model::KruskalStep& s : steps) sum += s.taken ? s.path.length : 0;
  return sum;
}

// What the step after `examined` does with its path, from the pieces the
// forest has before it; after the last, the tree's length.
QString KruskalStepText(const TreeStepView& view, int examined) {
  const std::vector<model::KruskalStep>& steps = view.KruskalSteps();
  if (examined >= static_cast<int>(steps.size())) {
    return texts::kKruskalDone.arg(KruskalTotal(steps));
  }
  const model::KruskalStep& step = steps[examined];
  // The pieces as they stand after the first `examined` steps, before this one joins anything.
  // Vertices are numbered from 1 and the list from 0, so path 3–5 reads pieces[2] and pieces[4].
  const std::vector<model::Slot> pieces = model::KruskalPieces(view.Network(), steps, examined);
  const model::Slot a = pieces[step.path.from - 1], b = pieces[step.path.to - 1];
  const QString text = step.taken ? texts::kKruskalTakes : texts::kKruskalPasses;
  QString shown = text.arg(examined + 1).arg(PathName(step.path)).arg(step.path.length);
  // The first three arguments are already filled in, so these go to the places left. A taken path
  // joins two pieces, named with the smaller number first; a path passed over has both ends in one
  // piece, so a alone names it.
  return step.taken ? shown.arg(std::min(a, b)).arg(std::max(a, b)) : shown.arg(a);
}

// The index of the piece's number in a row made by KruskalRows; the two must change together.
constexpr int kPieceColumn = 4;
}  // namespace

QString KruskalReportText(const std::vector<model::KruskalStep>& steps) {
  QString text = texts::kKruskalColumns.join('\t') + '\n';
  for (const QStringList& row : KruskalRows(steps)) text += row.join('\t') + '\n';
  return text + texts::kTreeTotal.arg(KruskalTotal(steps)) + '\n';
}

QString StepText(const std::vector<model::TreeStep>& steps, int taken) {
  // `taken` is also the index of the next step: with 2 picks made, steps[2] is described as step
  // 3. Past the end there is no next step, and the total is given instead, 0 for no steps because
  // back() needs an element.
  if (taken >= static_cast<int>(steps.size())) {
    std::vector<model::TreeLink> picks;
    for (const model::TreeStep& s : steps) picks.push_back(s.pick);
    return texts::kStepsDone.arg(picks.empty() ? 0 : RunningTotals(picks).back());
  }
  const model::TreeStep& step = steps[taken];
  const int number = taken + 1;
  const qsizetype count = static_cast<qsizetype>(step.candidates.size());
  if (count == 1) {
    return texts::kStepOnlyPath.arg(number).arg(PathName(step.pick)).arg(step.pick.length);
  }
  // Gathers the candidates as short as the pick, taking the pick's length as the least. Lengths 4,
  // 7 and 9 with a pick of 4 leave one name, a plain shortest path; 4, 7 and 4 leave two, and the
  // words then list the tie and the path chosen from it.
  QStringList shortest;
  for (const model::TreeLink& c : step.candidates) {
    if (c.length == step.pick.length) shortest << PathName(c);
  }
  if (shortest.size() == 1) {
    return texts::kStepShortest.arg(number)
        .arg(count)
        .arg(texts::PathsAfterFrom(count), PathName(step.pick))
        .arg(step.pick.length);
  }
  return texts::kStepTie.arg(number)
      .arg(count)
      .arg(texts::PathsAfterFrom(count))
      .arg(step.pick.length)
      .arg(shortest.join(QStringLiteral(", ")), PathName(step.pick));
}

// Without links there is no table_, so neither the stepping nor the comparison is built, even with
// a step view. The timer is made in either case, because Stop asks it on closing and destruction.
TreeReport::TreeReport(QWidget* parent, const std::vector<model::TreeLink>& links,
                       TreeStepView* steps)
    : QDialog(parent), links_(links), steps_(steps), playTimer_(new QTimer(this)) {
  setObjectName("TreeReport");
  setWindowTitle(texts::kTreeReportCaption);
  auto* layout = new QVBoxLayout(this);
  if (links.empty()) {
    layout->addWidget(new QLabel(texts::kNoTreeShown, this));
  } else {
    const std::vector<qint64> totals = RunningTotals(links);
    table_ = new QTableWidget(this);
    table_->setObjectName("TreeTable");
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The width below shows every column.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Comes before BuildStepping, whose Select(0) needs the rows to exist.
    FillTable();
    layout->addWidget(table_);
    if (steps_ != nullptr) {
      BuildStepping(layout);
    } else {
      auto* stale = new QLabel(texts::kStepsStale, this);
      stale->setObjectName("StepsStale");
      stale->setWordWrap(true);
      layout->addWidget(stale);
    }
    auto* total = new QLabel(texts::kTreeTotal.arg(totals.back()), this);
    total->setObjectName("TreeTotal");
    layout->addWidget(total);
    if (steps_ != nullptr) BuildComparison(layout);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  if (steps_ != nullptr) {
    QPushButton* save = buttons->addButton(texts::kExportMenu, QDialogButtonBox::ActionRole);
    save->setObjectName("SavePictureButton");
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TreeReport::pictureRequested);
  }
  QPushButton* copy = buttons->addButton(texts::kCopyTable, QDialogButtonBox::ActionRole);
  copy->setObjectName("CopyButton");
  copy->setAutoDefault(false);
  // The method is asked at the click, so the text copied matches the table then shown. With no
  // tree, TreeReportText gives the words that say so.
  connect(copy, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(Kruskal() ? KruskalReportText(steps_->KruskalSteps())
                                                    : TreeReportText(links_));
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A click leaves the keys where they were, with the table when it steps.
  for (QAbstractButton* b : buttons->buttons()) b->setFocusPolicy(Qt::TabFocus);
  layout->addWidget(buttons);
}

// Rebuilds the whole table for the method chosen, so it also serves a change of method. With a
// step view a start row comes first and shifts the paths by one: four links fill rows 0 to 4,
// against rows 0 to 3 without steps. Kruskal() implies a step view, which is why that branch
// always writes the start row.
void TreeReport::FillTable() {
  const bool kruskal = Kruskal();
  const int first = steps_ != nullptr ? 1 : 0;
  const int rows = static_cast<int>(kruskal ? steps_->KruskalSteps().size() : links_.size());
  // The two methods have different columns, so no cell of the former table may remain.
  table_->clearContents();
  table_->setColumnCount(kruskal ? texts::kKruskalColumns.size() : texts::kTreeColumns.size());
  table_->setRowCount(rows + first);
  table_->setHorizontalHeaderLabels(kruskal ? texts::kKruskalColumns : texts::kTreeColumns);
  if (kruskal) {
    AddRow(table_, 0, {"0", texts::kKruskalStartCell, QString(), QString(), QString(), "0"});
    const std::vector<QStringList> cells = KruskalRows(steps_->KruskalSteps());
    for (int i = 0; i < rows; ++i) {
      AddRow(table_, i + 1, cells[i]);
      // The piece's number in the ink its circle's number takes on that fill.
      const drawing::Color fill = drawing::PieceColor(steps_->KruskalSteps()[i].piece);
      QTableWidgetItem* cell = table_->item(i + 1, kPieceColumn);
      cell->setBackground(platform::ToQColor(fill));
      cell->setForeground(platform::ToQColor(drawing::InkOn(fill)));
    }
  } else {
    if (first == 1) AddRow(table_, 0, {QStringLiteral("0"), texts::kStartCell, QString(), "0"});
    const std::vector<qint64> totals = RunningTotals(links_);
    for (int i = 0; i < rows; ++i) {
      const model::TreeLink& l = links_[i];
      AddRow(table_, i + first,
             {QString::number(i + 1), PathName(l), QString::number(l.length),
              QString::number(totals[i])});
    }
  }
  table_->resizeColumnsToContents();
  // Every column in sight: Kruskal's table is wider than Prim's.
  int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
  table_->setMinimumWidth(width);
  // Rows enough for a small network's whole tree without scrolling.
  int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
  // Five rows ask for the height of five, thirty for the height of twelve.
  for (int i = 0; i < std::min(table_->rowCount(), kRowsShown); ++i) {
    height += table_->rowHeight(i);
  }
  table_->setMinimumHeight(height);
}

// The order matters. The show stops before the rows change under it, and the view changes method
// before FillTable, which asks the view through Kruskal() what to show.
void TreeReport::SetMethod(TreeMethod method) {
  if (method == steps_->Method()) return;
  Stop();
  steps_->SetMethod(method);
  FillTable();
  rule_->setVisible(Kruskal());
  Select(0);
  // Select(0) sends no signal when row 0 is already current, so the words and buttons are brought
  // up to date here. Repeating the call does no harm, as RowShown moves the view only when it
  // stands at another step.
  RowShown(0);
  // Room for the wider table and the rule's lines, the table's rows kept.
  adjustSize();
  if (parentWidget() != nullptr) platform::PlaceBeside(this, parentWidget());
}

// Compares the trees as sets of vertex pairs, so the order in which the paths were taken does not
// count. Needs links_ not empty, because of back() below.
void TreeReport::BuildComparison(QVBoxLayout* layout) {
  std::set<std::pair<model::Slot, model::Slot>> prim, kruskal;
  // A link runs from the grown tree outwards and may have its larger end first; minmax turns 5–2
  // into (2, 5). Kruskal's paths go in as they are, so the comparison counts on path.from being
  // the smaller end.
  for (const model::TreeLink& l : links_) prim.insert(std::minmax(l.from, l.to));
  for (const model::KruskalStep& s : steps_->KruskalSteps()) {
    if (s.taken) kruskal.insert({s.path.from, s.path.to});
  }
  // Prim's total serves both verdicts: the trees may differ in paths, but all minimum spanning
  // trees of a network have the same total length.
  const qint64 total = RunningTotals(links_).back();
  auto* verdict = new QLabel(
      prim == kruskal ? texts::kTreesSame.arg(total) : texts::kTreesDiffer.arg(total), this);
  verdict->setObjectName("MethodsVerdict");
  layout->addWidget(verdict);
  if (prim == kruskal) return;
  // The paths of one set missing from the other. Called both ways round, since each tree has paths
  // of its own when they differ.
  const auto onlyIn = [](const auto& one, const auto& other) {
    QStringList names;
    for (const auto& [a, b] : one) {
      if (!other.contains({a, b})) names << QStringLiteral("%1–%2").arg(a).arg(b);
    }
    return names.join(QStringLiteral(", "));
  };
  auto* difference = new QLabel(texts::kOnlyPrim.arg(onlyIn(prim, kruskal)) + '\n' +
                                    texts::kOnlyKruskal.arg(onlyIn(kruskal, prim)),
                                this);
  difference->setObjectName("MethodsDifference");
  difference->setWordWrap(true);
  difference->hide();
  auto* toggle = new QPushButton(texts::kShowDifference, this);
  toggle->setObjectName("DifferenceButton");
  toggle->setFocusPolicy(Qt::TabFocus);
  toggle->setAutoDefault(false);
  connect(toggle, &QPushButton::clicked, this, [difference, toggle] {
    difference->setVisible(!difference->isVisible());
    toggle->setText(difference->isVisible() ? texts::kHideDifference : texts::kShowDifference);
  });
  auto* row = new QHBoxLayout;
  row->addWidget(toggle);
  row->addStretch();
  layout->addLayout(row);
  layout->addWidget(difference);
}

// Adds the method choice, the step's words, the buttons and the timer around a table already
// filled. The signals are connected before the closing Select(0), so that first selection reaches
// RowShown and fills in the words and button states.
void TreeReport::BuildStepping(QVBoxLayout* layout) {
  auto* methods = new QHBoxLayout;
  auto* prim = new QRadioButton(texts::kMethodPrim, this);
  prim->setObjectName("PrimMethod");
  auto* kruskal = new QRadioButton(texts::kMethodKruskal, this);
  kruskal->setObjectName("KruskalMethod");
  prim->setChecked(true);
  for (QRadioButton* b : {prim, kruskal}) {
    b->setFocusPolicy(Qt::TabFocus);
    methods->addWidget(b);
  }
  methods->addStretch();
  // Index 0 puts the choice above the table, which is already in the layout.
  layout->insertLayout(0, methods);
  // The two radio buttons exclude each other, so Kruskal's toggles on every change, either way.
  // Listening to both would call SetMethod twice.
  connect(kruskal, &QRadioButton::toggled, this,
          [this](bool on) { SetMethod(on ? TreeMethod::Kruskal : TreeMethod::Prim); });
  rule_ = new QLabel(texts::kKruskalRule, this);
  rule_->setObjectName("KruskalRule");
  rule_->setWordWrap(true);
  rule_->hide();
  layout->addWidget(rule_);

  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // This filter is for Home and End and stays for the table's life, apart from the one Play puts
  // on the application.
  table_->installEventFilter(this);
  stepText_ = new QLabel(this);
  stepText_->setObjectName("StepText");
  stepText_->setWordWrap(true);
  layout->addWidget(stepText_);

  auto* row = new QHBoxLayout;
  back_ = new QPushButton(texts::kStepBack, this);
  back_->setObjectName("BackButton");
  forward_ = new QPushButton(texts::kStepForward, this);
  forward_->setObjectName("ForwardButton");
  auto* play = new QPushButton(texts::kPlaySteps, this);
  play->setObjectName("PlayButton");
  for (QPushButton* b : {back_, forward_, play}) {
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch();
  layout->addLayout(row);
  // A row before the first or after the last is brought back into range by Select.
  connect(back_, &QPushButton::clicked, this, [this] { Select(table_->currentRow() - 1); });
  connect(forward_, &QPushButton::clicked, this, [this] { Select(table_->currentRow() + 1); });
  connect(play, &QPushButton::clicked, this, &TreeReport::Play);

  playTimer_->setObjectName("PlayTimer");
  playTimer_->setInterval(1s);
  connect(playTimer_, &QTimer::timeout, this, &TreeReport::StepOfTheShow);

  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) RowShown(current.row());
          });
  // One row stays selected, even after a click that would take the selection away.
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
    if (table_->selectedItems().isEmpty() && table_->currentRow() >= 0) {
      table_->selectRow(table_->currentRow());
    }
  });
  table_->setFocus();
  Select(0);
}

// Covers a report deleted without passing through done. The timer is a child, so it still exists
// while this body runs.
TreeReport::~TreeReport() { Stop(); }

// Moves the current row and leaves the rest to the signal, which comes only if the row changes. In
// a table of five rows, -1 becomes 0 and 5 becomes 4.
void TreeReport::Select(int row) {
  if (table_ == nullptr) return;
  table_->setCurrentCell(std::clamp(row, 0, LastRow()), 0);
}

// The drawing shows `row` steps done while the words tell of the next one: at row 2 two picks are
// drawn and the third is explained. Needs a step view, and is connected only when there is one.
void TreeReport::RowShown(int row) {
  if (steps_->Taken() != row) steps_->Show(row);
  stepText_->setText(Kruskal() ? KruskalStepText(*steps_, row) : StepText(steps_->Steps(), row));
  // A step's words may take more lines than the report has room for.
  if (const int needed = layout()->totalHeightForWidth(width()); needed > height()) {
    resize(width(), needed);
  }
  back_->setEnabled(row > 0);
  forward_->setEnabled(row < LastRow());
}

void TreeReport::Play() {
  if (Playing()) return;
  // At the end there is nothing left to play, so the show starts over; from another row it goes on
  // from there. The first move comes one interval after the start.
  if (table_->currentRow() == LastRow()) Select(0);
  playTimer_->start();
  // Any key or click inside the report stops the show, whichever widget has
  // the focus or lies under the pointer; it does nothing else.
  qApp->installEventFilter(this);
}

void TreeReport::StepOfTheShow() {
  Select(table_->currentRow() + 1);
  // Stops on arriving at the last row, not one tick later: from row 0 of five, four ticks end the
  // show.
  if (table_->currentRow() == LastRow()) Stop();
}

// The running timer also marks that the application filter is installed, so the two are set and
// removed together and a second call does nothing. The filter on table_ is not touched.
void TreeReport::Stop() {
  if (!playTimer_->isActive()) return;
  playTimer_->stop();
  qApp->removeEventFilter(this);
}

// Accepting, rejecting and closing a dialog all pass through done, so a report that is hidden but
// not deleted does not keep playing.
void TreeReport::done(int result) {
  Stop();
  QDialog::done(result);
}

bool TreeReport::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The application filter sees events for every window, so those outside this report go on as
  // usual. This test comes before the one for Home and End, which during a show therefore stop it
  // and do not move the row.
  if (Playing() && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
                    type == QEvent::MouseButtonDblClick)) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this) {
      Stop();
      return true;
    }
  }
  if (watched == table_ && type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // By itself the table would take these keys to the first or last column of the row; here they
    // go to the first or last step.
    if (key == Qt::Key_Home || key == Qt::Key_End) {
      Select(key == Qt::Key_Home ? 0 : LastRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ui
