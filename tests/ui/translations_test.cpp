// The stock dialogs speak Russian once Qt's translation is loaded as main()
// loads it; the program's own words stay as they are.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <fstream>

#include "formats/network_file.h"
#include "tests/ui/window_fixture.h"
#include "ui/translations.h"

namespace ui {
namespace {

using testing::FileAnswer;

// One Cyrillic letter anywhere is enough, so mnemonic marks and Latin letters do not matter. Ё and
// ё lie outside the ranges А-Я and а-я and are listed apart. An empty string gives false, so a
// text that was never read fails as well.
bool Russian(const QString& s) {
  return s.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")));
}

class RussianStockDialogs : public testing::WindowTest {
 protected:
  void SetUp() override {
    const QString qm =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    // The skip returns from here, before the base class has set anything up; TearDown still runs
    // afterwards.
    if (!QFile::exists(qm)) GTEST_SKIP() << qm.toStdString() << " is not installed";
    // The translation goes in before the base SetUp, so that whatever that creates already finds
    // it installed.
    ASSERT_TRUE(LoadQtTranslations(*qApp));
    ASSERT_TRUE(folder.isValid());
    WindowTest::SetUp();
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a skip or a failed assertion in SetUp; form is then
    // still null and the base has nothing to take down.
    if (form) WindowTest::TearDown();
    // The other tests of this process see Qt's own English again.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
      // This reaches the translators only because they are children of the application.
      // findChildren returns a list of its own, so deleting one does not disturb the loop.
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }

  QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/rebrovik-ru-XXXXXX")};
};

TEST_F(RussianStockDialogs, StandardButtonsReadInRussian) {
  // The box is never shown: its buttons get their text when they are created, which is after
  // SetUp.
  QMessageBox box(QMessageBox::Question, "t", "x",
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Отмена");
  EXPECT_TRUE(Russian(box.button(QMessageBox::Yes)->text()))
      << box.button(QMessageBox::Yes)->text().toStdString();
  EXPECT_TRUE(Russian(box.button(QMessageBox::No)->text()))
      << box.button(QMessageBox::No)->text().toStdString();
}

TEST_F(RussianStockDialogs, TheSaveDialogAndItsOverwriteQuestionReadInRussian) {
  const QString name = folder.filePath("net.rbv");
  // The file must exist beforehand, or the dialog would have nothing to ask about. The temporary
  // stream closes at the end of the statement.
  std::ofstream(name.toStdString()) << "";
  QStringList buttons, labels;
  QString question, yes;
  // Set up before the click on SaveButton, because the dialog runs its own event loop and the
  // click returns only when that ends. The strings are captured by reference and checked after
  // that.
  OnceReady(
      "the save dialog",
      [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
      [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* box = d->findChild<QDialogButtonBox*>("buttonBox");
        // Inside a lambda a failed ASSERT leaves only the lambda, so the checks at the end of the
        // test still run.
        ASSERT_NE(box, nullptr);
        // The ampersand marks the mnemonic letter; without it "От&мена" compares equal to
        // "Отмена".
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
          if (auto* l = d->findChild<QWidget*>(label)) labels << l->property("text").toString();
        }
        // Replacing the file asks first, from inside the dialog's loop.
        OnceReady(
            "the question whether to replace",
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [&] {
              auto* q = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
              question = q->text();
              QAbstractButton* y = q->button(QMessageBox::Yes);
              ASSERT_NE(y, nullptr);
              yes = y->text();
              QTest::mouseClick(y, Qt::LeftButton);
            });
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
      });
  AddVertex({100, 100});
  prompts.saveAnswers = {FileAnswer::RealDialog()};
  ClickButton("SaveButton");

  EXPECT_TRUE(buttons.contains("Отмена")) << buttons.join('|').toStdString();
  EXPECT_TRUE(buttons.contains("Сохранить")) << buttons.join('|').toStdString();
  // A label that was not found is passed over while collecting, and the loop below would accept an
  // empty list; the count catches both.
  ASSERT_EQ(labels.size(), 3);
  for (const QString& l : labels) EXPECT_TRUE(Russian(l)) << l.toStdString();
  EXPECT_TRUE(Russian(question)) << question.toStdString();
  EXPECT_TRUE(question.contains("net.rbv")) << question.toStdString();
  EXPECT_TRUE(Russian(yes)) << yes.toStdString();
  // The vertex placed at (100, 100) is stored by its circle's corner, 100 - 15 = 85 each way. The
  // file began empty, so this text proves it was written anew.
  EXPECT_EQ(formats::ReadFileText(name.toStdString()), "1 85 85\r\n") << "replaced";
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(RussianStockDialogs, TheProgramsOwnWordsStayAsTheyAre) {
  EXPECT_EQ(form->windowTitle(), "Ребровик");
  EXPECT_EQ(Button("New")->toolTip(), "Новая вершина");
  AddVertex({100, 100});
  AddVertex({400, 100});
  ClickButton("Put");
  Click(CentreOf(1));
  QString okText;
  // The callback has to be in place before the click on the second circle, which opens the dialog.
  // The button's text is read while the dialog is up, then Return accepts the length.
  WhenLengthDialogShows([&] {
    okText = DialogOk()->text();
    QTest::keyClicks(DialogEdit(), "4");
    QTest::keyClick(DialogEdit(), Qt::Key_Return);
  });
  Click(CentreOf(2));
  EXPECT_EQ(okText, "OK");
  EXPECT_EQ(Dialog()->windowTitle(), "Ввод");
}

}  // namespace
}  // namespace ui
