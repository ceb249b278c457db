/*
 * Builds the window and routes its events. Surface clicks and moves, tool bar commands, clock
 * ticks and circle mouse events pass through Guarded, which finishes a pending repaint before it
 * runs the handler. A repaint is asked for with Invalidate, which draws nothing but sets a flag;
 * RepaintIfPending later wipes the canvas and draws the network afresh, before the surface is
 * painted or read or the next handler runs. The store calls back into the window to destroy
 * circles and to ask for repaints, so those callbacks are set before FormCreate resets the
 * network.
 */
#include "ui/unit1.h"

#include <QApplication>
#include <QPalette>

#include "drawing/paint.h"
#include "model/spanning_tree.h"
#include "platform/fonts.h"
#include "platform/time_text.h"
#include "ui/icons.h"

namespace ui {

// The canvas takes its pixel ratio from qApp in the initialiser list, so the application object
// must exist before this window is made.
TForm1::TForm1(platform::Prompts& prompts)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      canvas({kClientWidth, kClientHeight}, qApp->devicePixelRatio()),
      prompts_(prompts) {
  setObjectName("Form1");
  setWindowTitle(platform::kAppTitle);
  setFixedSize(kClientWidth, kClientHeight);
  move(202, 131);
  setFont(platform::SansFont(11));
  setWindowIcon(WindowIcon());
  setToolTip(QStringLiteral("Окрыть"));
  setAutoFillBackground(true);

  canvas.SetFont(font());
  canvas.Fill(WindowColor());
  Surface = new platform::SurfaceWidget(this, canvas);
  Surface->setObjectName("DrawingArea");
  Surface->setGeometry(0, 0, kClientWidth, kClientHeight);
  Surface->beforePaint = [this] { RepaintIfPending(); };
  Surface->onClick = [this] { Guarded([this] { FormClick(); }); };
  Surface->onMouseMove = [this](int x, int y) { Guarded([=, this] { FormMouseMove(x, y); }); };
  // During a full repaint the changed rectangles are dropped: Invalidate has already asked for an
  // update of the whole surface, and an update requested from inside a paint would queue one more
  // paint.
  canvas.changed = [this](const QRect& r) {
    if (!repainting_) Surface->update(r);
  };

  store.destroyCircle = [this](model::Circle* c) { DestroyCircle(c); };
  store.invalidate = [this] { Invalidate(); };

  BuildToolBar();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Single shot because Timer1Timer starts it again with a freshly computed delay, so a late tick
  // does not push back those after it.
  Timer1->setSingleShot(true);
  // A coarse timer would wake early and poll again just before the second.
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
  // The first tick comes as soon as the event loop runs, then one per second.
  Timer1->start(0);

  FormCreate();
}

// The store, its callbacks and the child widgets still exist while this body runs, so the circles
// can be released through DestroyCircle here.
TForm1::~TForm1() { FormDestroy(); }

// Positions are fixed pixels with no layout: each item starts where the one before it ends.
// ToolButton2 starts at 114 and is 26 wide, so OstTree starts at 140; ToolButton3 fills 389 to
// 609, where the clock starts. Changing one width means shifting everything to its right.
void TForm1::BuildToolBar() {
  ToolBar1 = new QFrame(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setGeometry(0, 0, kClientWidth, 34);
  ToolBar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ToolBar1->setLineWidth(2);

  auto button = [this](const char* name, Picture picture, const QString& tip, int left) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setGeometry(left, 2, 28, 28);
    b->setAutoRaise(false);
    b->setIcon(ToolIcon(picture));
    b->setIconSize({20, 20});
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  auto separator = [this](const char* name, int left, int width) {
    auto* s = new QWidget(ToolBar1);
    s->setObjectName(name);
    s->setGeometry(left, 2, width, 28);
    return s;
  };

  New = button("New", Picture::NewVertex, QStringLiteral("Новая вершина"), 2);
  Per = button("Per", Picture::MoveVertex, QStringLiteral("Перемещение вершины"), 30);
  Del = button("Del", Picture::DeleteVertex, QStringLiteral("Удалить вешину"), 58);
  Put = button("Put", Picture::AddPath, QStringLiteral("Добавить путь"), 86);
  ToolButton2 = separator("ToolButton2", 114, 26);
  OstTree = button("OstTree", Picture::Tree, QStringLiteral("Построить остовное дерево"), 140);
  ToolButton1 = separator("ToolButton1", 168, 26);
  Obnov = button("Obnov", Picture::Refresh, QStringLiteral("Обновить"), 194);
  ToolButton4 = separator("ToolButton4", 222, 26);
  SaveButton = button("SaveButton", Picture::Save, QStringLiteral("Сохранить"), 248);
  LoadButton = button("LoadButton", Picture::Load, QString(), 276);
  ToolButton5 = separator("ToolButton5", 304, 57);
  Clear = button("Clear", Picture::Clear, QStringLiteral("Очистить окно"), 361);
  ToolButton3 = separator("ToolButton3", 389, 220);

  Clock = new QLabel(QStringLiteral("00:00:00 "), ToolBar1);
  Clock->setObjectName("Clock");
  Clock->setGeometry(609, 2, 66, 28);
  Clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Clock->setFont(platform::ChanceryFont(19));
  Clock->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // One group in which at most one tool is down and all may be up.
  for (QToolButton* tool : {New, Per, Del, Put}) {
    tool->setCheckable(true);
    connect(tool, &QToolButton::toggled, this, [this, tool](bool down) {
      // Only a tool going down acts. The others it raises emit toggled(false) and stop at this
      // check, so the calls do not go round in circles. A click on the tool that is already down
      // just raises it, which leaves none down.
      if (!down) return;
      for (QToolButton* other : {New, Per, Del, Put}) {
        if (other != tool) other->setChecked(false);
      }
    });
  }
  New->setChecked(true);

  auto command = [this](QToolButton* b, void (TForm1::*handler)()) {
    connect(b, &QToolButton::clicked, this,
            [this, handler] { Guarded([=, this] { (this->*handler)(); }); });
  };
  command(OstTree, &TForm1::OstTreeClick);
  command(Obnov, &TForm1::ObnovClick);
  command(Clear, &TForm1::ClearClick);
  command(SaveButton, &TForm1::SaveButtonClick);
  command(LoadButton, &TForm1::LoadButtonClick);
}

// Read from the palette at each call, so a wipe uses the window colour of that moment.
QColor TForm1::WindowColor() const { return palette().color(QPalette::Window); }

void TForm1::Guarded(const std::function<void()>& handler) {
  // A repaint that was asked for lands before the next event is handled, so
  // a tool never draws onto a picture that is about to be wiped.
  RepaintIfPending();
  platform::RunHandler(prompts_, this, handler);
}

// Runs at the start and again from ClearClick. Setting ClickCount to 0 drops a path whose first
// vertex was already picked.
void TForm1::FormCreate() {
  store.ResetNetwork();
  ClickCount = 0;
  canvas.SetFontColor(platform::ToQColor(drawing::kBlue));
  canvas.SetPenWidth(2);
}

// Wipes the canvas directly instead of through Invalidate. The fill starts near the middle, about
// (339, 231) for the 679 by 462 client area, which lies on the surface even when the frame adds a
// little.
void TForm1::ClearClick() {
  canvas.SetBrushColor(WindowColor());
  canvas.SetBrushStyle(platform::BrushStyle::Solid);
  // The border colour names the window colour itself, which matches no
  // pixel, so the fill covers the whole surface.
  canvas.FloodFill(frameGeometry().width() / 2, frameGeometry().height() / 2, std::nullopt);
  store.FreeVertexCircles();
  FormCreate();
}

void TForm1::Form1Paint() { drawing::Form1Paint(store, canvas); }

void TForm1::FormDestroy() { store.FreeVertexCircles(); }

void TForm1::Timer1Timer() {
  Clock->setText(platform::TimeText());
  ArmClock();
}

void TForm1::ArmClock() { Timer1->start(platform::MsToNextSecond()); }

// Compaction comes before the tree is built, so the network may have changed even when no tree can
// be made. The repaint is therefore asked for after the warning as well as after success.
void TForm1::OstTreeClick() {
  store.CompactVertices();
  if (!model::BuildSpanningTree(store))
    prompts_.Warning(this, QStringLiteral("Ошибка"), kNoTreeMessage);
  Invalidate();
}

void TForm1::ObnovClick() {
  store.ClearTreeMarks();
  Invalidate();
}

void TForm1::DrawPath(const Circle& first, const Circle& second, std::int32_t length) {
  drawing::DrawPath(canvas, first, second, length);
}

// Requests made before the repaint happens merge into one, since each sets the same flag and a
// single redraw clears it.
void TForm1::Invalidate() {
  repaintPending_ = true;
  Surface->update();
}

// The pending flag is cleared before drawing, so a request made during the drawing stays set for
// the next call instead of being lost.
void TForm1::RepaintIfPending() {
  if (!repaintPending_) return;
  repaintPending_ = false;
  repainting_ = true;
  canvas.Fill(WindowColor());
  Form1Paint();
  repainting_ = false;
}

const QImage& TForm1::SurfaceImage() {
  RepaintIfPending();
  return canvas.Image();
}

// The circle is a child of Surface, so its position is in the surface's pixels and it is freed
// with the surface at the latest.
TForm1::Circle* TForm1::MakeCircle() {
  auto* c = new Circle(Surface);
  c->onMouseMove = [this](Circle* s, Qt::MouseButton, int x, int y) {
    Guarded([=, this] { ShapeMouseMove(s, x, y); });
  };
  c->onMouseUp = [this](Circle* s, Qt::MouseButton b, int x, int y) {
    Guarded([=, this] { ShapeMouseUp(s, b, x, y); });
  };
  return c;
}

TForm1::Circle* TForm1::MakeVertexCircle() {
  Circle* c = MakeCircle();
  c->onMouseDown = [this](Circle* s, Qt::MouseButton b, int x, int y) {
    Guarded([=, this] { ShapeMouseDown(s, b, x, y); });
  };
  return c;
}

// Serves the store for vertex circles and EndDrag for the ghost, so the circle must be one that
// MakeCircle made. A QPointer to it stays set until the deferred deletion happens, so callers
// clear their own pointers.
void TForm1::DestroyCircle(model::Circle* circle) {
  // The circle may be the one whose press is being handled: it leaves the
  // window now and is freed once its event is done.
  auto* widget = dynamic_cast<Circle*>(circle);
  widget->hide();
  widget->deleteLater();
}

}  // namespace ui
