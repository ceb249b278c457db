// A main window driven through its native window as a user would. Message
// boxes are recorded, file dialogs answered from queues, and every modal
// dialog or menu is answered from a timer that gives up after a deadline, so
// a wrong step fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/step_paint.h"
#include "model/network.h"
#include "platform/prompts.h"
#include "platform/surface_canvas.h"
#include "platform/vertex_circle.h"
#include "tests/model/network_print.h"
#include "tests/platform/modal_guard.h"
#include "ui/dialogs/length_dialog.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/texts.h"
#include "ui/tools/path_tool.h"
#include "ui/window/main_window.h"

// Readable failure messages for Qt values.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QColor& c, std::ostream* os) {
  *os << "rgb(" << c.red() << "," << c.green() << "," << c.blue() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }

namespace ui::testing {

using platform::testing::kDeadlineMs;
using platform::testing::ModalGuard;

// The paint pass's colours, as the window's pixels hold them.
inline const QColor kBlack = platform::ToQColor(drawing::kBlack);
inline const QColor kLime = platform::ToQColor(drawing::kLime);
inline const QColor kBlue = platform::ToQColor(drawing::kBlue);
inline const QColor kSkyBlue = platform::ToQColor(drawing::kSkyBlue);
inline const QColor kAqua = platform::ToQColor(drawing::kAqua);
inline const QColor kCandidate = platform::ToQColor(drawing::kCandidate);
inline const QColor kNextPick = platform::ToQColor(drawing::kNextPick);
inline const QColor kTreeVertex = platform::ToQColor(drawing::kTreeVertex);

// What main() hands the real dialogs.

// One answer to a file dialog, or to the length dialog.
struct FileAnswer {
  enum class Kind { Name, Cancel, RealDialog };
  Kind kind = Kind::Cancel;
  QString name;

  static FileAnswer Name(QString n) { return {Kind::Name, std::move(n)}; }
  // The length dialog closed by OK with this text in its box.
  static FileAnswer Typed(QString text) { return {Kind::Name, std::move(text)}; }
  // A file dialog cancelled; the length dialog closed otherwise than by OK.
  static FileAnswer Cancel() { return {Kind::Cancel, {}}; }
  // The real dialog runs; the test answers it from a timer.
  static FileAnswer RealDialog() { return {Kind::RealDialog, {}}; }
};

// Records the message boxes and answers the file dialogs and the length
// dialog from its queues. A dialog asked for with an empty queue fails the
// test and is cancelled.
class RecordingPrompts : public WindowPrompts {
 public:
  std::vector<QString> errors;
  std::vector<std::pair<QString, QString>> warnings;  // caption, text
  std::deque<FileAnswer> saveAnswers, openAnswers, pictureAnswers, lengthAnswers;
  std::deque<FileAnswer> importAnswers, exportAnswers;
  std::vector<QString> savePresets;
  int lengthsAsked = 0;

  void Error(QWidget*, const QString& text) override { errors.push_back(text); }
  void Warning(QWidget*, const QString& caption, const QString& text) override {
    warnings.emplace_back(caption, text);
  }
  std::optional<QString> SaveFileName(QWidget* owner, const QString& preset) override;
  std::optional<QString> OpenFileName(QWidget* owner) override;
  std::optional<QString> SavePictureName(QWidget* owner) override;
  std::optional<QString> PathLength(QWidget* owner) override;
  std::optional<QString> ImportFileName(QWidget* owner) override;
  std::optional<QString> ExportFileName(QWidget* owner) override;

 private:
  template <class Real>
  static std::optional<QString> Answer(std::deque<FileAnswer>& queue, const char* what, Real real);
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The prompts the window is made with.
  virtual platform::Prompts& WindowPrompts() { return prompts; }

  QWindow* Win() { return form->windowHandle(); }

  void Move(QPoint p) { QTest::mouseMove(Win(), p); }
  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(Win(), b, {}, p); }
  void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(Win(), b, {}, p);
  }
  void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    Move(p);
    QTest::mouseClick(Win(), b, {}, p);
  }

  // Waits until the file the window reads, if any, is read and taken in;
  // fails the test when that takes longer than the deadline.
  void FinishReads();

  // A key pressed in the window, made active first: on the offscreen
  // platform nothing gives the activation back when a dialog closes.
  void KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  // A named control of the tool bar; fails the test when there is none.
  QToolButton* Button(const char* name) const;
  void ClickButton(const char* name);
  bool IsDown(const char* name) const;

  // Places a vertex centred on p with the New tool, as a click would.
  void AddVertex(QPoint p);
  // A path to put: its two slots and the length typed for it.
  struct Join {
    int a, b;
    const char* length;
  };
  // Places vertices centred on the points in turn, then puts the paths.
  void Build(std::initializer_list<QPoint> centres, std::initializer_list<Join> paths);
  // Three vertices, 1-2 of 7 and 2-3 of 5, and the tree built and shown.
  void BuildThreeVertexTree();

  // The visible circle named for the slot; fails the test when there is not
  // exactly one.
  platform::VertexCircle* Circle(int slot) const;
  // The circles a user can see (the drag ghost included), bottom first.
  std::vector<platform::VertexCircle*> VisibleCircles() const;
  platform::VertexCircle* Ghost() const;
  QPoint CentreOf(int slot) const;

  const model::Network& Net() const { return form->Network(); }
  std::int32_t Length(int a, int b) const {
    return Net().Length(static_cast<model::Slot>(a), static_cast<model::Slot>(b));
  }
  bool Marked(int a, int b) const {
    return Net().TreeMark(static_cast<model::Slot>(a), static_cast<model::Slot>(b));
  }
  PathTool::State GestureState() const;

  // Frees the circles that were destroyed inside their own events.
  static void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A right press and release at p; act runs on each popup menu that opens,
  // which is closed afterwards if act left it open. Returns how many opened.
  int RightPress(QPoint p, std::function<void(QMenu*)> act = {});
  // The menu's entries as a user reads them; a separator is "-", a disabled
  // entry in brackets.
  static QStringList Entries(const QMenu* menu);
  // Clicks the entry with that text, as a user does; fails when there is none.
  static void Choose(QMenu* menu, const QString& text);
  // The context menu of the empty drawing area, and an entry chosen in it.
  void ChooseInContextMenu(const QString& entry);

  // The length dialog, once the path tool has made it.
  ui::LengthDialog* Dialog() const;
  QLineEdit* DialogEdit() const;
  QPushButton* DialogOk() const;

  void OnceReady(std::string what, std::function<bool()> ready, std::function<void()> act) {
    guard_->OnceReady(std::move(what), std::move(ready), std::move(act));
  }
  // The next length question shows the real dialog, and act runs in it.
  void WhenLengthDialogShows(std::function<void()> act);
  // Types into the real length dialog as soon as it shows; Enter unless told not to.
  void AnswerDialogWith(const QString& text, bool enter = true);
  // Joins two slots with the Put tool; the length question is answered with
  // text, without showing the dialog.
  void JoinWithPath(int a, int b, const QString& text);
  // The same through the real dialog, typed into it.
  void JoinThroughDialog(int a, int b, const QString& text);

  // What the tree report shows and copies, read while it is open.
  struct Report {
    bool opened = false;
    QString caption;
    std::vector<QStringList> rows;  // empty when it has no table
    QStringList headers;
    QString total;        // the TreeTotal label, if any
    QStringList labels;   // every label's text
    QString copied;       // the clipboard after the copy button
    QStringList buttons;  // the push buttons' names
    QImage surface;       // the drawing area's surface while it is open
  };
  // Runs show (which must open the report), reads it, presses its copy
  // button and closes it.
  Report ReadReport(const std::function<void()>& show);

  QColor SurfacePixel(int x, int y) { return form->SurfaceImage().pixelColor(x, y); }
  QColor SurfacePixel(QPoint p) { return SurfacePixel(p.x(), p.y()); }
  // What the window shows, circles and tool bar included.
  QImage Screen() { return form->grab().toImage(); }
  // The length dialog's frame in the window's client coordinates.
  QRect DialogArea() const;

  RecordingPrompts prompts;
  std::unique_ptr<MainWindow> form;

 private:
  std::unique_ptr<ModalGuard> guard_;
};

// A window test with a folder of its own for the files it saves and loads,
// removed with everything in it when the test ends.
class FileWindowTest : public WindowTest {
 protected:
  void SetUp() override;

  QString Path(const QString& name) const { return folder_.filePath(name); }
  std::string Dir() const { return folder_.path().toStdString(); }
  // The bytes exactly as given, line ends included.
  static void Write(const QString& path, const std::string& text);
  static std::string Read(const QString& path);
  // The name given at start, read to the end.
  void OpenAtStart(const QString& path);
  // Opens a file through the Open button, its dialog answered with the name.
  void LoadThroughOpen(const QString& path);
  // Loads a network file of this text through the Open button; fails the
  // test when it is refused.
  void Load(const std::string& text);
  // The names in the test's folder, sorted.
  std::vector<std::string> FolderEntries() const;
  // Drops a local file on the drawing area as a file manager does; false
  // when the window refused the drag.
  bool DropFile(const QString& path);
  // What a drag of the data over the drawing area found: taken in on entering,
  // and the drop accepted.
  struct Dropped {
    bool entered, accepted;
  };
  Dropped DropMime(const QMimeData& mime);
  // The name the next save offers: the network file chosen last.
  QString OfferedName();

 private:
  QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/rebrovik-XXXXXX")};
};

// The window with the real message boxes and file dialogs, which the test
// answers from timers.
class RealPromptsWindowTest : public WindowTest {
 protected:
  platform::Prompts& WindowPrompts() override { return real_; }

 private:
  ui::WindowPrompts real_;
};

// Blue label pixels' horizontal extent in a label box at an anchor, or -1.
int LabelWidth(const QImage& image, QPoint anchor);

}  // namespace ui::testing
