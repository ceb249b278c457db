// The tree report and the length dialog on a real Wayland compositor: each
// opens as a top-level window of its own, transient for the main window,
// shown by the compositor, and works there. weston takes no synthetic input,
// so the test drives the widgets from inside the process; weston_run.sh
// starts the headless weston it runs in.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "platform/vertex_circle.h"
#include "tests/platform/modal_guard.h"
#include "ui/dialogs/length_dialog.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/texts.h"
#include "ui/translations.h"
#include "ui/window/main_window.h"

namespace ui {
namespace {

using platform::testing::kDeadlineMs;
using platform::testing::ModalGuard;

// Three vertices, 1-2 of 7 and 2-3 of 5; 1-3 is left for the path tool.
constexpr char kNetwork[] = "1 100 100\r\n2 300 150 1 7\r\n3 200 300 2 5\r\n";

// What a dialog's window was while it stood open.
struct SeenWindow {
  bool seen = false;
  QString caption;
  bool ownWindow = false;  // a window of its own, not the main window's
  bool exposed = false;
  bool transientForMain = false;
  std::optional<QPoint> onScreen;  // where the screenshot shows the dialog's pixels
};

// Where image shows needle pixel for pixel, if it does.
std::optional<QPoint> Find(const QImage& image, const QImage& needle) {
  const int w = needle.width(), h = needle.height();
  for (int y = 0; y + h <= image.height(); ++y) {
    for (int x = 0; x + w <= image.width(); ++x) {
      bool same = true;
      for (int row = 0; row < h && same; ++row) {
        same = std::equal(reinterpret_cast<const QRgb*>(needle.constScanLine(row)),
                          reinterpret_cast<const QRgb*>(needle.constScanLine(row)) + w,
                          reinterpret_cast<const QRgb*>(image.constScanLine(y + row)) + x);
      }
      if (same) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

class WaylandWindows : public ::testing::Test {
 protected:
  // The stock buttons in Russian, as the program shows them.
  static void SetUpTestSuite() {
    ui::LoadQtTranslations(*static_cast<QApplication*>(QCoreApplication::instance()));
  }

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "wayland") << "run on Qt's Wayland platform";
    ASSERT_TRUE(folder_.isValid());
    form_ = std::make_unique<MainWindow>(prompts_);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get(), kDeadlineMs))
        << "the main window never showed";
    QFile file(folder_.filePath("three.rbv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kNetwork) > 0);
    file.close();
    form_->OpenAtStart(file.fileName());
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return form_->Network().VertexCount() == 3; }, kDeadlineMs))
        << "the network did not load";
  }

  void TearDown() override {
    guard_.ExpectAllDone();
    ModalGuard::CloseModals();
    form_.reset();
  }

  void ClickButton(const char* name) {
    auto* b = form_->findChild<QToolButton*>(name);
    ASSERT_NE(b, nullptr) << "no tool button " << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  void ClickCircle(int slot) {
    auto* c = form_->findChild<platform::VertexCircle*>(QStringLiteral("Shape%1").arg(slot));
    ASSERT_NE(c, nullptr) << "no circle for vertex " << slot;
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
  }

  std::int32_t Length(int a, int b) const {
    return form_->Network().Length(static_cast<model::Slot>(a), static_cast<model::Slot>(b));
  }

  // The dialog as the window system holds it, and where the compositor's
  // screenshot shows it as it draws itself; the picture stays in
  // REBROVIK_PICTURES as name, when that names a folder.
  SeenWindow See(QWidget* dialog, const QString& name) {
    SeenWindow s;
    s.seen = true;
    s.caption = dialog->windowTitle();
    QWindow* own = dialog->windowHandle();
    s.ownWindow = dialog->isWindow() && own != nullptr && own != form_->windowHandle();
    s.exposed = own != nullptr && own->isExposed();
    s.transientForMain = own != nullptr && own->transientParent() == form_->windowHandle();
    const QString pictures = qEnvironmentVariable("REBROVIK_PICTURES", folder_.path());
    const QImage drawn = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A frame reaches the screen on weston's next repaint after its commit.
    const QImage shot = Screenshot(QDir(pictures).filePath(name), [&](const QImage& image) {
      return Find(image, drawn).has_value();
    });
    s.onScreen = Find(shot, drawn);
    return s;
  }

  // Takes screenshots until shows() holds for one or the deadline passes;
  // the last is kept at path.
  QImage Screenshot(const QString& path, const std::function<bool(const QImage&)>& shows) {
    QImage image;
    QElapsedTimer since;
    since.start();
    do {
      QTemporaryDir dir;
      QProcess shooter;
      shooter.setWorkingDirectory(dir.path());
      shooter.start(QStringLiteral("weston-screenshooter"), {});
      if (!shooter.waitForFinished(kDeadlineMs) || shooter.exitCode() != 0) {
        ADD_FAILURE() << "weston-screenshooter failed: "
                      << shooter.readAllStandardError().toStdString();
        return {};
      }
      const QStringList shots = QDir(dir.path()).entryList({"wayland-screenshot-*.png"});
      if (shots.size() != 1) {
        ADD_FAILURE() << "weston-screenshooter wrote " << shots.size() << " pictures";
        return {};
      }
      image = QImage(dir.filePath(shots.front())).convertToFormat(QImage::Format_RGB32);
      QFile::remove(path);
      QFile::copy(dir.filePath(shots.front()), path);
      if (shows(image)) break;
      QTest::qWait(100);
    } while (since.elapsed() < kDeadlineMs);
    return image;
  }

  ModalGuard guard_;
  WindowPrompts prompts_;
  QTemporaryDir folder_;
  std::unique_ptr<MainWindow> form_;
};

TEST_F(WaylandWindows, TheTreeReportOpensAsAWindowOfItsOwn) {
  ClickButton("OstTree");
  ASSERT_TRUE(form_->Network().TreeMark(1, 2) && form_->Network().TreeMark(2, 3));
  auto* action = form_->findChild<QAction*>("TreeReportAction");
  ASSERT_NE(action, nullptr);

  SeenWindow seen;
  int rows = -1;
  guard_.OnceReady(
      "the tree report",
      [] {
        QWidget* m = QApplication::activeModalWidget();
        return m != nullptr && m->objectName() == "TreeReport" && m->windowHandle() != nullptr &&
               m->windowHandle()->isExposed();
      },
      [&] {
        QWidget* report = QApplication::activeModalWidget();
        seen = See(report, "tree_report.png");
        if (auto* table = report->findChild<QTableWidget*>("TreeTable")) rows = table->rowCount();
        QTest::keyClick(report, Qt::Key_Escape);
      });
  action->trigger();

  ASSERT_TRUE(seen.seen) << "the tree report did not open";
  EXPECT_EQ(seen.caption, texts::kTreeReportCaption);
  EXPECT_TRUE(seen.ownWindow);
  EXPECT_TRUE(seen.exposed);
  EXPECT_TRUE(seen.transientForMain);
  EXPECT_EQ(rows, 3) << "the start and two picks";
  EXPECT_TRUE(seen.onScreen) << "the screenshot does not show the report";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Escape closed it";
  EXPECT_TRUE(form_->Network().TreeMark(1, 2) && form_->Network().TreeMark(2, 3));
}

TEST_F(WaylandWindows, TheLengthDialogOpensAsAWindowOfItsOwnAndStoresThePath) {
  ASSERT_EQ(Length(1, 3), 0);
  ClickButton("Put");
  ClickCircle(1);

  SeenWindow seen;
  guard_.OnceReady(
      "the length dialog",
      [this] {
        auto* d = form_->findChild<LengthDialog*>("LengthDialog");
        return d != nullptr && d->isVisible() && QApplication::activeModalWidget() == d &&
               d->windowHandle() != nullptr && d->windowHandle()->isExposed();
      },
      [&] {
        auto* d = form_->findChild<LengthDialog*>("LengthDialog");
        auto* edit = d->findChild<QLineEdit*>("LengthEdit");
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "42");
        seen = See(d, "length_dialog.png");
        QTest::keyClick(edit, Qt::Key_Return);
      });
  ClickCircle(3);

  ASSERT_TRUE(seen.seen) << "the length dialog did not open";
  EXPECT_EQ(seen.caption, texts::kLengthCaption);
  EXPECT_TRUE(seen.ownWindow);
  EXPECT_TRUE(seen.exposed);
  EXPECT_TRUE(seen.transientForMain);
  EXPECT_TRUE(seen.onScreen) << "the screenshot does not show the length dialog";
  EXPECT_EQ(Length(1, 3), 42);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter closed it";
}

}  // namespace
}  // namespace ui
