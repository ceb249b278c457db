// A file read from a slow disk: the window goes on while it waits, shows the
// read's progress after half a second, and takes the network in, as one
// step, only when the read is done; a cancel or a failure costs nothing.
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "formats/file_io.h"
#include "formats/network_file.h"
#include "tests/ui/window_fixture.h"
#include "ui/files/file_reading.h"
#include "ui/files/file_service.h"
#include "ui/files/reading_progress.h"

namespace ui {
namespace {

using testing::FileAnswer;
using testing::kDeadlineMs;

// A disk that answers a read only once the test lets it, as a slow disk or a
// network mount does. Made once and never freed: a reading thread may still
// leave it after its test is over.
class HeldDisk {
 public:
  static HeldDisk& Get() {
    static auto* disk = new HeldDisk;
    return *disk;
  }

  // The read function the window is given.
  static std::string Read(const std::string& name, std::size_t limit) {
    HeldDisk& disk = Get();
    {
      std::unique_lock lock(disk.mutex_);
      ++disk.entered_;
      disk.changed_.notify_all();
      // A test that never lets go fails by its own deadlines; this one only
      // keeps the thread from waiting for ever.
      disk.changed_.wait_for(lock, std::chrono::seconds(60), [&] { return disk.open_; });
    }
    struct Leaving {
      ~Leaving() {
        HeldDisk& disk = Get();
        const std::lock_guard lock(disk.mutex_);
        ++disk.left_;
      }
    } leaving;
    return formats::ReadFileText(name, limit);
  }

  void Hold() {
    const std::lock_guard lock(mutex_);
    open_ = false;
    entered_ = left_ = 0;
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int Entered() {
    const std::lock_guard lock(mutex_);
    return entered_;
  }
  int Left() {
    const std::lock_guard lock(mutex_);
    return left_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int entered_ = 0, left_ = 0;
};

class SlowReads : public testing::FileWindowTest {
 protected:
  void SetUp() override {
    FileWindowTest::SetUp();
    disk.Hold();
    FileReading* reading = form->findChild<FileReading*>();
    ASSERT_NE(reading, nullptr);
    reading->SetReadFunction(&HeldDisk::Read);
    Write(Path("next.rbv"), kNext);
  }
  void TearDown() override {
    disk.Release();
    // The threads of this test leave the disk before the next one counts.
    EXPECT_TRUE(QTest::qWaitFor([this] { return disk.Left() == disk.Entered(); }, kDeadlineMs));
    FileWindowTest::TearDown();
  }

  // Starts opening a file through the Open button; returns while it is read.
  void StartOpen(const QString& path) {
    prompts.openAnswers.push_back(FileAnswer::Name(path));
    ClickButton("LoadButton");
  }
  // A read has reached the disk and waits there.
  void UntilHeld(int reads = 1) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.Entered() == reads; }, kDeadlineMs))
        << "the read never reached the disk";
  }
  ReadingProgress* Progress() const { return form->findChild<ReadingProgress*>(); }
  bool ProgressShown() const { return Progress() != nullptr && Progress()->isVisible(); }
  void UntilProgressShows() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return ProgressShown(); }, kDeadlineMs))
        << "no progress showed while the read waited";
  }
  // The disk lets the reads go, and they pass it; whatever a read that is no
  // longer wanted might post has had its time to arrive.
  void ReleaseAndLetReadsPass(int reads = 1) {
    disk.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.Left() == reads; }, kDeadlineMs));
    QTest::qWait(100);
  }
  // The clock's text changes, as it does once a second.
  void UntilClockTicks() {
    auto* clock = form->findChild<QLabel*>("Clock");
    ASSERT_NE(clock, nullptr);
    const QString before = clock->text();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock->text() != before; }, kDeadlineMs))
        << "the clock stood still at " << before.toStdString();
  }
  // The network, its history and the name the next save offers.
  struct State {
    model::Network network;
    int steps, index;
    QString offered;
    QImage surface;
  };
  State Now() {
    return {Net(), form->UndoStack()->count(), form->UndoStack()->index(), OfferedName(),
            form->SurfaceImage().copy()};
  }
  void ExpectUnchanged(const State& before) {
    EXPECT_EQ(Net(), before.network);
    EXPECT_EQ(form->UndoStack()->count(), before.steps);
    EXPECT_EQ(form->UndoStack()->index(), before.index);
    EXPECT_EQ(OfferedName(), before.offered);
    EXPECT_EQ(form->SurfaceImage(), before.surface);
  }
  // Three vertices, saved under a name, with one step undone: a history
  // with a step to redo and a name to offer.
  void MakeHistory() {
    BuildThreeVertexTree();
    prompts.saveAnswers = {FileAnswer::Name(Path("mine.rbv"))};
    ClickButton("SaveButton");
    KeyClick(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_LT(form->UndoStack()->index(), form->UndoStack()->count());
  }

  static inline const std::string kNext = "1 10 20\r\n2 300 200 1 9\r\n";
  HeldDisk& disk = HeldDisk::Get();
};

// A read that ends while a save waits for the disk is taken in after the
// save: the network and the name stay as they are while the file is written.
TEST_F(SlowReads, AReadThatEndsDuringASaveWaitsForTheSave) {
  MakeHistory();
  const model::Network before = Net();
  StartOpen(Path("next.rbv"));
  UntilHeld();
  form->findChild<FileService*>()->SetDiskSync([](int fd) {
    HeldDisk::Get().Release();
    // Time for the read to pass the disk and its outcome to come in.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return ::fsync(fd);
  });
  prompts.saveAnswers = {FileAnswer::Name(Path("saved.rbv"))};
  ClickButton("SaveButton");
  EXPECT_EQ(Net(), before) << "the read was taken in while the save waited for the disk";
  EXPECT_EQ(Read(Path("saved.rbv")), formats::FormatNetwork(before));
  FinishReads();
  EXPECT_EQ(formats::FormatNetwork(Net()), kNext) << "and after it";
}

TEST_F(SlowReads, TheWindowGoesOnWhileTheReadWaitsThenTakesItAsOneStep) {
  MakeHistory();
  const model::Network before = Net();
  StartOpen(Path("next.rbv"));
  EXPECT_TRUE(form->ReadingFile());
  EXPECT_FALSE(ProgressShown()) << "not before half a second";
  UntilHeld();

  UntilClockTicks();
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, kDeadlineMs));
  UntilProgressShows();
  EXPECT_EQ(disk.Left(), 0) << "all this while the read waited";
  EXPECT_EQ(Net(), before) << "nothing taken before the read ends";

  // Shown beside the window, blocking none of it: its keys still work.
  EXPECT_EQ(Progress()->windowTitle(), "Чтение файла");
  EXPECT_FALSE(Progress()->isModal());
  EXPECT_EQ(Progress()->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  auto* name = Progress()->findChild<QLabel*>("ReadingName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->toolTip(), Path("next.rbv"));
  EXPECT_TRUE(Progress()->findChildren<QLabel*>().front()->text().startsWith("Чтение файла…"));
  auto* cancel = Progress()->findChild<QPushButton*>("CancelReading");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "Отмена");
  const int index = form->UndoStack()->index();
  KeyClick(Qt::Key_Y, Qt::ControlModifier);
  FlushDeletes();
  EXPECT_EQ(form->UndoStack()->index(), index + 1) << "redone while the read waits";
  EXPECT_TRUE(ProgressShown());
  const model::Network redone = Net();

  disk.Release();
  FinishReads();
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(formats::FormatNetwork(Net()), kNext);
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(form->UndoStack()->count(), index + 2);
  EXPECT_EQ(form->UndoStack()->index(), index + 2);
  EXPECT_EQ(form->UndoStack()->undoText(), texts::kStepLoad);
  EXPECT_EQ(OfferedName(), Path("next.rbv"));
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  FlushDeletes();
  EXPECT_EQ(Net(), redone);
}

struct CancelWay {
  const char* name;
  std::function<void(ReadingProgress*)> cancel;

  friend void PrintTo(const CancelWay& c, std::ostream* os) { *os << c.name; }
};

class CancelledReads : public SlowReads, public ::testing::WithParamInterface<CancelWay> {};

TEST_P(CancelledReads, LeaveEverythingAsItWasAndDropWhatTheReadGives) {
  MakeHistory();
  const State before = Now();
  StartOpen(Path("next.rbv"));
  UntilHeld();
  UntilProgressShows();
  GetParam().cancel(Progress());
  EXPECT_FALSE(form->ReadingFile());
  EXPECT_FALSE(ProgressShown());
  ReleaseAndLetReadsPass();
  FinishReads();
  EXPECT_TRUE(prompts.errors.empty());
  ExpectUnchanged(before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CancelledReads,
    ::testing::Values(
        CancelWay{"CancelButton",
                  [](ReadingProgress* p) {
                    QTest::mouseClick(p->findChild<QPushButton*>("CancelReading"), Qt::LeftButton);
                  }},
        CancelWay{"Escape", [](ReadingProgress* p) { QTest::keyClick(p, Qt::Key_Escape); }},
        CancelWay{"CloseBox", [](ReadingProgress* p) { p->windowHandle()->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailingRead {
  const char* name;
  std::string text;  // nothing written for "missing.rbv"
  QString message;   // %1: the file's name

  friend void PrintTo(const FailingRead& c, std::ostream* os) { *os << c.name; }
};

class FailedSlowReads : public SlowReads, public ::testing::WithParamInterface<FailingRead> {};

TEST_P(FailedSlowReads, ShowTheMessageAndChangeNothingButTheName) {
  const FailingRead& c = GetParam();
  MakeHistory();
  State before = Now();
  const QString path = Path(c.name);
  if (std::string(c.name) != "missing.rbv") Write(path, c.text);
  StartOpen(path);
  UntilHeld();
  UntilProgressShows();
  disk.Release();
  FinishReads();
  EXPECT_EQ(prompts.errors, std::vector<QString>{QString(c.message).replace("%1", path)});
  EXPECT_FALSE(ProgressShown());
  before.offered = path;  // taken as a failed Open has always taken it
  ExpectUnchanged(before);
}

INSTANTIATE_TEST_SUITE_P(Table, FailedSlowReads,
                         ::testing::Values(FailingRead{"malformed.rbv",
                                                       "1 10 20\r\n2 300 x 1 9\r\n",
                                                       "'x' is not a valid integer value."},
                                           FailingRead{"missing.rbv", "", "Cannot open file %1."}),
                         [](const auto& info) {
                           const std::string n = info.param.name;
                           return n.substr(0, n.find('.'));
                         });

TEST_F(SlowReads, ASecondOpenTakesThePlaceOfTheFirst) {
  MakeHistory();
  const int steps = form->UndoStack()->index();
  Write(Path("other.rbv"), "1 50 60\r\n");
  StartOpen(Path("other.rbv"));
  UntilHeld();
  UntilProgressShows();
  StartOpen(Path("next.rbv"));
  UntilHeld(2);
  ReleaseAndLetReadsPass(2);
  FinishReads();
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(formats::FormatNetwork(Net()), kNext);
  EXPECT_EQ(form->UndoStack()->index(), steps + 1) << "one step, the second file's";
  EXPECT_EQ(OfferedName(), Path("next.rbv"));
}

TEST_F(SlowReads, AtStartTheWindowGoesOnAndTheLoadIsNoStep) {
  form->OpenAtStart(Path("next.rbv"));
  UntilHeld();
  UntilProgressShows();
  UntilClockTicks();
  disk.Release();
  FinishReads();
  EXPECT_EQ(formats::FormatNetwork(Net()), kNext);
  EXPECT_EQ(form->UndoStack()->count(), 0);
  EXPECT_EQ(OfferedName(), Path("next.rbv"));
}

TEST_F(SlowReads, AtStartAChangeMadeMeanwhileKeepsItsStepAndTheLoadIsOneMore) {
  form->OpenAtStart(Path("next.rbv"));
  UntilHeld();
  AddVertex({200, 200});
  const model::Network drawn = Net();
  ASSERT_EQ(drawn.VertexCount(), 1);
  disk.Release();
  FinishReads();
  EXPECT_EQ(formats::FormatNetwork(Net()), kNext);
  EXPECT_EQ(form->UndoStack()->count(), 2);
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  FlushDeletes();
  EXPECT_EQ(Net(), drawn);
}

// A path's length dialog open when the read ends: the network is taken once
// the dialog is done with it, and the path is a step before the load.
TEST_F(SlowReads, ADialogOpenWhenTheReadEndsHasItsNetworkUntilItCloses) {
  BuildThreeVertexTree();
  ASSERT_TRUE(IsDown("Put"));
  Click(CentreOf(1));
  StartOpen(Path("next.rbv"));
  UntilHeld();
  bool asked = false;
  WhenLengthDialogShows([&] {
    asked = true;
    disk.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.Left() == 1; }, kDeadlineMs));
    QTest::qWait(100);
    EXPECT_EQ(Net().VertexCount(), 3) << "taken under the open dialog";
    EXPECT_TRUE(form->ReadingFile());
    QTest::keyClicks(DialogEdit(), "4");
    QTest::keyClick(DialogEdit(), Qt::Key_Return);
  });
  Click(CentreOf(3));
  ASSERT_TRUE(asked);
  FinishReads();
  EXPECT_EQ(formats::FormatNetwork(Net()), kNext);
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  FlushDeletes();
  EXPECT_EQ(Length(1, 3), 4) << "the path was made before the load";
}

struct CloseWay {
  const char* name;
  std::function<void(QWidget* window, ReadingProgress* progress)> close;

  friend void PrintTo(const CloseWay& c, std::ostream* os) { *os << c.name; }
};

class ClosesDuringReads : public SlowReads, public ::testing::WithParamInterface<CloseWay> {};

// The window closes at once while its read waits, and the read, once it
// passes the disk, finds nobody to hand anything to.
TEST_P(ClosesDuringReads, EndTheWindowAndLeaveTheReadToItself) {
  BuildThreeVertexTree();
  StartOpen(Path("next.rbv"));
  UntilHeld();
  UntilProgressShows();
  GetParam().close(form.get(), Progress());
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  form.reset();
  FlushDeletes();
  ReleaseAndLetReadsPass();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosesDuringReads,
    ::testing::Values(CloseWay{"CtrlQInTheWindow",
                               [](QWidget* window, ReadingProgress*) {
                                 window->activateWindow();
                                 ASSERT_TRUE(QTest::qWaitForWindowActive(window));
                                 QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
                               }},
                      CloseWay{"CtrlQInTheProgress",
                               [](QWidget*, ReadingProgress* progress) {
                                 progress->activateWindow();
                                 ASSERT_TRUE(QTest::qWaitForWindowActive(progress));
                                 QTest::keyClick(progress, Qt::Key_Q, Qt::ControlModifier);
                               }},
                      CloseWay{"CloseBox",
                               [](QWidget* window, ReadingProgress*) {
                                 window->windowHandle()->close();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui
