// The circles' vertex numbers, turned on and off by the context menu and its
// key: off, the picture is exactly what it was; on, each circle holds its
// number and nothing else changes; the pictures show them; the choice is
// remembered in the settings the window is told to keep.
#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "tests/ui/svg_shapes.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::FileAnswer;
using testing::kAqua, testing::kSkyBlue, testing::kTreeVertex;

// Eleven vertices, so that one number has two digits; 1-2, 2-3 and 3-11 carry
// paths whose lines and labels run between the circles.
const std::string kNumberedNetwork =
    "1 40 100\r\n"
    "2 140 100 1 7\r\n"
    "3 240 100 2 5\r\n"
    "4 340 100\r\n"
    "5 440 100\r\n"
    "6 540 100\r\n"
    "7 40 250\r\n"
    "8 140 250\r\n"
    "9 240 250\r\n"
    "10 340 250\r\n"
    "11 440 250 3 12\r\n";

// The luminance of a colour, as contrast ratios take it.
double Luminance(QColor c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

class VertexNumbers : public testing::FileWindowTest {
 protected:
  void SetUp() override {
    FileWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Load(kNumberedNetwork);
  }

  QAction* Toggle() const { return form->findChild<QAction*>("NumbersAction"); }
  void ChooseNumbers() { ChooseInContextMenu("Номера вершин"); }
  // The window as shown, its tool bar blanked: the clock there may turn a
  // second between two looks.
  QImage Grab() {
    QImage shown = Screen().convertToFormat(QImage::Format_RGB32);
    const int bar = qRound(ToolBar::kHeight * shown.devicePixelRatio());
    for (int y = 0; y < std::min(bar, shown.height()); ++y) {
      std::fill_n(reinterpret_cast<QRgb*>(shown.scanLine(y)), shown.width(), qRgb(0, 0, 0));
    }
    return shown;
  }

  // The circle's box in the window's pixels, and whether a pixel lies inside
  // its outline.
  QRect Box(int slot) const {
    const qreal dpr = form->devicePixelRatio();
    const model::Position p = Net().PositionOf(static_cast<model::Slot>(slot));
    return QRect(QPoint(p.left, p.top) * dpr, QSize(30, 30) * dpr);
  }
  bool Inside(int slot, QPoint px) const {
    const qreal dpr = form->devicePixelRatio();
    const QPointF centre = QRectF(Box(slot)).center();
    const QPointF at = QPointF(px) + QPointF(0.5, 0.5);
    return std::hypot(at.x() - centre.x(), at.y() - centre.y()) < 13 * dpr;
  }
  // The circle's box with what lies outside its outline blanked.
  QImage Interior(const QImage& image, int slot) const {
    const QRect box = Box(slot);
    QImage inside = image.copy(box);
    for (int y = 0; y < box.height(); ++y) {
      for (int x = 0; x < box.width(); ++x) {
        if (!Inside(slot, box.topLeft() + QPoint(x, y))) inside.setPixel(x, y, 0);
      }
    }
    return inside;
  }
  // The pixels of a circle that the numbers changed: their count, their
  // middle, and the one that contrasts least with the fill.
  struct Ink {
    int pixels = 0;
    QPointF middle;
    QColor darkest = Qt::white;
  };
  Ink InkOf(int slot, const QImage& on, const QImage& off) const {
    Ink ink;
    QPointF sum;
    const QRect box = Box(slot);
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        if (on.pixel(x, y) == off.pixel(x, y)) continue;
        ++ink.pixels;
        sum += QPointF(x + 0.5, y + 0.5);
        if (Luminance(on.pixelColor(x, y)) < Luminance(ink.darkest)) {
          ink.darkest = on.pixelColor(x, y);
        }
      }
    }
    if (ink.pixels > 0) ink.middle = sum / ink.pixels;
    return ink;
  }
};

TEST_F(VertexNumbers, OffAtFirstAndTurnedOffLeaveThePictureAsItWas) {
  ASSERT_NE(Toggle(), nullptr);
  EXPECT_TRUE(Toggle()->isCheckable());
  EXPECT_FALSE(Toggle()->isChecked());
  const QImage before = Grab();
  for (int i = 1; i <= Net().VertexCount(); ++i) EXPECT_FALSE(Circle(i)->Numbered());

  // By the key on, by the menu off; and by the menu on, by the key off.
  for (const bool keyFirst : {true, false}) {
    SCOPED_TRACE(keyFirst ? "key, then menu" : "menu, then key");
    if (keyFirst) {
      KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      ChooseNumbers();
    }
    EXPECT_TRUE(Toggle()->isChecked());
    EXPECT_NE(Grab(), before) << "the numbers show";
    if (keyFirst) {
      ChooseNumbers();
    } else {
      KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_FALSE(Toggle()->isChecked());
    EXPECT_EQ(Grab(), before) << "pixel for pixel as before";
  }
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(VertexNumbers, EachCircleHoldsItsNumberAndNothingOutsideChanges) {
  const QImage off = Grab();
  KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  const QImage on = Grab();
  ASSERT_EQ(on.size(), off.size());
  const int count = Net().VertexCount();
  int outside = 0;
  for (int y = 0; y < on.height(); ++y) {
    for (int x = 0; x < on.width(); ++x) {
      if (on.pixel(x, y) == off.pixel(x, y)) continue;
      bool inCircle = false;
      for (int i = 1; i <= count && !inCircle; ++i) inCircle = Inside(i, {x, y});
      outside += !inCircle;
    }
  }
  EXPECT_EQ(outside, 0) << "pixels changed outside the circles' outlines";

  const qreal dpr = form->devicePixelRatio();
  std::map<int, int> widths;  // slot, ink pixels
  for (int i = 1; i <= count; ++i) {
    SCOPED_TRACE(i);
    const Ink ink = InkOf(i, on, off);
    ASSERT_GT(ink.pixels, 0) << "no number";
    const QPointF centre = QRectF(Box(i)).center();
    EXPECT_LT(std::abs(ink.middle.x() - centre.x()), 2.5 * dpr) << "centred across";
    EXPECT_LT(std::abs(ink.middle.y() - centre.y()), 2.5 * dpr) << "centred down";
    EXPECT_GE(Contrast(ink.darkest, kSkyBlue), 7.0);
    widths[i] = ink.pixels;
  }
  EXPECT_GT(widths[10], widths[1]) << "two digits have more ink than one";
  EXPECT_GT(widths[11], widths[1]);
  EXPECT_TRUE(prompts.errors.empty());
}

// The number reads on every fill a circle takes: the drag's aqua, and the
// tree steps' yellow, which the step view gives the circles it recolours.
TEST_F(VertexNumbers, ReadOnEveryFill) {
  ClickButton("Per");
  Circle(5)->SetFill(kTreeVertex);
  const model::Network before = Net();
  // The window mid-drag of vertex 4, which the toggle would end: each grab
  // from a drag of its own, undone after.
  auto midDrag = [&] {
    const QPoint from = CentreOf(4);
    Move(from);
    Press(from);
    Move({400, 400});
    EXPECT_EQ(Circle(4)->Fill(), kAqua);
    const QImage grab = Grab();
    Release({400, 400});
    FlushDeletes();
    KeyClick(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Net(), before);
    return grab;
  };
  const QImage off = midDrag();
  KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  const QImage on = midDrag();
  for (const auto& [slot, fill] : {std::pair{4, kAqua}, std::pair{5, kTreeVertex}}) {
    SCOPED_TRACE(slot);
    const Ink ink = InkOf(slot, on, off);
    ASSERT_GT(ink.pixels, 0);
    EXPECT_GE(Contrast(ink.darkest, fill), 7.0);
  }
  EXPECT_TRUE(prompts.errors.empty());
}

// A circle's number is its slot: removing vertex 1 gives the highest, 11,
// the number 1, drawn as the first circle's was.
TEST_F(VertexNumbers, FollowTheSlotsAsTheStoreCompacts) {
  KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  // Inside their outlines the circles differ only in the number.
  const QImage before = Grab();
  const QImage one = Interior(before, 1);
  ASSERT_NE(one, Interior(before, 11));
  // A grab paints afresh; the screen shows the new number only if the
  // circle is painted again there too.
  PaintCounter painted;
  Circle(11)->installEventFilter(&painted);
  ClickButton("Del");
  Click(CentreOf(1));
  FlushDeletes();
  ASSERT_EQ(Net().VertexCount(), 10);
  ASSERT_EQ(Net().PositionOf(1), (model::Position{440, 250}));
  EXPECT_EQ(Interior(Grab(), 1), one) << "the circle now first shows 1";
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, testing::kDeadlineMs))
      << "the circle numbered anew is painted again";
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(VertexNumbers, PicturesShowWhatTheWindowShows) {
  QWidget* area = form->findChild<QWidget*>("DrawingArea");
  const QImage offArea = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  auto exported = [&](const QString& name) {
    prompts.pictureAnswers.push_back(FileAnswer::Name(Path(name)));
    KeyClick(Qt::Key_E, Qt::ControlModifier);
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  };
  const QByteArray offSvg = exported("off.svg");
  KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  const QImage onArea = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_NE(onArea, offArea);
  EXPECT_EQ(QImage::fromData(exported("on.png")).convertToFormat(QImage::Format_RGB32), onArea);

  // Each number a text at its circle's centre, over the circles, centred on
  // its anchor; with the numbers off, only the labels are texts.
  const QByteArray svg = exported("on.svg");
  QString viewBox, error;
  const std::vector<testing::SvgShape> shapes = testing::ReadSvg(svg, &viewBox, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const std::vector<testing::SvgShape> offShapes = testing::ReadSvg(offSvg, &viewBox, &error);
  std::set<std::tuple<QString, double, double>> numbers, wanted;
  for (int i = 1; i <= Net().VertexCount(); ++i) {
    const model::Position p = Net().PositionOf(static_cast<model::Slot>(i));
    wanted.insert({QString::number(i), p.left + 15.0, p.top + 15.0});
  }
  int labels = 0, lastCircle = -1, firstNumber = -1;
  for (int k = 0; k < int(shapes.size()); ++k) {
    const testing::SvgShape& s = shapes[k];
    if (s.element == "circle") lastCircle = k;
    if (s.element != "text") continue;
    if (s.fill == "#000000") {
      if (firstNumber < 0) firstNumber = k;
      numbers.insert(
          {s.text, s.attributes.value("x").toDouble(), s.attributes.value("y").toDouble()});
    } else {
      ++labels;
    }
  }
  EXPECT_EQ(numbers, wanted);
  EXPECT_GT(firstNumber, lastCircle) << "the numbers lie over the circles";
  EXPECT_EQ(labels, 3);
  EXPECT_TRUE(svg.contains("text-anchor=\"middle\""));
  int offTexts = 0;
  for (const testing::SvgShape& s : offShapes) offTexts += s.element == "text";
  EXPECT_EQ(offTexts, 3) << "the labels alone";
  EXPECT_FALSE(offSvg.contains("text-anchor"));
  EXPECT_TRUE(prompts.errors.empty());
}

// Remembered in the settings the window keeps, a name of this test's own so
// that no other window reads it; a window not told keeps nothing.
TEST_F(VertexNumbers, RememberedForTheNextRun) {
  const QString name =
      QStringLiteral("rebrovik-numbers-test-%1").arg(QCoreApplication::applicationPid());
  QSettings(name, name).clear();
  const auto cleanUp = qScopeGuard([&] {
    QSettings settings(name, name);
    settings.clear();
    settings.sync();
    QFile::remove(settings.fileName());
  });
  form->KeepViewSettings(name);
  EXPECT_FALSE(Toggle()->isChecked()) << "off at first";
  KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Toggle()->isChecked());
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    MainWindow next(prompts);
    next.KeepViewSettings(name);
    auto* toggle = next.findChild<QAction*>("NumbersAction");
    EXPECT_EQ(toggle->isChecked(), shown);
    next.OpenAtStart(FileName(Path("fixture.rbv")));
    const QDeadlineTimer deadline(testing::kDeadlineMs);
    while (next.ReadingFile() && !deadline.hasExpired()) QTest::qWait(5);
    ASSERT_EQ(next.Network().VertexCount(), 11);
    for (auto* c : next.findChildren<platform::VertexCircle*>()) {
      EXPECT_EQ(c->Numbered(), shown) << c->objectName().toStdString();
    }
    if (shown) toggle->trigger();  // off, for the next run
  }
  MainWindow untold(prompts);
  EXPECT_FALSE(untold.findChild<QAction*>("NumbersAction")->isChecked());
  EXPECT_TRUE(prompts.errors.empty());
}

}  // namespace
}  // namespace ui
