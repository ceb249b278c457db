/*
 * Checks how messages get their full stop, and drives real Qt message boxes and file dialogs by
 * answering each from inside its own modal loop. A test first queues an answer with the guard,
 * then makes the call that opens the dialog and blocks. A timer runs the answer once a modal
 * widget of the awaited kind is up, and the blocked call then returns the outcome. Queuing after
 * the call would be too late, since the call returns only when the dialog closes. What an answer
 * sees is copied into fixture fields or the test's locals, and files go to a temporary folder made
 * for each test.
 */
#include "platform/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/platform/modal_guard.h"

namespace platform {
namespace {

using testing::ModalGuard;

// The last character decides, by its code against the dot's 0x2E. Letters, digits and '?' (0x3F)
// lie above it, so "what?" becomes "what?."; '-' (0x2D) and ')' (0x29) lie below, and "a-" and
// "(x)" stay as they are. A closing dot is not doubled, and empty text stays empty.
TEST(WithFullStop, AddsOnlyAfterCharactersSortingAfterTheDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"Disk full", "Disk full."},
      {"I/O error 5", "I/O error 5."},
      {"done.", "done."},
      {"what?", "what?."},
      {"a-", "a-"},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"(x)", "(x)"},
      {"Строка 2: в файле больше 99 вершин", "Строка 2: в файле больше 99 вершин."},
      {"", ""},
  };
  for (auto [in, out] : cases) {
    EXPECT_EQ(WithFullStop(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  }
}

// The values are matched to the fields by position, so their order must follow the struct. The
// tests compare captions, filters and suffixes with these literals, and each caption differs so
// that a mix-up between dialogs shows.
PromptTexts Texts() {
  return {QStringLiteral("Caption"),
          QStringLiteral("Save caption"),
          QStringLiteral("Open caption"),
          QStringLiteral("net"),
          {QStringLiteral("Networks (*.net)"), QStringLiteral("All (*)")},
          QStringLiteral("Picture caption"),
          {QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG picture (*.svg)")},
          QStringLiteral("Import caption"),
          {QStringLiteral("Graphs (*.graphml *.gml)"), QStringLiteral("All (*)")},
          QStringLiteral("Export caption"),
          {QStringLiteral("GraphML (*.graphml)"), QStringLiteral("DOT (*.gv *.dot)")}};
}

// The boxes and dialogs of the platform; the window layer adds the length
// dialog, which these tests never ask for.
class PlatformPrompts : public QtPrompts {
 public:
  using QtPrompts::QtPrompts;
  // Fails the test if it is ever reached, and returns no length so that the caller can still
  // unwind.
  std::optional<QString> PathLength(QWidget*) override {
    ADD_FAILURE() << "no length is asked for here";
    return std::nullopt;
  }
};

// The real boxes and dialogs, each answered from a timer.
class RealPrompts : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/rebrovik-prompts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = QString::fromLocal8Bit(pattern);
  }
  void TearDown() override {
    // Reports answers that were never used, such as one for a dialog that did not open. Only then
    // are leftover dialogs closed and the folder removed.
    guard.ExpectAllDone();
    ModalGuard::CloseModals();
    std::filesystem::remove_all(dir.toStdString());
  }

  template <class T>
  static T* Modal() {
    // Null both when nothing is modal and when the modal widget is of another type, so the same
    // call serves as the readiness test and as the lookup.
    return qobject_cast<T*>(QApplication::activeModalWidget());
  }

  // Answers the next message box: records what it shows, then presses OK.
  void AnswerBox() {
    // Answers one box only; a test that opens several must call this before each.
    guard.OnceReady(
        "a message box", [] { return Modal<QMessageBox>() != nullptr; },
        [this] {
          QMessageBox* box = Modal<QMessageBox>();
          icon = box->icon();
          caption = box->windowTitle();
          text = box->text();
          format = box->textFormat();
          // The native window's flags are preferred, as they are what the platform was asked for;
          // the widget's own serve when it has no window handle.
          flags = box->windowHandle() ? box->windowHandle()->flags() : box->windowFlags();
          modality = box->windowModality();
          buttons = box->buttons().size();
          topLevel = QApplication::topLevelWidgets().contains(box);
          // The click comes last because it ends the box's loop; everything above has to be read
          // while the box is still open.
          QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
  }

  // Types a name into the next file dialog and presses Enter.
  void AnswerFileDialog(const QString& name, std::function<void(QFileDialog*)> check = {}) {
    // The check runs before the name is typed, so it sees the dialog as it was opened, with its
    // preset and starting folder. Name and check are captured by value, since the step runs after
    // this function has returned.
    guard.OnceReady(
        "a file dialog", [] { return Modal<QFileDialog>() != nullptr; },
        [this, name, check] {
          QFileDialog* d = Modal<QFileDialog>();
          if (check) check(d);
          // This is the object name inside Qt's own file dialog; a native one would have no such
          // child.
          auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(edit, nullptr);
          edit->setText(name);
          QTest::keyClick(edit, Qt::Key_Return);
        });
  }

  void CancelFileDialog() {
    guard.OnceReady(
        "a file dialog to cancel", [] { return Modal<QFileDialog>() != nullptr; },
        [] { Modal<QFileDialog>()->reject(); });
  }

  QString Path(const char* name) const { return dir + "/" + name; }

  ModalGuard guard;
  PlatformPrompts prompts{Texts()};
  QString dir;
  // From here on, what the last answered box showed. The starting values differ from those the
  // tests expect, so a box that was never recorded does not pass for a right one.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption, text;
  Qt::WindowFlags flags;
  Qt::WindowModality modality = Qt::NonModal;
  qsizetype buttons = 0;
  bool topLevel = false;
  Qt::TextFormat format = Qt::AutoText;
};

TEST_F(RealPrompts, TheWarningIsApplicationModalAndStaysOnTop) {
  QWidget owner;
  owner.show();
  AnswerBox();
  prompts.Warning(&owner, "Ошибка", "В данном графе нельзя построить остовное дерево!");
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(caption, "Ошибка");
  EXPECT_EQ(text, "В данном графе нельзя построить остовное дерево!");
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(modality, Qt::ApplicationModal);
  EXPECT_EQ(buttons, 1) << "OK only";
  EXPECT_TRUE(topLevel);
}

TEST_F(RealPrompts, TheErrorBoxIsCaptionedWithTheApplicationTitle) {
  QWidget owner;
  owner.show();
  AnswerBox();
  prompts.Error(&owner, "Disk full.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(caption, "Caption");
  EXPECT_EQ(text, "Disk full.");
  // Unlike the warning, the error box does not ask to stay above other windows.
  EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(modality, Qt::ApplicationModal);
  EXPECT_EQ(buttons, 1);
}

// A message that quotes a file's name or text shows it as it stands, never
// as markup that Qt would take from its look.
TEST_F(RealPrompts, BoxesShowTheirTextAsPlainText) {
  QWidget owner;
  owner.show();
  for (const bool warning : {false, true}) {
    AnswerBox();
    const QString message = "Cannot open file <b>x</b><img src=y>.rbv.";
    warning ? prompts.Warning(&owner, "Ошибка", message) : prompts.Error(&owner, message);
    EXPECT_EQ(text, message);
    // The format is the telling check: text() gives back the string as set, even when Qt would
    // render it as markup.
    EXPECT_EQ(format, Qt::PlainText) << (warning ? "warning" : "error");
  }
}

// The typed name "a" has no suffix, so the default "net" makes it a.net. The preset is read from
// the selection before typing replaces it, and a cancelled dialog gives no name at all.
TEST_F(RealPrompts, TheSaveDialogAddsTheSuffixAndOffersThePreset) {
  QStringList selected;
  AnswerFileDialog(Path("a"), [&](QFileDialog* d) {
    EXPECT_EQ(d->objectName(), "SaveDialog");
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->windowTitle(), "Save caption");
    EXPECT_EQ(d->defaultSuffix(), "net");
    EXPECT_EQ(d->nameFilters(), QStringList({"Networks (*.net)", "All (*)"}));
    EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(d->isSizeGripEnabled());
    selected = d->selectedFiles();
  });
  EXPECT_EQ(prompts.SaveFileName(nullptr, Path("preset.net")), Path("a.net"));
  EXPECT_EQ(selected, QStringList{Path("preset.net")});

  CancelFileDialog();
  EXPECT_EQ(prompts.SaveFileName(nullptr, QString()), std::nullopt);
}

// Every dialog starts in the folder of the file last chosen or taken, which
// is kept for the next run where settings are named; a save's preset names
// its own folder.
TEST_F(RealPrompts, FileDialogsStartWhereTheLastFileWas) {
  const QString settings = QStringLiteral("rebrovik-prompts-test");
  // Cleared before and after, so that a folder left by an earlier run cannot decide where the
  // first dialog starts.
  QSettings(settings, settings).clear();
  QDir(dir).mkdir("a");
  QDir(dir).mkdir("b");
  PlatformPrompts kept{Texts(), settings};
  QString started;
  auto startedIn = [&](QFileDialog* d) { started = d->directory().absolutePath(); };

  AnswerFileDialog(Path("a/one.net"), startedIn);
  EXPECT_EQ(kept.OpenFileName(nullptr), Path("a/one.net"));
  AnswerFileDialog(Path("a/two.png"), startedIn);
  EXPECT_EQ(kept.SavePictureName(nullptr), Path("a/two.png"));
  EXPECT_EQ(started, Path("a")) << "where the open dialog was used";

  // Only the folder counts here: dropped.net is never created, yet the next dialog starts in b.
  kept.FileTaken(Path("b/dropped.net"));
  std::ofstream(Path("b/three.gml").toStdString()) << "graph [ ]";
  AnswerFileDialog(Path("b/three.gml"), startedIn);
  EXPECT_EQ(kept.ImportFileName(nullptr), Path("b/three.gml"));
  EXPECT_EQ(started, Path("b")) << "where a file was taken from outside";
  CancelFileDialog();
  EXPECT_EQ(kept.ExportFileName(nullptr), std::nullopt);

  // The remembered folder is b, but the preset lies in a, so the dialog starts in a. Choosing
  // four.net then makes b the folder that is kept.
  AnswerFileDialog(Path("b/four.net"), startedIn);
  EXPECT_EQ(kept.SaveFileName(nullptr, Path("a/preset.net")), Path("b/four.net"));
  EXPECT_EQ(started, Path("a")) << "the preset's own folder";

  // The next run starts where this one left off.
  EXPECT_EQ(QSettings(settings, settings).value("files/folder").toString(), Path("b"));
  // A second object on the same settings plays the next run; it can know of b only through what
  // the first one stored.
  PlatformPrompts next{Texts(), settings};
  AnswerFileDialog(Path("b/five.net"), startedIn);
  next.OpenFileName(nullptr);
  EXPECT_EQ(started, Path("b"));
  QSettings(settings, settings).clear();
}

// The dialog lists a file by its name alone: telling its type or icon by
// its first bytes would read every file of the folder on the window's thread.
TEST_F(RealPrompts, FileDialogsListFilesWithoutReadingThem) {
  // Both files share a suffix and differ only in content, a PNG signature against plain words, so
  // only a provider that reads them can tell them apart.
  std::ofstream(Path("picture.dat").toStdString(), std::ios::binary) << "\x89PNG\r\n\x1a\n";
  std::ofstream(Path("notes.dat").toStdString(), std::ios::binary) << "plain words\n";
  const QFileInfo picture(Path("picture.dat")), notes(Path("notes.dat"));
  // Without this difference the equality at the end would prove nothing.
  ASSERT_NE(QFileIconProvider().type(picture), QFileIconProvider().type(notes))
      << "Qt's own provider reads the files";
  QString pictureType, notesType;
  AnswerFileDialog(Path("notes.dat"), [&](QFileDialog* d) {
    ASSERT_NE(d->iconProvider(), nullptr);
    pictureType = d->iconProvider()->type(picture);
    notesType = d->iconProvider()->type(notes);
  });
  prompts.OpenFileName(nullptr);
  EXPECT_EQ(pictureType, notesType);
}

TEST_F(RealPrompts, TheSaveDialogAsksBeforeReplacingAFile) {
  // The file has to exist, or the dialog would accept the name without a question.
  std::ofstream(Path("old.net").toStdString()) << "x";
  AnswerFileDialog(Path("old.net"));
  // The question comes from inside the file dialog's own loop.
  guard.OnceReady(
      "the question whether to replace", [] { return Modal<QMessageBox>() != nullptr; },
      [this] {
        QMessageBox* box = Modal<QMessageBox>();
        text = box->text();
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        ASSERT_NE(yes, nullptr);
        QTest::mouseClick(yes, Qt::LeftButton);
      });
  EXPECT_EQ(prompts.SaveFileName(nullptr, QString()), Path("old.net"));
  EXPECT_TRUE(text.contains("old.net")) << text.toStdString();
}

// AnyFile mode is what lets a missing name through; in ExistingFile mode Qt's dialog would refuse
// it and stay open.
TEST_F(RealPrompts, TheOpenDialogTakesANameThatDoesNotExist) {
  AnswerFileDialog(Path("missing.net"), [](QFileDialog* d) {
    EXPECT_EQ(d->objectName(), "OpenDialog");
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d->windowTitle(), "Open caption");
    EXPECT_EQ(d->fileMode(), QFileDialog::AnyFile);
  });
  EXPECT_EQ(prompts.OpenFileName(nullptr), Path("missing.net"));
}

// Every file dialog is Qt's own, in the program's language, whatever the
// platform theme offers; in the open dialog nothing can be moved onto a
// folder, renamed or deleted.
TEST_F(RealPrompts, FileDialogsAreQtsOwnAndOpeningOnlyReads) {
  const struct {
    const char* name;
    std::function<void()> ask;
    bool readOnly;
  } dialogs[] = {
      {"OpenDialog", [this] { prompts.OpenFileName(nullptr); }, true},
      {"SaveDialog", [this] { prompts.SaveFileName(nullptr, Path("a.net")); }, false},
      {"PictureDialog", [this] { prompts.SavePictureName(nullptr); }, false},
  };
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    // Shows that the check really ran; its expectations would otherwise be skipped in silence.
    bool seen = false;
    AnswerFileDialog(Path("b"), [&](QFileDialog* d) {
      seen = true;
      EXPECT_EQ(d->objectName(), dialog.name);
      EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
      EXPECT_EQ(d->testOption(QFileDialog::ReadOnly), dialog.readOnly);
      // Qt's own dialog keeps its file system model as a child, so the read-only state can be
      // checked where it takes effect as well as in the option.
      auto* model = d->findChild<QFileSystemModel*>();
      ASSERT_NE(model, nullptr);
      // A read-only model offers no drop onto a folder and no rename.
      EXPECT_EQ(model->isReadOnly(), dialog.readOnly);
    });
    dialog.ask();
    EXPECT_TRUE(seen);
  }
}

// The suffix follows the selected filter: "p" under the first becomes p.png, and after one step
// down "q" becomes q.svg.
TEST_F(RealPrompts, ThePictureDialogAddsTheChosenFiltersSuffix) {
  AnswerFileDialog(Path("p"), [](QFileDialog* d) {
    EXPECT_EQ(d->objectName(), "PictureDialog");
    EXPECT_EQ(d->windowTitle(), "Picture caption");
    EXPECT_EQ(d->defaultSuffix(), "png");
  });
  EXPECT_EQ(prompts.SavePictureName(nullptr), Path("p.png"));

  AnswerFileDialog(Path("q"), [](QFileDialog* d) {
    auto* filters = d->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(filters, nullptr);
    // keyClick delivers the key before it returns, so the lines below already see the new filter
    // and suffix.
    QTest::keyClick(filters, Qt::Key_Down);  // as a user picks the second filter
    EXPECT_EQ(d->selectedNameFilter(), "SVG picture (*.svg)");
    EXPECT_EQ(d->defaultSuffix(), "svg");
  });
  EXPECT_EQ(prompts.SavePictureName(nullptr), Path("q.svg"));
}

}  // namespace
}  // namespace platform
