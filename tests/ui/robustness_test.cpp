// A seeded random user: thousands of actions through real events, with the
// store's invariants checked after each one and every save loaded back.
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "model/network_file.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset and gives the fallback.
int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

// Answers every dialog itself, so that nothing ever waits for a person.
struct ScriptedPrompts : platform::Prompts {
  // Both must be filled before the form can ask for a name, since calling an empty std::function
  // throws. Save swaps nextOpen for a single load.
  std::function<std::optional<QString>()> nextSave, nextOpen;
  // Save compares errors before and after a click to tell whether saving or loading failed.
  int errors = 0, warnings = 0;
  void Error(QWidget*, const QString&) override { ++errors; }
  void Warning(QWidget*, const QString&, const QString&) override { ++warnings; }
  std::optional<QString> SaveFileName(QWidget*, const QString&) override { return nextSave(); }
  std::optional<QString> OpenFileName(QWidget*) override { return nextOpen(); }
};

class RandomUser : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/rebrovik-monkey-XXXXXX";
    dir = mkdtemp(pattern);
    // The files to open are made up front: one with a letter where a number belongs, one whose
    // only line names a partner that has no line, and one that is well formed.
    std::ofstream(dir + "/bad-token.rbv", std::ios::binary) << "1 5 5\r\n2 x 9\r\n";
    std::ofstream(dir + "/bad-partner.rbv", std::ios::binary) << "1 5 5 4 2\r\n";
    std::ofstream(dir + "/good.rbv", std::ios::binary) << "1 100 100\r\n2 300 200 1 5\r\n";
    fs::create_directory(dir + "/folder.rbv");
    prompts.nextSave = [this]() -> std::optional<QString> { return SaveTarget(); };
    prompts.nextOpen = [this]() -> std::optional<QString> { return OpenTarget(); };
    form = std::make_unique<TForm1>(prompts);
    form2 = new TForm2(*form);
    form->SetForm2(form2);
    form->show();
    // The mouse events go to the native window that Win returns, so it has to be on screen before
    // the first action.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Ticks in whatever event loop is running, including a nested one, so a length dialog can be
    // answered while the action that opened it is still under way. As a child of the form, the
    // timer goes when the form does.
    answerer = new QTimer(form.get());
    answerer->setInterval(1);
    QObject::connect(answerer, &QTimer::timeout, form.get(), [this] { AnswerLengthDialog(); });
    answerer->start();
  }

  void TearDown() override {
    form.reset();
    // Objects given to deleteLater are destroyed only when such an event is delivered, and no
    // event loop is left to do it here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::remove_all(dir);
  }

  // Gives 0 to n - 1, so n must be at least 1; Pick(4) gives 0, 1, 2 or 3.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  Qt::MouseButton AnyButton() {
    // Left is listed twice, so it comes up half the time.
    const Qt::MouseButton b[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    return b[Pick(4)];
  }
  QWindow* Win() { return form->windowHandle(); }
  QPoint AnyPoint() { return {Between(0, 678), Between(34, 461)}; }
  QPoint CircleCentre() {
    // With no vertices the range below would be 1 to 0, which the distribution does not allow.
    if (form->store.VertexCount == 0) return AnyPoint();
    const model::Circle* c = form->store.Shapes[Between(1, form->store.VertexCount)];
    // Any point 2 to 28 pixels in from the top left corner, not just the middle: a circle at left
    // 100 gives x from 102 to 128.
    return {c->Left() + Between(2, 28), c->Top() + Between(2, 28)};
  }

  std::optional<QString> SaveTarget() {
    switch (Pick(8)) {
      case 0:
        return std::nullopt;
      case 1:
        return QString::fromStdString(dir + "/folder.rbv");  // fails: a folder is there
      default:
        // Only this branch sets lastSave, which is how Save recognises a cancelled dialog or the
        // folder. Having just three names makes later saves overwrite earlier ones and lets
        // OpenTarget find them.
        lastSave = dir + "/save" + std::to_string(Pick(3)) + ".rbv";
        return QString::fromStdString(lastSave);
    }
  }

  std::optional<QString> OpenTarget() {
    // The save files may not exist yet, in which case they act like the missing one. The Pick
    // below must match the number of names.
    const char* names[] = {"bad-token.rbv", "bad-partner.rbv", "good.rbv",  "missing.rbv",
                           "folder.rbv",    "save0.rbv",       "save1.rbv", "save2.rbv"};
    if (Pick(10) == 0) return std::nullopt;
    return QString::fromStdString(dir + "/" + names[Pick(8)]);
  }

  void AnswerLengthDialog() {
    if (!form2->isVisible()) return;
    // 2147483647 is the largest 32-bit int and 2147483648 is one too many, so both sides of the
    // limit are tried, along with zero and leading zeros.
    const char* texts[] = {"1", "7", "42", "0", "007", "2147483647", "2147483648", "999"};
    // One roll per tick. The empty Return and the filtered keys leave the dialog open, so a later
    // tick rolls again.
    switch (Pick(12)) {
      case 0:
        form2->close();  // a window manager's close
        return;
      case 1:
        QTest::keyClick(form2->LabeledEdit1, Qt::Key_Return);  // empty: nothing happens
        return;
      case 2:
        QTest::keyClicks(form2->LabeledEdit1, "-a ");  // filtered out
        return;
      default:
        QTest::keyClicks(form2->LabeledEdit1, texts[Pick(8)]);
        QTest::keyClick(form2->LabeledEdit1, Qt::Key_Return);
    }
  }

  // Now and then a long run of new vertices, so the network also reaches its limit.
  void Act(int step) {
    QToolButton* tools[] = {form->New, form->Per, form->Del, form->Put};
    // The last 150 steps of every 2500, such as 2350 to 2499, only add vertices. That is more
    // clicks than the 99 slots, and no deletion comes between them.
    if (step % 2500 >= 2350) {
      if (!form->New->isChecked()) QTest::mouseClick(form->New, Qt::LeftButton);
      const QPoint p = AnyPoint();
      QTest::mouseMove(Win(), p);
      QTest::mouseClick(Win(), Qt::LeftButton, {}, p);
      return;
    }
    // Each number has one chance in sixteen, so the labels stacked on a case set its weight: a
    // click on the drawing area gets three in sixteen.
    switch (Pick(16)) {
      case 0:
      case 1:
        QTest::mouseClick(tools[Pick(4)], Qt::LeftButton);
        break;
      case 2:
      case 3:
      case 4: {  // a click on the drawing area, mostly a new vertex
        const QPoint p = AnyPoint();
        QTest::mouseMove(Win(), p);
        QTest::mouseClick(Win(), Pick(4) == 0 ? AnyButton() : Qt::LeftButton, {}, p);
        break;
      }
      case 5:
      case 6:
      case 7: {  // a press and release on a circle
        const QPoint p = CircleCentre();
        QTest::mouseMove(Win(), p);
        QTest::mouseClick(Win(), AnyButton(), {}, p);
        break;
      }
      case 8: {  // a drag, possibly far outside
        const QPoint p = CircleCentre();
        const Qt::MouseButton b = AnyButton();
        QTest::mouseMove(Win(), p);
        QTest::mousePress(Win(), b, {}, p);
        for (int i = Pick(4); i > 0; --i) QTest::mouseMove(Win(), AnyPoint());
        // One drag in three is interrupted by a second button while the first is still down.
        if (Pick(3) == 0) QTest::mousePress(Win(), Qt::RightButton, {}, p);
        const QPoint end =
            Pick(10) == 0 ? QPoint(Between(-300, 1000), Between(-300, 800)) : AnyPoint();
        QTest::mouseMove(Win(), end);
        QTest::mouseRelease(Win(), b, {}, end);
        // Sent even when the right button was not pressed, so that no button stays down into the
        // next step, where a drag must be over.
        QTest::mouseRelease(Win(), Qt::RightButton, {}, end);
        break;
      }
      case 9: {
        const QPoint p = Pick(2) ? CircleCentre() : AnyPoint();
        QTest::mouseMove(Win(), p);
        QTest::mouseDClick(Win(), Qt::LeftButton, {}, p);
        break;
      }
      case 10:
        QTest::mouseMove(Win(), AnyPoint());
        break;
      case 11:
        QTest::mouseClick(form->OstTree, Qt::LeftButton);
        break;
      case 12:
        QTest::mouseClick(Pick(5) == 0 ? form->Clear : form->Obnov, Qt::LeftButton);
        break;
      case 13:
        Save();
        break;
      case 14:
        QTest::mouseClick(form->LoadButton, Qt::LeftButton);
        break;
      default: {  // a whole path gesture
        if (!form->Put->isChecked()) QTest::mouseClick(form->Put, Qt::LeftButton);
        // The two circles are picked independently, so both clicks may land on the same one.
        for (int i = 0; i < 2; ++i) {
          const QPoint p = CircleCentre();
          QTest::mouseMove(Win(), p);
          QTest::mouseClick(Win(), Qt::LeftButton, {}, p);
        }
      }
    }
    // Circles waiting for deferred deletion would still be children of the form, and
    // CheckInvariants would count them as strays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // After a save that worked, loading the file back gives the same network.
  void Save() {
    // Cleared so that a name found afterwards can only come from this save, not an earlier one.
    lastSave.clear();
    const int errorsBefore = prompts.errors;
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    if (lastSave.empty() || prompts.errors != errorsBefore) return;
    const model::NetworkStore& s = form->store;
    const int n = s.VertexCount;
    // Noted before the reload, because s refers to the live store that the load replaces.
    std::vector<QPoint> positions;
    for (int i = 1; i <= n; ++i) positions.emplace_back(s.Shapes[i]->Left(), s.Shapes[i]->Top());
    const auto lengths = s.Lengths;

    prompts.nextOpen = [this]() -> std::optional<QString> {
      return QString::fromStdString(lastSave);
    };
    QTest::mouseClick(form->LoadButton, Qt::LeftButton);
    // Put back before the assertions: a failing one returns from Save at once and would leave
    // every later load reading lastSave.
    prompts.nextOpen = [this]() -> std::optional<QString> { return OpenTarget(); };
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(prompts.errors, errorsBefore) << "reloading " << lastSave;
    ASSERT_EQ(s.VertexCount, n);
    for (int i = 1; i <= n; ++i) {
      // Slots count from 1 and positions from 0, so slot 1 is compared with positions[0].
      ASSERT_EQ(QPoint(s.Shapes[i]->Left(), s.Shapes[i]->Top()), positions[i - 1]) << i;
      for (int j = 1; j <= n; ++j) {
        if (i != j) {
          // A negative length is expected back as 0, so -1 before the save matches 0 after the
          // load. The diagonal is not compared.
          ASSERT_EQ(s.Lengths[i][j], std::max(0, lengths[i][j])) << i << "," << j;
        }
      }
    }
  }

  // A failed assertion here only leaves this function; the test loop has to look at
  // HasFatalFailure to stop.
  void CheckInvariants(int step) {
    const model::NetworkStore& s = form->store;
    const int n = s.VertexCount;
    ASSERT_LE(n, model::kMaxSlots);
    std::set<const QObject*> stored;
    for (int i = 1; i <= n; ++i) {
      // The cast gives null for an empty slot as well as for another type, so slots 1 to n must
      // have no gaps, and each name must match its slot even after deletions.
      auto* c = dynamic_cast<TForm1::Circle*>(s.Shapes[i]);
      ASSERT_NE(c, nullptr) << "step " << step << " slot " << i;
      ASSERT_EQ(c->Name(), model::ShapeName(i)) << "step " << step;
      ASSERT_TRUE(c->isVisible());
      stored.insert(c);
    }
    // Runs over all slots, not just the n in use, so a tree mark left behind by a removed vertex
    // is caught.
    for (int i = 1; i <= model::kMaxSlots; ++i) {
      for (int j = 1; j <= model::kMaxSlots; ++j) {
        ASSERT_EQ(s.Lengths[i][j], s.Lengths[j][i]) << "step " << step << " " << i << "," << j;
        ASSERT_EQ(s.TreeMarks[i][j], s.TreeMarks[j][i]) << "step " << step;
        if (i > n || j > n) {
          ASSERT_EQ(s.TreeMarks[i][j], 0) << "step " << step;
        }
      }
    }
    for (TForm1::Circle* c : form->findChildren<TForm1::Circle*>()) {
      // A shape still being dragged is let through here and reported by the DragShape check below.
      ASSERT_TRUE(stored.count(c) || c == form->DragShape.data())
          << "step " << step << ": a circle outside the store";
    }
    ASSERT_EQ(form->Dragging, 0) << "step " << step;
    ASSERT_FALSE(form->DragShape) << "step " << step;
    // Unlike a drag, a single counted click may carry over from one step to the next.
    ASSERT_LE(form->ClickCount, 1) << "step " << step;
    ASSERT_FALSE(form2->isVisible());
  }

  // Declared before form so that it is destroyed after it.
  ScriptedPrompts prompts;
  std::unique_ptr<TForm1> form;
  TForm2* form2 = nullptr;
  QTimer* answerer = nullptr;
  std::string dir, lastSave;
  // The actions, the file names and the dialog answers all draw from this one generator, so adding
  // or moving a single draw changes the rest of the run for a given seed.
  std::mt19937 rng{
      static_cast<std::mt19937::result_type>(EnvInt("REBROVIK_RANDOM_SEED", 20261222))};
};

TEST_F(RandomUser, KeepsTheNetworkConsistent) {
  const int actions = EnvInt("REBROVIK_RANDOM_ACTIONS", 10000);
  int most = 0;
  for (int step = 0; step < actions; ++step) {
    Act(step);
    CheckInvariants(step);
    // Stops at the first broken step, so the messages point to the action that caused it.
    if (HasFatalFailure()) return;
    most = std::max(most, static_cast<int>(form->store.VertexCount));
  }
  std::printf("%d actions: %d error boxes, %d warnings, at most %d vertices\n", actions,
              prompts.errors, prompts.warnings, most);
  // Guards against a run that passes without exercising much; a very small action count can fail
  // here with nothing wrong in the network, and zero actions always does.
  EXPECT_GT(prompts.errors, 0) << "bad lengths and files were tried";
  EXPECT_GT(most, 3) << "the network grew";
}

}  // namespace
}  // namespace ui
