// A main window with its dialog, driven through its native window as a user
// would, with message boxes answered by a recorder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/prompts.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QColor& c, std::ostream* os) {
  *os << "rgb(" << c.red() << "," << c.green() << "," << c.blue() << ")";
}

namespace ui::testing {

// Records the message boxes; answers the file dialogs from its queues, and
// shows the real dialogs when a queue is empty.
struct RecordingPrompts : platform::QtPrompts {
  std::vector<QString> errors;
  std::vector<std::pair<QString, QString>> warnings;  // caption, text
  // A null string answers Cancel.
  std::deque<QString> saveAnswers, openAnswers;
  std::vector<QString> savePresets;

  void Error(QWidget*, const QString& text) override { errors.push_back(text); }
  void Warning(QWidget*, const QString& caption, const QString& text) override {
    warnings.emplace_back(caption, text);
  }
  std::optional<QString> SaveFileName(QWidget* owner, const QString& preset) override {
    savePresets.push_back(preset);
    return Answer(saveAnswers, [&] { return QtPrompts::SaveFileName(owner, preset); });
  }
  std::optional<QString> OpenFileName(QWidget* owner) override {
    return Answer(openAnswers, [&] { return QtPrompts::OpenFileName(owner); });
  }

 private:
  template <class Real>
  static std::optional<QString> Answer(std::deque<QString>& queue, Real real) {
    if (queue.empty()) return real();
    const QString a = queue.front();
    queue.pop_front();
    if (a.isNull()) return std::nullopt;
    return a;
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>(prompts);
    form2 = new TForm2(*form);  // owned by form
    form->SetForm2(form2);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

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
  void ClickButton(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  // Places a vertex centred on p with the New tool, as a click would.
  void AddVertex(QPoint p) {
    if (!form->New->isChecked()) ClickButton(form->New);
    Click(p);
  }

  QPoint CentreOf(int slot) const {
    const model::Circle* c = form->store.Shapes[slot];
    return {c->Left() + 15, c->Top() + 15};
  }

  TForm1::Circle* CircleAt(int slot) const {
    return dynamic_cast<TForm1::Circle*>(form->store.Shapes[slot]);
  }

  // Frees the circles that were destroyed inside their own events.
  static void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Runs act once, from inside whatever modal loop is running, as soon as
  // ready() holds.
  void OnceReady(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer(form.get());
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, form.get(),
                     [timer, ready = std::move(ready), act = std::move(act)] {
                       if (!ready()) return;
                       timer->stop();
                       timer->deleteLater();
                       act();
                     });
    timer->start();
  }

  void WhenLengthDialogShows(std::function<void()> act) {
    OnceReady([this] { return form2->isVisible(); }, std::move(act));
  }

  // Types into the length dialog as soon as it shows; Enter unless told not to.
  void AnswerDialogWith(const QString& text, bool enter = true) {
    WhenLengthDialogShows([this, text, enter] {
      QTest::keyClicks(form2->LabeledEdit1, text);
      if (enter) QTest::keyClick(form2->LabeledEdit1, Qt::Key_Return);
      ++dialogsAnswered;
    });
  }

  // Joins two slots with the Put tool, answering the dialog with text.
  void JoinWithPath(int a, int b, const QString& text) {
    if (!form->Put->isChecked()) ClickButton(form->Put);
    Click(CentreOf(a));
    AnswerDialogWith(text);
    Click(CentreOf(b));
  }

  QColor SurfacePixel(int x, int y) { return form->SurfaceImage().pixelColor(x, y); }
  QImage Screen() { return form->grab().toImage(); }

  RecordingPrompts prompts;
  std::unique_ptr<TForm1> form;
  TForm2* form2 = nullptr;
  int dialogsAnswered = 0;
};

}  // namespace ui::testing
