// A seeded random user: thousands of actions through real events, undo and
// the context menu included, with the network's and the views' invariants
// checked after each one and every save loaded back.
#include <QExposeEvent>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "formats/network_file.h"
#include "platform/repainter.h"
#include "tests/model/network_print.h"
#include "tests/ui/window_fixture.h"
#include "ui/dialogs/window_prompts.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using testing::kDeadlineMs;
using testing::ModalGuard;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

// Answers every prompt itself, so that nothing ever waits for a person; the
// length dialog is the real one, answered from a timer.
class ScriptedPrompts : public WindowPrompts {
 public:
  std::function<std::optional<QString>()> nextSave, nextOpen, nextPicture, nextImport, nextExport;
  int errors = 0, warnings = 0;

  void Error(QWidget*, const QString&) override { ++errors; }
  void Warning(QWidget*, const QString&, const QString&) override { ++warnings; }
  std::optional<QString> SaveFileName(QWidget*, const QString&) override { return nextSave(); }
  std::optional<QString> OpenFileName(QWidget*) override { return nextOpen(); }
  std::optional<QString> SavePictureName(QWidget*) override { return nextPicture(); }
  std::optional<QString> ImportFileName(QWidget*) override { return nextImport(); }
  std::optional<QString> ExportFileName(QWidget*) override { return nextExport(); }
};

// What a reload must give back: positions and lengths.
struct Snapshot {
  std::vector<model::Position> positions;
  std::vector<std::int32_t> lengths;  // lower triangle
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot SnapshotOf(const model::Network& n) {
  Snapshot s;
  for (int i = 1; i <= n.VertexCount(); ++i) {
    const auto a = static_cast<model::Slot>(i);
    s.positions.push_back(n.PositionOf(a));
    for (int j = 1; j < i; ++j) s.lengths.push_back(n.Length(a, static_cast<model::Slot>(j)));
  }
  return s;
}

// Follows the undo history: for every command, the network it was made on,
// so that each undo can be checked against it. Kept by command, not by index,
// because the limit drops the oldest commands and shifts the rest. Looked at
// on every index change and before every event, since a step pushed onto a
// full history changes no index.
class HistoryWatch : public QObject {
 public:
  HistoryWatch(QUndoStack& stack, const model::Network& network)
      : stack_(stack), network_(network), last_(network) {
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { Observe(); });
    qApp->installEventFilter(this);
  }
  ~HistoryWatch() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject*, QEvent*) override {
    Observe();
    return false;
  }

  void Observe() {
    if (broken) return;
    const int n = stack_.count(), i = stack_.index();
    if (n == Size() && i == index_ &&
        (n == 0 || (stack_.command(0) == entries_.front().command &&
                    stack_.command(n - 1) == entries_.back().command))) {
      return;  // nothing new, or a command at work whose stack change is to come
    }
    if (n > 0) {  // the oldest dropped by the limit, or all gone below a new first
      const auto first = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.command == stack_.command(0);
      });
      const bool kept = first != entries_.end();
      if (!kept && index_ != 0) return Fail("the whole history was replaced");
      const int gone = kept ? static_cast<int>(first - entries_.begin()) : Size();
      entries_.erase(entries_.begin(), entries_.begin() + gone);
      index_ = std::max(0, index_ - gone);
      if (kept) dropped += gone;
    }
    if (i == index_ - 1 && n == Size() && stack_.command(i) == entries_[i].command) {
      ++undoChecks;
      if (!(network_ == entries_[i].before)) {
        return Fail("the undo of \"" + stack_.command(i)->text().toStdString() + "\" gave " +
                    ::testing::PrintToString(network_) +
                    " instead of the network it was made on, " +
                    ::testing::PrintToString(entries_[i].before));
      }
    } else if (i == index_ + 1 && n == Size() &&
               stack_.command(index_) == entries_[index_].command) {
      // Redone: the network the next step was made on, when there is one.
      if (i < n) {
        ++redoChecks;
        if (!(network_ == entries_[i].before)) {
          return Fail("the redo of \"" + stack_.command(index_)->text().toStdString() + "\" gave " +
                      ::testing::PrintToString(network_) + " instead of " +
                      ::testing::PrintToString(entries_[i].before));
        }
      }
    } else if (i == index_ + 1 && n == i) {  // pushed over the redo tail
      entries_.erase(entries_.begin() + index_, entries_.end());
      entries_.push_back({stack_.command(i - 1), last_});
    } else {
      return Fail("the history changed in a way no undo, redo or new step explains: " +
                  std::to_string(index_) + " of " + std::to_string(Size()) + " became " +
                  std::to_string(i) + " of " + std::to_string(n));
    }
    index_ = i;
    last_ = network_;
  }

  int step = 0;  // of the random user, for the messages
  int undoChecks = 0, redoChecks = 0, dropped = 0;
  bool broken = false;

 private:
  struct Entry {
    const QUndoCommand* command;
    model::Network before;
  };
  int Size() const { return static_cast<int>(entries_.size()); }
  void Fail(const std::string& what) {
    broken = true;
    ADD_FAILURE() << "step " << step << ": " << what;
  }

  QUndoStack& stack_;
  const model::Network& network_;
  std::vector<Entry> entries_;
  int index_ = 0;
  model::Network last_;  // as it stood when the history last changed
};

class RandomUser : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  // A window of its own in a folder of its own, the random choices from the
  // seed's start.
  void Start() {
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                             QStringLiteral("/rebrovik-monkey-XXXXXX"));
    ASSERT_TRUE(folder->isValid());
    dir = folder->path().toStdString();
    rng.seed(static_cast<std::mt19937::result_type>(EnvInt("REBROVIK_RANDOM_SEED", 20261222)));
    std::ofstream(dir + "/bad-token.rbv", std::ios::binary) << "1 5 5\r\n2 x 9\r\n";
    std::ofstream(dir + "/bad-partner.rbv", std::ios::binary) << "1 5 5 4 2\r\n";
    std::ofstream(dir + "/good.rbv", std::ios::binary) << "1 100 100\r\n2 300 200 1 5\r\n";
    fs::create_directory(dir + "/folder.rbv");
    std::ofstream(dir + "/bad.graphml", std::ios::binary)
        << "<graphml><graph><node id='a'/><edge source='a' target='a'/></graph></graphml>";
    prompts = MakePrompts();
    form = std::make_unique<MainWindow>(*prompts);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    answerer = new QTimer(form.get());
    answerer->setInterval(1);
    QObject::connect(answerer, &QTimer::timeout, form.get(), [this] { AnswerModals(); });
    answerer->start();
    watch = std::make_unique<HistoryWatch>(*form->UndoStack(), form->Network());
  }

  std::unique_ptr<ScriptedPrompts> MakePrompts() {
    auto made = std::make_unique<ScriptedPrompts>();
    made->nextSave = [this] { return SaveTarget(); };
    made->nextOpen = [this] { return OpenTarget(); };
    made->nextImport = [this] { return OpenTarget(); };
    made->nextExport = [this]() -> std::optional<QString> {
      const char* names[] = {"/net.graphml", "/net.gml", "/net.gv", "/net.txt"};
      if (Pick(4) == 0) return std::nullopt;
      return QString::fromStdString(dir + names[Pick(4)]);
    };
    made->nextPicture = [this]() -> std::optional<QString> {
      if (Pick(3) == 0) return std::nullopt;
      return QString::fromStdString(dir + (Pick(2) ? "/picture.png" : "/picture.svg"));
    };
    return made;
  }

  void Stop() {
    watch.reset();
    ModalGuard::CloseModals();
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    folder.reset();
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  Qt::MouseButton AnyButton() {
    const Qt::MouseButton b[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    return b[Pick(4)];
  }
  QWindow* Win() { return form->windowHandle(); }
  const model::Network& Net() const { return form->Network(); }
  QPoint AnyPoint() { return {Between(0, 678), Between(34, 461)}; }
  QPoint CirclePoint() {
    const int n = Net().VertexCount();
    if (n == 0) return AnyPoint();
    const model::Position p = Net().PositionOf(static_cast<model::Slot>(Between(1, n)));
    return {p.left + Between(2, 28), p.top + Between(2, 28)};
  }
  void ClickButton(const char* name) {
    auto* b = form->findChild<QToolButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  bool IsDown(const char* name) {
    auto* b = form->findChild<QToolButton*>(name);
    return b != nullptr && b->isChecked();
  }

  std::optional<QString> SaveTarget() {
    switch (Pick(8)) {
      case 0:
        return std::nullopt;
      case 1:
        return QString::fromStdString(dir + "/folder.rbv");  // fails: a folder is there
      default:
        lastSave = dir + "/save" + std::to_string(Pick(3)) + ".rbv";
        return QString::fromStdString(lastSave);
    }
  }

  std::optional<QString> OpenTarget() {
    const char* names[] = {"bad-token.rbv", "bad-partner.rbv", "good.rbv",  "missing.rbv",
                           "folder.rbv",    "save0.rbv",       "save1.rbv", "save2.rbv",
                           "net.graphml",   "net.gml",         "net.gv",    "bad.graphml"};
    if (Pick(10) == 0) return std::nullopt;
    return QString::fromStdString(dir + "/" + names[Pick(12)]);
  }

  // Answers the length dialog, the context menu and the tree report.
  void AnswerModals() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      QList<QAction*> actions;
      for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && a->isEnabled()) actions << a;
      }
      if (actions.isEmpty() || Pick(4) == 0) {
        menu->close();
      } else {
        // Taken once the menu is gone, as a click on the item is; from the
        // test's own step, so that a dialog it opens is answered too.
        chosenAction = actions[Pick(static_cast<int>(actions.size()))];
        menu->close();
      }
      ++menus;
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (modal->objectName() == "TreeReport") {
      static_cast<QDialog*>(modal)->reject();
      ++reports;
      return;
    }
    if (modal->objectName() != "LengthDialog") return;  // the watchdog fails the test
    auto* dialog = static_cast<QDialog*>(modal);
    auto* edit = dialog->findChild<QLineEdit*>("LengthEdit");
    ASSERT_NE(edit, nullptr);
    const char* texts[] = {"1", "7", "42", "0", "007", "2147483647", "2147483648", "999"};
    switch (Pick(12)) {
      case 0:
        dialog->close();  // a window manager's close
        return;
      case 1:
        QTest::keyClick(edit, Qt::Key_Return);  // empty: nothing happens
        return;
      case 2:
        QTest::keyClicks(edit, "-a ");  // filtered out
        return;
      default:
        QTest::keyClicks(edit, texts[Pick(8)]);
        QTest::keyClick(edit, Qt::Key_Return);
    }
  }

  // Now and then a long run of new vertices, so the network also reaches its limit.
  void Act(int step) {
    const char* tools[] = {"New", "Per", "Del", "Put"};
    if (step % 2500 >= 2350) {
      if (!IsDown("New")) ClickButton("New");
      const QPoint p = AnyPoint();
      QTest::mouseMove(Win(), p);
      QTest::mouseClick(Win(), Qt::LeftButton, {}, p);
      return;
    }
    switch (Pick(18)) {
      case 0:
      case 1:
        ClickButton(tools[Pick(4)]);
        break;
      case 2:
      case 3:
      case 4: {  // a click on the drawing area: mostly a new vertex, now and then the menu
        const QPoint p = AnyPoint();
        QTest::mouseMove(Win(), p);
        QTest::mouseClick(Win(), Pick(4) == 0 ? AnyButton() : Qt::LeftButton, {}, p);
        break;
      }
      case 5:
      case 6:
      case 7: {  // a press and release on a circle
        const QPoint p = CirclePoint();
        QTest::mouseMove(Win(), p);
        QTest::mouseClick(Win(), AnyButton(), {}, p);
        break;
      }
      case 8: {  // a drag, possibly far outside
        const QPoint p = CirclePoint();
        const Qt::MouseButton b = AnyButton();
        QTest::mouseMove(Win(), p);
        QTest::mousePress(Win(), b, {}, p);
        for (int i = Pick(4); i > 0; --i) QTest::mouseMove(Win(), AnyPoint());
        // Now and then a second button joins; a held button cannot be pressed again.
        const Qt::MouseButton other = b == Qt::RightButton ? Qt::LeftButton : Qt::RightButton;
        const bool both = Pick(3) == 0;
        if (both) QTest::mousePress(Win(), other, {}, p);
        const QPoint end =
            Pick(10) == 0 ? QPoint(Between(-300, 1000), Between(-300, 800)) : AnyPoint();
        QTest::mouseMove(Win(), end);
        QTest::mouseRelease(Win(), b, {}, end);
        if (both) QTest::mouseRelease(Win(), other, {}, end);
        break;
      }
      case 9: {
        const QPoint p = Pick(2) ? CirclePoint() : AnyPoint();
        QTest::mouseMove(Win(), p);
        QTest::mouseDClick(Win(), Qt::LeftButton, {}, p);
        break;
      }
      case 10:
        QTest::mouseMove(Win(), AnyPoint());
        break;
      case 11:
        ClickButton("OstTree");
        break;
      case 12:
        ClickButton(Pick(5) == 0 ? "Clear" : "Obnov");
        break;
      case 13:
        Save();
        break;
      case 14:
        ClickButton("LoadButton");
        break;
      case 15: {  // undo and redo from the keyboard
        const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Z,
                                        Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
        const QKeyCombination k = keys[Pick(4)];
        // The window's shortcuts answer only while it is active, and on the
        // offscreen platform nothing gives the activation back when a dialog
        // closes: the person typing would have clicked into the window.
        if (!form->isActiveWindow()) {
          form->activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << "step " << step;
        }
        QTest::keyClick(form.get(), k.key(), k.keyboardModifiers());
        break;
      }
      case 16: {  // the other window events: shown again, or a region exposed
        if (Pick(4) == 0) {
          form->hide();
          form->show();
        } else {
          QExposeEvent e(QRect(AnyPoint(), QSize(Between(1, 300), Between(1, 300))));
          QCoreApplication::sendEvent(Win(), &e);
        }
        break;
      }
      default: {  // a whole path gesture
        if (!IsDown("Put")) ClickButton("Put");
        for (int i = 0; i < 2; ++i) {
          const QPoint p = CirclePoint();
          QTest::mouseMove(Win(), p);
          QTest::mouseClick(Win(), Qt::LeftButton, {}, p);
        }
      }
    }
    if (QPointer<QAction> chosen = std::exchange(chosenAction, nullptr)) chosen->trigger();
    FinishReads();
  }

  // A file opened is read to the end before the next action, so that the
  // same seed gives the same actions however fast the reads are.
  void FinishReads() {
    if (!QTest::qWaitFor([this] { return !form->ReadingFile(); }, kDeadlineMs)) {
      ADD_FAILURE() << "the read of a file did not end";
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // After a save that worked, loading the file back gives the same network.
  void Save() {
    lastSave.clear();
    const int errorsBefore = prompts->errors;
    ClickButton("SaveButton");
    if (lastSave.empty() || prompts->errors != errorsBefore) return;
    const Snapshot saved = SnapshotOf(Net());
    prompts->nextOpen = [this]() -> std::optional<QString> {
      return QString::fromStdString(lastSave);
    };
    ClickButton("LoadButton");
    prompts->nextOpen = [this] { return OpenTarget(); };
    FinishReads();
    ASSERT_EQ(prompts->errors, errorsBefore) << "reloading " << lastSave;
    ASSERT_TRUE(SnapshotOf(Net()) == saved) << "reloading " << lastSave;
    ASSERT_FALSE(Net().HasTreeMarks());
  }

  void CheckInvariants(int step) {
    const model::Network& net = Net();
    const int n = net.VertexCount();
    ASSERT_LE(n, model::kMaxSlots);
    for (int i = 1; i <= model::kMaxSlots; ++i) {
      const auto a = static_cast<model::Slot>(i);
      for (int j = 1; j <= model::kMaxSlots; ++j) {
        const auto b = static_cast<model::Slot>(j);
        ASSERT_EQ(net.Length(a, b), net.Length(b, a)) << "step " << step << " " << i << "," << j;
        ASSERT_EQ(net.TreeMark(a, b), net.TreeMark(b, a)) << "step " << step;
        if (i > n || j > n || i == j) {
          ASSERT_EQ(net.Length(a, b), 0) << "step " << step << " " << i << "," << j;
          ASSERT_FALSE(net.TreeMark(a, b)) << "step " << step << " " << i << "," << j;
        }
      }
    }
    // One visible circle per vertex where the network puts it, stacked in the
    // order the vertices were made; no ghost between actions.
    auto* area = form->findChild<QWidget*>("DrawingArea");
    ASSERT_NE(area, nullptr);
    int shown = 0;
    model::VertexId lastId = 0;
    for (QObject* child : area->children()) {
      auto* c = qobject_cast<platform::VertexCircle*>(child);
      if (c == nullptr || c->isHidden()) continue;
      ++shown;
      ASSERT_GE(c->Slot(), 1) << "step " << step << ": a ghost outlived its drag";
      ASSERT_LE(c->Slot(), n) << "step " << step;
      ASSERT_EQ(c->objectName(), QString("Shape%1").arg(c->Slot())) << "step " << step;
      const model::Position p = net.PositionOf(c->Slot());
      ASSERT_EQ(c->pos(), QPoint(p.left, p.top)) << "step " << step << " slot " << c->Slot();
      const model::VertexId id = net.IdOf(c->Slot());
      ASSERT_GT(id, lastId) << "step " << step << ": a later vertex lies under an earlier one";
      lastId = id;
    }
    ASSERT_EQ(shown, n) << "step " << step;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr) << "step " << step;
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "step " << step;
  }

  ModalGuard guard;  // fails the test on a dialog nobody answers
  std::unique_ptr<ScriptedPrompts> prompts;
  std::unique_ptr<MainWindow> form;
  QTimer* answerer = nullptr;
  std::unique_ptr<HistoryWatch> watch;
  QPointer<QAction> chosenAction;  // from the context menu
  int menus = 0, reports = 0;
  std::unique_ptr<QTemporaryDir> folder;
  std::string dir, lastSave;
  std::mt19937 rng;
};

TEST_F(RandomUser, KeepsTheNetworkConsistent) {
  const int actions = EnvInt("REBROVIK_RANDOM_ACTIONS", 10000);
  int most = 0;
  for (int step = 0; step < actions; ++step) {
    watch->step = step;
    Act(step);
    watch->Observe();
    ASSERT_FALSE(watch->broken);
    CheckInvariants(step);
    if (HasFatalFailure()) return;
    most = std::max(most, Net().VertexCount());
  }
  std::printf(
      "%d actions: %d error boxes, %d warnings, %d menus, %d tree reports, "
      "%d undo steps kept, at most %d vertices; %d undos and %d redos checked against the "
      "networks the steps were made on, %d steps dropped by the limit\n",
      actions, prompts->errors, prompts->warnings, menus, reports, form->UndoStack()->count(), most,
      watch->undoChecks, watch->redoChecks, watch->dropped);
  EXPECT_GT(prompts->errors, 0) << "bad lengths and files were tried";
  EXPECT_GT(most, 3) << "the network grew";
  EXPECT_GT(menus, 0) << "the context menu was used";
  EXPECT_GT(watch->undoChecks, 0) << "undos were checked";
}

// A repaint that paints only what changed, or nothing when the surface
// already shows what a repaint would: a second window that paints everything
// it is asked to, given the same actions side by side, shows the same pixels
// after every action; and whenever the surface holds nothing a tool drew, it
// is a fresh paint of the network.
TEST_F(RandomUser, PaintsOnlyWhatChangedWithTheSamePixels) {
  const int actions = EnvInt("REBROVIK_RANDOM_ACTIONS", 10000) / 4;
  auto repainter = [](MainWindow& w) { return w.findChild<platform::Repainter*>(); };
  std::unique_ptr<ScriptedPrompts> twinPrompts = MakePrompts();
  auto twin = std::make_unique<MainWindow>(*twinPrompts);
  twin->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(twin.get()));
  ASSERT_NE(repainter(*twin), nullptr);
  repainter(*twin)->SetSavesRepaints(false);
  int clean = 0;
  for (int step = 0; step < actions; ++step) {
    // The same choices for both, the twin first.
    // The pointer first leaves both windows, so that a move to where the
    // other window's step ended still reaches this one.
    const std::mt19937 before = rng;
    std::swap(form, twin);
    std::swap(prompts, twinPrompts);
    QTest::mouseMove(Win(), QPoint(-777, -333));
    Act(step);
    // An expose of the window shown again lands in its own turn.
    QCoreApplication::processEvents();
    std::swap(form, twin);
    std::swap(prompts, twinPrompts);
    if (HasFatalFailure()) return;
    rng = before;
    QTest::mouseMove(Win(), QPoint(-777, -333));
    Act(step);
    QCoreApplication::processEvents();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Net() == twin->Network())
        << "step " << step << ": the windows went apart: " << ::testing::PrintToString(Net())
        << " and " << ::testing::PrintToString(twin->Network());
    const QImage& surface = form->SurfaceImage();
    ASSERT_TRUE(surface == twin->SurfaceImage()) << "step " << step << ": the pixels differ";
    if (repainter(*form)->Clean()) {
      ++clean;
      ASSERT_TRUE(repainter(*form)->FreshPicture() == surface)
          << "step " << step << ": a clean surface is not the network's picture";
    }
  }
  std::printf("%d actions, the surface clean after %d of them\n", actions, clean);
  EXPECT_GT(clean, actions / 10) << "the saving was tried";
  ModalGuard::CloseModals();
  twin.reset();
  twinPrompts.reset();
}

}  // namespace
}  // namespace ui
