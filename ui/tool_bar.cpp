/*
 * Builds the bar at fixed positions and reports what is chosen on it. The editing tools are
 * checkable actions in one group, and that group is the record of the current tool, which
 * CurrentTool() reads back. The remaining buttons are commands that stay unchecked and pass each
 * click on as a signal of the bar. A clock sits to their right.
 */
#include "ui/tool_bar.h"

#include <QToolButton>

#include "ui/clock.h"
#include "ui/icons.h"
#include "ui/texts.h"

namespace ui {

namespace {

// The classic tool bar's edge; the lefts below count from inside it.
constexpr int kEdge = 2;
constexpr int kTop = 2;
// The lefts passed below step by this width inside a group: 2, 30, 58, 86. The button at 86 ends
// at 114 and the next starts at 140, which leaves a gap of 26.
constexpr int kButton = 28;

}  // namespace

ToolBar::ToolBar(QWidget* parent) : QFrame(parent), tools_(new QActionGroup(this)) {
  setObjectName("ToolBar");
  setAccessibleName(texts::kToolBarName);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(kEdge);
  setAutoFillBackground(true);  // opaque, as the classic bar: nothing under it shows through
  // At most one tool is checked, and pressing the checked one again releases it, so CurrentTool()
  // can find none.
  tools_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

  // A button without a tooltip of its own lets the window's show through;
  // assistive tools read its name instead.
  auto button = [this](const char* name, Picture picture, const QString* tip, int left) {
    auto* action = new QAction(ToolIcon(picture), tip ? *tip : QString(), this);
    action->setObjectName(QStringLiteral("%1Action").arg(name));
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setDefaultAction(action);
    b->setGeometry(kEdge + left, kEdge + kTop, kButton, kButton);
    b->setAutoRaise(false);
    b->setIconSize({20, 20});
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(tip ? *tip : texts::kLoadName);
    return action;
  };
  auto tool = [&](const char* name, Picture picture, const QString& tip, int left, ToolKind t) {
    QAction* a = button(name, picture, &tip, left);
    a->setCheckable(true);
    // CurrentTool() casts this number back to ToolKind, so an action added to the group must carry
    // it.
    a->setData(static_cast<int>(t));
    tools_->addAction(a);
    return a;
  };
  auto command = [&](const char* name, Picture picture, const QString* tip, int left,
                     void (ToolBar::*signal)()) {
    QAction* a = button(name, picture, tip, left);
    // triggered() carries a checked flag, which is dropped because the bar's signal takes no
    // arguments.
    connect(a, &QAction::triggered, this, signal);
  };

  // Gaps between the groups are the classic separators.
  tool("New", Picture::NewVertex, texts::kNewTip, 2, ToolKind::Place)->setChecked(true);
  tool("Per", Picture::MoveVertex, texts::kMoveTip, 30, ToolKind::Move);
  tool("Del", Picture::DeleteVertex, texts::kDeleteTip, 58, ToolKind::Delete);
  tool("Put", Picture::AddPath, texts::kPathTip, 86, ToolKind::Path);
  command("OstTree", Picture::Tree, &texts::kTreeTip, 140, &ToolBar::treeRequested);
  command("Obnov", Picture::Refresh, &texts::kRefreshTip, 194, &ToolBar::refreshRequested);
  command("SaveButton", Picture::Save, &texts::kSaveTip, 248, &ToolBar::saveRequested);
  command("LoadButton", Picture::Load, nullptr, 276, &ToolBar::openRequested);
  command("Clear", Picture::Clear, &texts::kClearTip, 361, &ToolBar::clearRequested);

  clock_ = new Clock(this);
  clock_->setGeometry(kEdge + 609, kEdge + kTop, 66, kButton);
}

ToolKind ToolBar::CurrentTool() const {
  const QAction* checked = tools_->checkedAction();
  return checked ? static_cast<ToolKind>(checked->data().toInt()) : ToolKind::None;
}

}  // namespace ui
