/*
 * Drives the length-entry dialog form2 with synthetic keys, clicks and pastes, and checks what the
 * main window form receives. The fixture shows form2 directly, so most cases need no path gesture;
 * the last one reaches the dialog by clicking two vertices. Typed keys are filtered to digits
 * while a paste is not, so text that is no number can reach the main window, which refuses it on
 * conversion.
 */
#include <QClipboard>
#include <QKeyEvent>
#include <QStyle>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::WindowTest;

class LengthDialog : public WindowTest {
 protected:
  // The base SetUp runs first because form2 is used right after it; the wait puts the dialog on
  // screen before focus and keys are tested.
  void SetUp() override {
    WindowTest::SetUp();
    form2->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
  }
  QLineEdit* Box() { return form2->LabeledEdit1; }
};

TEST_F(LengthDialog, Layout) {
  EXPECT_EQ(form2->windowTitle(), "Ввод");
  EXPECT_EQ(form2->size(), QSize(267, 91));
  EXPECT_EQ(form2->pos(), QPoint(397, 322));
  EXPECT_FALSE(form2->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(form2->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(form2->windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(Box()->geometry(), QRect(16, 24, 233, 21));
  EXPECT_EQ(form2->EditLabel->text(), "Введите длину пути:");
  EXPECT_EQ(form2->EditLabel->x(), 16);
  // QRect::bottom() is y + height - 1, so the added 1 gives the first row below the label: 21,
  // three pixels above the box's top at 24.
  EXPECT_EQ(form2->EditLabel->geometry().bottom() + 1, 24 - 3);
  EXPECT_EQ(form2->BitBtn1->geometry(), QRect(96, 56, 75, 25));
  EXPECT_EQ(form2->BitBtn1->text(), "OK");
  EXPECT_FALSE(form2->BitBtn1->icon().isNull());
  EXPECT_TRUE(form2->BitBtn1->isDefault());
  EXPECT_FALSE(form2->BitBtn1->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), Box());
}

TEST_F(LengthDialog, OnlyDigitsAndBackspaceAreTyped) {
  // The last case leaves 35 in the box, and the steps after the loop build on it.
  const std::pair<const char*, const char*> cases[] = {
      {"-12", "12"}, {"1a2", "12"}, {"007", "007"}, {" +3.5,e\t", "35"}};
  for (auto [typed, shown] : cases) {
    Box()->clear();
    QTest::keyClicks(Box(), QString::fromUtf8(typed));
    EXPECT_EQ(Box()->text(), shown) << typed;
  }
  // The event is built by hand with key code 0, so only its text can tell the filter what was
  // typed.
  QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("й"));
  QApplication::sendEvent(Box(), &letter);
  EXPECT_EQ(Box()->text(), "35") << "a Cyrillic letter is not a digit either";
  QTest::keyClick(Box(), Qt::Key_Backspace);
  EXPECT_EQ(Box()->text(), "3");
  QTest::keyClick(Box(), Qt::Key_Escape);
  QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Box()->text(), "3");
  EXPECT_TRUE(form2->isVisible()) << "Escape leaves the dialog open";
}

TEST_F(LengthDialog, OkIsEnabledOnlyWhileThereIsText) {
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_TRUE(form2->isVisible()) << "Enter does nothing on an empty box";
  QTest::keyClicks(Box(), "5");
  EXPECT_TRUE(form2->BitBtn1->isEnabled());
  QTest::keyClick(Box(), Qt::Key_Backspace);
  EXPECT_FALSE(form2->BitBtn1->isEnabled());
}

TEST_F(LengthDialog, OkHandsTheTextOverAndEmptiesTheBox) {
  QTest::keyClicks(Box(), "042");
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_EQ(form->PathLengthText, "042");
  EXPECT_EQ(Box()->text(), "");
  EXPECT_FALSE(form2->BitBtn1->isEnabled());
  EXPECT_FALSE(form2->isVisible());
  EXPECT_EQ(form2->result(), QDialog::Accepted);

  form2->show();
  QApplication::clipboard()->setText("-5x");
  Box()->paste();  // the box's own paste command is not filtered
  EXPECT_TRUE(form2->BitBtn1->isEnabled());
  QTest::mouseClick(form2->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(form->PathLengthText, "-5x");
}

TEST_F(WindowTest, ThePastedNonNumberIsRefusedByThePathTool) {
  AddVertex({100, 100});
  AddVertex({300, 100});
  ClickButton(form->Put);
  Click(CentreOf(1));
  // The handler is registered before the click on vertex 2, since that click opens the dialog.
  // Typing would drop the x and leave 12, so the text is pasted.
  WhenLengthDialogShows([this] {
    QApplication::clipboard()->setText("12x");
    form2->LabeledEdit1->paste();
    QTest::mouseClick(form2->BitBtn1, Qt::LeftButton);
  });
  Click(CentreOf(2));
  EXPECT_EQ(form->store.Lengths[1][2], 0);
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], "'12x' is not a valid integer value.");
}

}  // namespace
}  // namespace ui
