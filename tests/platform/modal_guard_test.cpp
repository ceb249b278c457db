// The guard that keeps widget tests from hanging: it fails a test that waits
// in vain, and closes a dialog that nobody answers.
#include "tests/platform/modal_guard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

namespace platform::testing {
namespace {

// Short, because the tests below have to sit through it, one of them three times over.
constexpr int kShortDeadline = 100;

TEST(ModalGuard, RunsAStepFromInsideTheModalLoopAndInsideLoopsItOpens) {
  ModalGuard guard;
  QString inner;
  guard.OnceReady(
      "the outer dialog", [] { return QApplication::activeModalWidget() != nullptr; },
      [&guard, &inner] {
        QWidget* outer = QApplication::activeModalWidget();
        // This step is queued while the outer act is running and can come true only in the loop
        // that box.exec() starts. It compares with outer because the outer dialog is itself an
        // active modal widget.
        guard.OnceReady(
            "the inner box",
            [outer] {
              QWidget* m = QApplication::activeModalWidget();
              return m != nullptr && m != outer;
            },
            [&inner] {
              inner = QApplication::activeModalWidget()->windowTitle();
              static_cast<QDialog*>(QApplication::activeModalWidget())->accept();
            });
        QMessageBox box(QMessageBox::Information, "inner", "text");
        box.exec();
        static_cast<QDialog*>(outer)->accept();
      });
  QDialog dialog;
  // Accepted comes from the last line of the outer act, so it also proves that the inner loop
  // returned.
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(inner, "inner");
  guard.ExpectAllDone();
}

TEST(ModalGuard, AWaitThatNeverEndsFailsNamingWhatItWaitedFor) {
  EXPECT_NONFATAL_FAILURE(
      {
        ModalGuard guard(kShortDeadline);
        guard.OnceReady(
            "a moment that never comes", [] { return false; }, [] {});
        QTest::qWait(3 * kShortDeadline);
      },
      "ms for a moment that never comes");
  // No event loop runs here, so the deadline is not noticed and the one failure comes from
  // ExpectAllDone. The macro demands exactly one.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalGuard guard(kShortDeadline);
        guard.OnceReady(
            "a dialog that never opens", [] { return false; }, [] {});
        guard.ExpectAllDone();
      },
      "the moment never came for a dialog that never opens");
}

TEST(ModalGuard, ADialogNobodyAnswersIsClosedAndFailsTheTest) {
  // A value that is neither Accepted nor Rejected shows that exec() really returned.
  int result = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        ModalGuard guard(kShortDeadline);
        QDialog dialog;
        dialog.setObjectName("Unanswered");
        result = dialog.exec();
      },
      "named 'Unanswered'");
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace platform::testing
