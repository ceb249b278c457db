/*
 * Builds a raised bar at fixed places: a checkable button for each row of the tool table, then the
 * command buttons and the clock. The group's checked action is the sole record of the chosen tool;
 * each such action carries its Tool as data, and CurrentTool reads it back. Commands leave the bar
 * as signals. Press finds a button by object name, so the names in Keys must match those given to
 * the buttons here and in the table.
 */
#include "ui/tools/tool_bar.h"

#include <QToolButton>

#include "ui/clock.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/tools/tool.h"
#include "ui/tools/tools.h"

namespace ui {

namespace {

// The classic tool bar's edge; the lefts below count from inside it.
constexpr int kEdge = 2;
constexpr int kTop = 2;
// The tools' lefts 2, 30, 58 and 86 step by this width, so their buttons touch, as do Save at 248
// and Open at 276.
constexpr int kButton = 28;

}  // namespace

ToolBar::ToolBar(QWidget* parent, const ToolTable& tools)
    : QFrame(parent), tools_(new QActionGroup(this)) {
  setObjectName("ToolBar");
  setAccessibleName(texts::kToolBarName);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(kEdge);
  setAutoFillBackground(true);  // opaque, as the classic bar: nothing under it shows through
  // A click on the button that is down lets it up again, so no tool at all is a normal state.
  tools_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

  // A button without a tooltip of its own lets the window's show through;
  // assistive tools read its name instead.
  auto button = [this](const char* name, Picture picture, const QString* tip, int left) {
    auto* action = new QAction(ToolIcon(picture), tip ? *tip : QString(), this);
    action->setObjectName(QStringLiteral("%1Action").arg(name));
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    // The button follows its action, so making the action checkable later, in the loop over the
    // tools, makes the button checkable too.
    b->setDefaultAction(action);
    // A left of 30 puts the button at x 32, y 4.
    b->setGeometry(kEdge + left, kEdge + kTop, kButton, kButton);
    b->setAutoRaise(false);
    b->setIconSize({20, 20});
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(tip ? *tip : texts::kLoadName);
    return action;
  };
  auto command = [&](const char* name, Picture picture, const QString* tip, int left,
                     void (ToolBar::*signal)()) {
    QAction* a = button(name, picture, tip, left);
    connect(a, &QAction::triggered, this, signal);
  };

  // Gaps between the groups are the classic separators.
  for (const ToolRow& row : tools.Rows()) {
    QAction* a = button(row.name, row.picture, &row.tip, row.left);
    a->setCheckable(true);
    // Stored as a QObject pointer because CurrentTool asks the variant for exactly that type
    // before casting down; change both together.
    a->setData(QVariant::fromValue(static_cast<QObject*>(row.tool)));
    tools_->addAction(a);
  }
  // Needs at least one row in the table.
  tools_->actions().front()->setChecked(true);
  command("OstTree", Picture::Tree, &texts::kTreeTip, 140, &ToolBar::treeRequested);
  command("Obnov", Picture::Refresh, &texts::kRefreshTip, 194, &ToolBar::refreshRequested);
  command("SaveButton", Picture::Save, &texts::kSaveTip, 248, &ToolBar::saveRequested);
  command("LoadButton", Picture::Load, nullptr, 276, &ToolBar::openRequested);
  command("Clear", Picture::Clear, &texts::kClearTip, 361, &ToolBar::clearRequested);

  clock_ = new Clock(this);
  clock_->setGeometry(kEdge + 609, kEdge + kTop, 66, kButton);
}

const std::vector<ToolBar::ButtonKey>& ToolBar::Keys() {
  // Save and Open have theirs among the window's commands already.
  static const std::vector<ButtonKey> keys = {
      {"New", "NewKeyAction", QKeySequence(Qt::Key_1)},
      {"Per", "PerKeyAction", QKeySequence(Qt::Key_2)},
      {"Del", "DelKeyAction", QKeySequence(Qt::Key_3)},
      {"Put", "PutKeyAction", QKeySequence(Qt::Key_4)},
      {"OstTree", "OstTreeKeyAction", QKeySequence(Qt::CTRL | Qt::Key_B)},
      {"Obnov", "ObnovKeyAction", QKeySequence(Qt::Key_F5)},
      {"Clear", "ClearKeyAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
  };
  return keys;
}

void ToolBar::Press(const char* button) {
  // A click toggles, so pressing the tool that is already down lifts it: Press("New") straight
  // after construction leaves no tool chosen. An unknown name does nothing.
  if (auto* b = findChild<QToolButton*>(button, Qt::FindDirectChildrenOnly)) b->click();
}

Tool* ToolBar::CurrentTool() const {
  const QAction* checked = tools_->checkedAction();
  return checked ? qobject_cast<Tool*>(checked->data().value<QObject*>()) : nullptr;
}

}  // namespace ui
