/*
 * Drives the main window with simulated input and answers the dialogs it raises. RecordingPrompts
 * hands out answers the test has queued; a dialog or menu that runs for real is instead handled by
 * a callback, armed before the input that opens it. WindowTest makes a fresh window for the test
 * and builds its clicks, gestures and lookups on object names, reporting a missing widget as a
 * test failure. FileWindowTest adds a temporary folder, and its loads and drops wait for the file
 * read to end before they return.
 */
#include "tests/ui/window_fixture.h"

#include <QClipboard>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "drawing/path_geometry.h"
#include "formats/network_file.h"
#include "ui/texts.h"

namespace ui::testing {

// Takes one answer off the front of the queue, so answers are used in the order the test pushed
// them. The real dialog is passed as a callable and runs only for a RealDialog answer.
template <class Real>
std::optional<QString> RecordingPrompts::Answer(std::deque<FileAnswer>& queue, const char* what,
                                                Real real) {
  // An unexpected question fails the test but is answered as a cancel, so the window carries on
  // instead of blocking in a dialog nobody will close.
  if (queue.empty()) {
    ADD_FAILURE() << "the " << what << " dialog was asked for, and the test has no answer";
    return std::nullopt;
  }
  const FileAnswer a = queue.front();
  queue.pop_front();
  switch (a.kind) {
    case FileAnswer::Kind::Name:
      return a.name;
    case FileAnswer::Kind::Cancel:
      return std::nullopt;
    case FileAnswer::Kind::RealDialog:
      return real();
  }
  return std::nullopt;
}

// The preset is recorded before the answer is looked up, so a cancelled save leaves it behind too;
// OfferedName relies on this.
std::optional<QString> RecordingPrompts::SaveFileName(QWidget* owner, const QString& preset) {
  savePresets.push_back(preset);
  return Answer(saveAnswers, "save", [&] { return QtPrompts::SaveFileName(owner, preset); });
}

std::optional<QString> RecordingPrompts::OpenFileName(QWidget* owner) {
  return Answer(openAnswers, "open", [&] { return QtPrompts::OpenFileName(owner); });
}

std::optional<QString> RecordingPrompts::SavePictureName(QWidget* owner) {
  return Answer(pictureAnswers, "picture", [&] { return QtPrompts::SavePictureName(owner); });
}

std::optional<QString> RecordingPrompts::ImportFileName(QWidget* owner) {
  return Answer(importAnswers, "import", [&] { return QtPrompts::ImportFileName(owner); });
}

std::optional<QString> RecordingPrompts::ExportFileName(QWidget* owner) {
  return Answer(exportAnswers, "export", [&] { return QtPrompts::ExportFileName(owner); });
}

// Counted before the queue is consulted, so a question without an answer is counted as well.
std::optional<QString> RecordingPrompts::PathLength(QWidget* owner) {
  ++lengthsAsked;
  return Answer(lengthAnswers, "length", [&] { return WindowPrompts::PathLength(owner); });
}

namespace {
// Inside the client area, and away from where any test clicks.
constexpr QPoint kUnusedCorner(MainWindow::kClientWidth - 2, MainWindow::kClientHeight - 2);
}  // namespace

// The assertions return from this function alone, so a derived SetUp must check HasFatalFailure
// before it uses the window.
void WindowTest::SetUp() {
  guard_ = std::make_unique<ModalGuard>();
  form = std::make_unique<MainWindow>(WindowPrompts());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get())) << "the main window never showed";
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << "the main window never became active";
  // The pointer may still stand where the last test left it, and a move to
  // the same place is not delivered: start from a corner no test uses.
  QTest::mouseMove(Win(), kUnusedCorner);
}

// The order matters: the guard is questioned first, leftover modals are closed before the window
// they may belong to is destroyed, and the guard itself goes after the window and its deferred
// deletions.
void WindowTest::TearDown() {
  guard_->ExpectAllDone();
  ModalGuard::CloseModals();
  form.reset();
  FlushDeletes();
  guard_.reset();
  // A cursor left behind by a failed drag would spoil the next test.
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

// Runs the event loop until the read ends or the deadline passes; a timeout is recorded and the
// test goes on. Deferred deletions are flushed because a widget awaiting deletion is still a child
// of the form and would turn up in the lookups by name.
void WindowTest::FinishReads() {
  if (!QTest::qWaitFor([this] { return !form->ReadingFile(); }, kDeadlineMs)) {
    ADD_FAILURE() << "the read of a file did not end";
  }
  FlushDeletes();
}

void WindowTest::KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // A closed dialog's deactivation may still be on its way.
  QCoreApplication::processEvents();
  // Qt matches a window's shortcuts only while that window is active, so a key sent too early
  // would have no effect.
  if (!form->isActiveWindow()) {
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) ADD_FAILURE() << "the window never became active";
  }
  QTest::keyClick(form.get(), key, modifiers);
}

// Returns null after recording the failure, so callers have to check the pointer, as ClickButton
// and IsDown do.
QToolButton* WindowTest::Button(const char* name) const {
  auto* b = form->findChild<QToolButton*>(name);
  if (b == nullptr) ADD_FAILURE() << "no tool button named " << name;
  return b;
}

void WindowTest::ClickButton(const char* name) {
  if (QToolButton* b = Button(name)) QTest::mouseClick(b, Qt::LeftButton);
}

bool WindowTest::IsDown(const char* name) const {
  const QToolButton* b = Button(name);
  return b != nullptr && b->isChecked();
}

// The tool is clicked only if it is not already down, so a run of vertices leaves the chosen tool
// alone.
void WindowTest::AddVertex(QPoint p) {
  if (!IsDown("New")) ClickButton("New");
  Click(p);
}

// All circles are placed before the paths, because a Join names its ends by slot and both must
// exist to be clicked.
void WindowTest::Build(std::initializer_list<QPoint> centres, std::initializer_list<Join> paths) {
  for (const QPoint centre : centres) AddVertex(centre);
  for (const Join& j : paths) JoinWithPath(j.a, j.b, j.length);
}

// Two paths over three vertices, 1-2 of length 7 and 2-3 of length 5, already form the one
// possible spanning tree, so both must end up marked.
void WindowTest::BuildThreeVertexTree() {
  Build({{100, 100}, {300, 150}, {200, 300}}, {{1, 2, "7"}, {2, 3, "5"}});
  ClickButton("OstTree");
  ASSERT_TRUE(Marked(1, 2) && Marked(2, 3));
}

// Expects exactly one visible match. With none it returns null, with several the last one found;
// either way the failure is recorded.
platform::VertexCircle* WindowTest::Circle(int slot) const {
  const QString name = QStringLiteral("Shape%1").arg(slot);
  platform::VertexCircle* found = nullptr;
  int visible = 0;
  for (auto* c : form->findChildren<platform::VertexCircle*>(name)) {
    if (c->isHidden()) continue;
    found = c;
    ++visible;
  }
  if (visible != 1) ADD_FAILURE() << visible << " visible circles named " << name.toStdString();
  return found;
}

std::vector<platform::VertexCircle*> WindowTest::VisibleCircles() const {
  std::vector<platform::VertexCircle*> shown;
  for (auto* c : form->findChildren<platform::VertexCircle*>()) {
    if (!c->isHidden()) shown.push_back(c);
  }
  return shown;
}

// Null is an ordinary result here and no failure, so a test can also ask whether the ghost is
// absent.
platform::VertexCircle* WindowTest::Ghost() const {
  for (auto* c : form->findChildren<platform::VertexCircle*>("DragGhost")) {
    if (!c->isHidden()) return c;
  }
  return nullptr;
}

// For a missing circle the point lies far outside the client area, so a click there cannot hit
// another circle; Circle has already recorded the failure.
QPoint WindowTest::CentreOf(int slot) const {
  const platform::VertexCircle* c = Circle(slot);
  return c == nullptr ? QPoint(-1000, -1000)
                      : c->pos() + QPoint(drawing::kRadius, drawing::kRadius);
}

PathTool::State WindowTest::GestureState() const {
  const auto* tool = form->findChild<PathTool*>();
  if (tool == nullptr) {
    ADD_FAILURE() << "the window has no path tool";
    return PathTool::State::Idle;
  }
  return tool->GestureState();
}

// Quietly null when there is no dialog, since the wait in WhenLengthDialogShows polls it before
// the dialog exists.
ui::LengthDialog* WindowTest::Dialog() const {
  return form->findChild<ui::LengthDialog*>("LengthDialog");
}

QLineEdit* WindowTest::DialogEdit() const {
  ui::LengthDialog* d = Dialog();
  auto* edit = d ? d->findChild<QLineEdit*>("LengthEdit") : nullptr;
  if (edit == nullptr) ADD_FAILURE() << "no LengthEdit in the length dialog";
  return edit;
}

QPushButton* WindowTest::DialogOk() const {
  ui::LengthDialog* d = Dialog();
  auto* ok = d ? d->findChild<QPushButton*>("OkButton") : nullptr;
  if (ok == nullptr) ADD_FAILURE() << "no OkButton in the length dialog";
  return ok;
}

void WindowTest::WhenLengthDialogShows(std::function<void()> act) {
  // Comparing addresses tells whether the window was given the recording prompts. Only those read
  // the queue; for any others the entry would just be left over.
  if (&WindowPrompts() == &prompts) prompts.lengthAnswers.push_back(FileAnswer::RealDialog());
  OnceReady(
      "the length dialog",
      [this] {
        ui::LengthDialog* d = Dialog();
        // Visible is not enough: the dialog must also be the active modal window, or keys typed by
        // the callback could arrive before it has the focus.
        return d != nullptr && d->isVisible() && QApplication::activeModalWidget() == d &&
               d->isActiveWindow();
      },
      std::move(act));
}

// The text is captured by value because the callback runs after this returns. With enter false the
// dialog stays open, holding the typed text.
void WindowTest::AnswerDialogWith(const QString& text, bool enter) {
  WhenLengthDialogShows([this, text, enter] {
    QTest::keyClicks(DialogEdit(), text);
    if (enter) QTest::keyClick(DialogEdit(), Qt::Key_Return);
  });
}

void WindowTest::JoinWithPath(int a, int b, const QString& text) {
  // The real prompts have only the real dialog.
  if (&WindowPrompts() != &prompts) return JoinThroughDialog(a, b, text);
  if (!IsDown("Put")) ClickButton("Put");
  Click(CentreOf(a));
  // Queued between the two clicks: the second asks for the length, and a question raised by the
  // first would find the queue empty and fail the test.
  prompts.lengthAnswers.push_back(FileAnswer::Typed(text));
  Click(CentreOf(b));
}

void WindowTest::JoinThroughDialog(int a, int b, const QString& text) {
  if (!IsDown("Put")) ClickButton("Put");
  Click(CentreOf(a));
  // Armed before the second click, as that click is what opens the dialog.
  AnswerDialogWith(text);
  Click(CentreOf(b));
}

// A right press and release at p; act runs on each popup menu that opens,
// which is closed afterwards if act left it open. Returns how many opened.
int WindowTest::RightPress(QPoint p, std::function<void(QMenu*)> act) {
  int menus = 0;
  // Polls from inside the menu's own loop; a menu that never opens leaves
  // nothing waiting, so no deadline is needed here beyond the guard's.
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) return;
    // Stopped before act runs, because act may spin the event loop and another tick would then
    // handle the same menu again. One call therefore deals with at most one menu, and the result
    // is 0 or 1.
    poll.stop();
    ++menus;
    if (act) act(menu);
    if (menu->isVisible()) menu->close();
  });
  poll.start();
  Move(p);
  Press(p, Qt::RightButton);
  Release(p, Qt::RightButton);
  poll.stop();
  return menus;
}

// The menu's entries as a user reads them; a separator is "-", a disabled entry in brackets.
QStringList WindowTest::Entries(const QMenu* menu) {
  QStringList shown;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      shown << "-";
    } else {
      // A disabled entry "Open", for instance, is listed as "[Open]".
      shown << (a->isEnabled() ? a->text() : "[" + a->text() + "]");
    }
  }
  return shown;
}

// Clicks the entry with that text, as a user does; fails when there is none.
void WindowTest::Choose(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) {
      // The action's rectangle is in the menu's own coordinates, which is what the click expects.
      // The loop is left right after it, since choosing an entry may change the menu's actions.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      return;
    }
  }
  ADD_FAILURE() << "no entry " << text.toStdString() << " in "
                << Entries(menu).join(" | ").toStdString();
}

void WindowTest::ChooseInContextMenu(const QString& entry) {
  const int menus = RightPress({400, 300}, [&](QMenu* m) { Choose(m, entry); });
  EXPECT_EQ(menus, 1) << "the context menu did not open";
}

// The report is read from a callback while show is running, into the local r. If no report opens,
// opened stays false and the lists stay empty.
WindowTest::Report WindowTest::ReadReport(const std::function<void()>& show) {
  Report r;
  // Emptied first, so that text found later must come from the copy button and not from an earlier
  // test.
  QGuiApplication::clipboard()->clear();
  OnceReady(
      "the tree report",
      [] {
        QWidget* m = QApplication::activeModalWidget();
        return m != nullptr && m->objectName() == "TreeReport" && m->isVisible();
      },
      [this, &r] {
        auto* report = static_cast<QDialog*>(QApplication::activeModalWidget());
        r.opened = true;
        r.caption = report->windowTitle();
        // A deep copy, so later painting on the surface cannot alter what the test compares.
        r.surface = form->SurfaceImage().copy();
        // Buttons without an object name are passed over.
        for (const QPushButton* b : report->findChildren<QPushButton*>()) {
          if (!b->objectName().isEmpty()) r.buttons << b->objectName();
        }
        if (auto* table = report->findChild<QTableWidget*>("TreeTable")) {
          // Relies on each column having a header item and each cell an item, since QTableWidget
          // returns null for those that were not set.
          for (int c = 0; c < table->columnCount(); ++c) {
            r.headers << table->horizontalHeaderItem(c)->text();
          }
          for (int i = 0; i < table->rowCount(); ++i) {
            QStringList row;
            for (int c = 0; c < table->columnCount(); ++c) row << table->item(i, c)->text();
            r.rows.push_back(row);
          }
        }
        if (auto* total = report->findChild<QLabel*>("TreeTotal")) r.total = total->text();
        for (const QLabel* l : report->findChildren<QLabel*>()) r.labels << l->text();
        auto* copy = report->findChild<QPushButton*>("CopyButton");
        if (copy == nullptr) {
          ADD_FAILURE() << "the report has no CopyButton";
        } else {
          QTest::mouseClick(copy, Qt::LeftButton);
        }
        r.copied = QGuiApplication::clipboard()->text();
        // Done last: it closes the report, and everything above reads from its live widgets.
        report->reject();
      });
  show();
  return r;
}

// The frame includes the title bar and borders. Its corner is mapped into the form's coordinates,
// so it can be compared with positions in the window; without a dialog the rectangle is empty.
QRect WindowTest::DialogArea() const {
  const ui::LengthDialog* d = Dialog();
  if (d == nullptr) return {};
  const QRect frame = d->frameGeometry();
  return {form->mapFromGlobal(frame.topLeft()), frame.size()};
}

// Scans 82 by 14 image pixels from just left of the anchor and measures between the outermost blue
// ones. Leftmost 101 and rightmost 115 give 15; no blue at all gives -1.
int LabelWidth(const QImage& image, QPoint anchor) {
  int lo = INT_MAX, hi = -1;
  for (int y = anchor.y(); y < anchor.y() + 14; ++y) {
    for (int x = anchor.x() - 2; x < anchor.x() + 80; ++x) {
      const QColor c = image.pixelColor(x, y);
      // Faint edge pixels are left out: (0, 0, 255) counts, but (128, 128, 255) does not, as its
      // red is not below 120.
      if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  }
  return hi < 0 ? -1 : hi - lo + 1;
}

void FileWindowTest::SetUp() {
  ASSERT_TRUE(folder_.isValid()) << folder_.errorString().toStdString();
  WindowTest::SetUp();
}

void FileWindowTest::Write(const QString& path, const std::string& text) {
  // Binary mode keeps "\r\n" as written, where text mode on Windows would make it "\r\r\n". The
  // temporary stream closes at the end of the statement, so the file is complete before the window
  // opens it.
  std::ofstream(path.toStdString(), std::ios::binary) << text;
}

std::string FileWindowTest::Read(const QString& path) {
  return formats::ReadFileText(path.toStdString());
}

void FileWindowTest::OpenAtStart(const QString& path) {
  form->OpenAtStart(path);
  FinishReads();
}

// The answer must be queued before the click that asks for it. The read may go on after the click
// returns, hence the wait.
void FileWindowTest::LoadThroughOpen(const QString& path) {
  prompts.openAnswers.push_back(FileAnswer::Name(path));
  ClickButton("LoadButton");
  FinishReads();
}

// The file name is fixed, so a second Load in the same test overwrites the first file.
void FileWindowTest::Load(const std::string& text) {
  Write(Path("fixture.rbv"), text);
  LoadThroughOpen(Path("fixture.rbv"));
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
}

std::vector<std::string> FileWindowTest::FolderEntries() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Dir())) {
    names.push_back(e.path().filename().string());
  }
  // Directory iteration has no defined order; sorting lets tests compare against a plain list.
  std::sort(names.begin(), names.end());
  return names;
}

FileWindowTest::Dropped FileWindowTest::DropMime(const QMimeData& mime) {
  // Sent to the native window as the platform's drag does, over the drawing area.
  const QPoint at(400, 300);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(Win(), &enter);
  Dropped dropped{enter.isAccepted(), false};
  // The drop follows only an accepted enter and carries the action the window settled on there; a
  // refused drag is ended with a leave event instead.
  if (dropped.entered) {
    QDropEvent drop(at, enter.dropAction(), &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Win(), &drop);
    dropped.accepted = drop.isAccepted();
    FinishReads();
  } else {
    QDragLeaveEvent leave;
    QApplication::sendEvent(Win(), &leave);
  }
  FlushDeletes();
  return dropped;
}

bool FileWindowTest::DropFile(const QString& path) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  const Dropped dropped = DropMime(mime);
  return dropped.entered && dropped.accepted;
}

// Cancels the save, so no name reaches the window, and reads the latest preset recorded; the
// result is empty if there is none yet.
QString FileWindowTest::OfferedName() {
  prompts.saveAnswers.push_back(FileAnswer::Cancel());
  ClickButton("SaveButton");
  return prompts.savePresets.empty() ? QString() : prompts.savePresets.back();
}

}  // namespace ui::testing
