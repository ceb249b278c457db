/*
 * Drives the length dialog through a real main window with simulated clicks, keys, pastes, drops
 * and input method events. The fixture puts two vertices in the network and presses the path tool;
 * InDialog then makes the gesture and runs a test's steps while the dialog is up. What the dialog
 * handed over is read afterwards from the network with Length. The last test needs no window and
 * asks the key filter directly.
 */
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>

#include "drawing/path_geometry.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

// The dialog is made when the path tool first needs it: each test opens it
// with a path gesture between two vertices and runs its steps inside it.
class LengthDialogTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AddVertex({100, 100});
    AddVertex({400, 100});
    ClickButton("Put");
  }

  // Runs body inside the dialog of a path from 1 to 2; closes the dialog
  // afterwards if the body left it open.
  void InDialog(std::function<void()> body) {
    // A gesture left half done would turn the click on vertex 1 into its second click, so the
    // helper insists on an idle tool before it starts.
    ASSERT_EQ(GestureState(), PathTool::State::Idle);
    Click(CentreOf(1));
    bool ran = false;
    WhenLengthDialogShows([&, body] {
      ran = true;
      body();
      if (Dialog()->isVisible()) Dialog()->close();
    });
    // This click opens the dialog, so the body has to be registered before it. The body must have
    // run by the time the click returns; ran exposes a dialog that never showed, which would
    // otherwise let a test pass without its checks.
    Click(CentreOf(2));
    EXPECT_TRUE(ran);
  }
};

TEST_F(LengthDialogTest, Layout) {
  EXPECT_EQ(Dialog(), nullptr) << "made on first use";
  InDialog([this] {
    ui::LengthDialog* d = Dialog();
    EXPECT_EQ(d->windowTitle(), "Ввод");
    EXPECT_EQ(d->size(), QSize(267, 91));
    EXPECT_EQ(d->pos(), QPoint(397, 322));
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(DialogEdit()->geometry(), QRect(16, 24, 233, 21));
    auto* label = d->findChild<QLabel*>("LengthLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Введите длину пути:");
    EXPECT_EQ(label->x(), 16);
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
    // label: 21, three pixels above the box, whose top is 24.
    EXPECT_EQ(label->geometry().bottom() + 1, 24 - 3);
    EXPECT_EQ(label->buddy(), DialogEdit());
    QPushButton* ok = DialogOk();
    EXPECT_EQ(ok->geometry(), QRect(96, 56, 75, 25));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), DialogEdit());
  });
  // A QPointer goes null when its object is destroyed, so a new dialog that happened to reuse the
  // old address could not pass for the first one.
  QPointer<ui::LengthDialog> first = Dialog();
  InDialog([] {});
  EXPECT_EQ(Dialog(), first.data()) << "made once, then kept";
}

TEST_F(LengthDialogTest, OnlyDigitsAndBackspaceAreTyped) {
  InDialog([this] {
    QLineEdit* box = DialogEdit();
    // The filter works character by character, not on the number's value, so the zeros of 007
    // stay. The last case leaves 35 in the box, and the steps after the loop start from it.
    const std::pair<const char*, const char*> cases[] = {
        {"-12", "12"}, {"1a2", "12"}, {"007", "007"}, {" +3.5,e\t", "35"}};
    for (auto [typed, shown] : cases) {
      box->clear();
      QTest::keyClicks(box, QString::fromUtf8(typed));
      EXPECT_EQ(box->text(), shown) << typed;
    }
    // The event has key code 0, so the letter is carried by its text alone.
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("й"));
    QApplication::sendEvent(box, &letter);
    EXPECT_EQ(box->text(), "35") << "a Cyrillic letter is not a digit either";
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "3");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(Dialog()->isVisible()) << "Escape leaves the dialog open";

    // The keyboard's paste is a typed character too, and refused.
    QApplication::clipboard()->setText("12ab");
    // Makes sure there was something to paste; with an empty clipboard the unchanged box would
    // prove nothing.
    ASSERT_EQ(QApplication::clipboard()->text(), "12ab");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "3");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(Dialog()->isVisible());
  });
  EXPECT_EQ(Length(1, 2), 3);
}

TEST_F(LengthDialogTest, OkIsEnabledOnlyWhileThereIsText) {
  InDialog([this] {
    QTest::keyClick(DialogEdit(), Qt::Key_Return);
    EXPECT_TRUE(Dialog()->isVisible()) << "Enter does nothing on an empty box";
    QTest::keyClicks(DialogEdit(), "5");
    EXPECT_TRUE(DialogOk()->isEnabled());
    QTest::keyClick(DialogEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(DialogOk()->isEnabled());
    QTest::mouseClick(DialogOk(), Qt::LeftButton);
    EXPECT_TRUE(Dialog()->isVisible()) << "a disabled OK does nothing";
  });
  // The dialog was still open when the body ended, so InDialog closed it without OK; no path was
  // made, which reads as length 0.
  EXPECT_EQ(Length(1, 2), 0);
}

TEST_F(LengthDialogTest, OkHandsTheTextOverAndEmptiesTheBox) {
  InDialog([this] {
    QTest::keyClicks(DialogEdit(), "042");
    QTest::keyClick(DialogEdit(), Qt::Key_Return);
  });
  EXPECT_FALSE(Dialog()->isVisible());
  EXPECT_EQ(Dialog()->result(), QDialog::Accepted);
  EXPECT_EQ(Length(1, 2), 42);
  // The text as typed is written at once; the stored number at the repaint.
  const drawing::PathPoints p = drawing::PathGeometry(85, 85, 385, 85);
  // PathGeometry takes the top left corners of the circles, 15 less than their centres: 100 gives
  // 85 and 400 gives 385. The label is first measured as 042; after the repaint it is 42, one
  // digit narrower.
  const int typed = testing::LabelWidth(form->SurfaceImage(), QPoint(int(p.lx), int(p.ly)));
  ClickButton("Obnov");
  EXPECT_GT(typed, testing::LabelWidth(form->SurfaceImage(), QPoint(int(p.lx), int(p.ly))));

  InDialog([this] {
    EXPECT_EQ(DialogEdit()->text(), "") << "the box comes back empty";
    EXPECT_FALSE(DialogOk()->isEnabled());
  });
}

// Text that arrives otherwise than typed keeps only its digits, by every way
// a line edit takes text in.
TEST_F(LengthDialogTest, PastedDroppedAndComposedTextKeepsOnlyItsDigits) {
  // One way for text to reach the box. The name labels failures and also decides whether the route
  // is skipped, so a route that needs the X selection must have the word "selection" in it.
  struct Route {
    const char* name;
    std::function<void(QLineEdit*, const QString&)> put;
  };
  const Route routes[] = {
      {"Shift+Insert",
       [](QLineEdit* box, const QString& text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {"the box's Paste command",
       [](QLineEdit* box, const QString& text) {
         QApplication::clipboard()->setText(text);
         box->paste();
       }},
      {"a middle-button paste of the selection",
       [](QLineEdit* box, const QString& text) {
         QApplication::clipboard()->setText(text, QClipboard::Selection);
         // Four pixels from the right edge is well past the short text, so the click puts the
         // cursor after it and the paste lands at the end.
         QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 4, 10));
       }},
      {"a drop",
       [](QLineEdit* box, const QString& text) {
         QMimeData mime;
         mime.setText(text);
         const QPointF at(box->width() - 4, 10);
         // The three events follow the order of a real drag: enter, move, drop. They hold only a
         // pointer to mime, which therefore has to outlive them all.
         QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
         QApplication::sendEvent(box, &enter);
         QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
         QApplication::sendEvent(box, &move);
         QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
         QApplication::sendEvent(box, &drop);
       }},
      {"an input method",
       [](QLineEdit* box, const QString& text) {
         // Text being composed is not yet part of text(); only the commit string of the second
         // event is inserted.
         QInputMethodEvent preedit(text, {});
         QApplication::sendEvent(box, &preedit);
         QInputMethodEvent commit;
         commit.setCommitString(text);
         QApplication::sendEvent(box, &commit);
       }},
  };
  // Only X has a selection; the run under Xvfb asks that this route is taken.
  const bool selection = QApplication::clipboard()->supportsSelection();
  if (qEnvironmentVariableIsSet("REBROVIK_EXPECT_SELECTION")) {
    ASSERT_TRUE(selection);
  }
  InDialog([&] {
    QLineEdit* box = DialogEdit();
    for (const Route& route : routes) {
      if (!selection && std::string(route.name).find("selection") != std::string::npos) continue;
      box->setText("1");
      // With the cursor at the end and nothing selected, the text is added rather than replacing
      // the 1: "-5x" loses its minus and x, and the box shows 15.
      box->end(false);
      route.put(box, QStringLiteral("-5x"));
      EXPECT_EQ(box->text(), "15") << route.name;
      box->clear();
      route.put(box, QStringLiteral("ab-+ "));
      EXPECT_EQ(box->text(), "") << route.name;
      EXPECT_FALSE(DialogOk()->isEnabled()) << route.name;
    }
    // Ctrl+V is a typed control character, which the key filter drops.
    QApplication::clipboard()->setText("12ab");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "");
    // Route 0 is Shift+Insert, which needs no selection support and so works on every platform;
    // keep it first in the array. The box is empty here, so only 5 is left for OK to hand over.
    routes[0].put(box, QStringLiteral("-5x"));
    QTest::mouseClick(DialogOk(), Qt::LeftButton);
  });
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(Length(1, 2), 5) << "what reached the box was 5, not -5";
}

TEST(LengthDialogKeys, AcceptsDigitsAndBackspaceOnly) {
  // The range ends at U+04FF and so covers the Cyrillic block too. Code 8 is backspace, the one
  // control character let through.
  for (char16_t c = 1; c < 0x500; ++c) {
    const bool expected = c == 8 || (c >= '0' && c <= '9');
    EXPECT_EQ(ui::LengthDialog::AcceptsKey(QChar(c)), expected) << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace ui
