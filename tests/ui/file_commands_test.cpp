#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "model/network_file.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class FileCommands : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    char pattern[] = "/tmp/rebrovik-ui-XXXXXX";
    dir = QString::fromLocal8Bit(mkdtemp(pattern));
  }
  void TearDown() override {
    fs::remove_all(dir.toStdString());
    WindowTest::TearDown();
  }

  QString Path(const char* name) const { return dir + "/" + name; }
  void Write(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
  }
  std::string Read(const QString& path) { return model::ReadFileText(path.toStdString()); }

  // Three vertices, two paths, a tree shown.
  void BuildNetwork() {
    AddVertex({100, 100});
    AddVertex({300, 150});
    AddVertex({200, 300});
    form->store.Lengths[1][2] = form->store.Lengths[2][1] = 7;
    form->store.Lengths[2][3] = form->store.Lengths[3][2] = 5;
    ClickButton(form->OstTree);
  }

  // Answers the next real file dialog with a name typed into its name box.
  void AnswerRealDialog(const QString& name) {
    auto fileDialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    OnceReady(
        [fileDialog] { return fileDialog() != nullptr; },
        [fileDialog, name] {
          QFileDialog* dialog = fileDialog();
          EXPECT_EQ(dialog->defaultSuffix(), "rbv");
          EXPECT_EQ(dialog->nameFilters(), QStringList({"Файлы сети (*.rbv)", "Все файлы (*)"}));
          auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(edit, nullptr);
          edit->setText(name);
          QTest::keyClick(edit, Qt::Key_Return);
        });
  }

  QString dir;
};

TEST_F(FileCommands, SaveAndLoadThroughTheRealDialogs) {
  BuildNetwork();
  AnswerRealDialog(Path("net"));  // the dialog adds the extension
  ClickButton(form->SaveButton);
  ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
  EXPECT_EQ(form->NetFileName, Path("net.rbv"));
  EXPECT_EQ(Read(Path("net.rbv")), "1 85 85\r\n2 285 135 1 7\r\n3 185 285 2 5\r\n");

  ClickButton(form->Clear);
  AnswerRealDialog(Path("net.rbv"));
  ClickButton(form->LoadButton);
  FlushDeletes();
  ASSERT_TRUE(prompts.errors.empty());
  ASSERT_EQ(form->store.VertexCount, 3);
  EXPECT_EQ(CircleAt(2)->pos(), QPoint(285, 135));
  EXPECT_EQ(CircleAt(3)->Name(), "Shape3");
  EXPECT_EQ(form->store.Lengths[2][3], 5);
  EXPECT_EQ(form->store.Lengths[3][2], 5);
  EXPECT_EQ(form->store.TreeMarks, model::NetworkStore::MarkMatrix{}) << "a load shows no tree";
  EXPECT_EQ(SurfacePixel(200, 125), QColor(0, 0, 0)) << "the loaded path is painted";
  EXPECT_EQ(Screen().pixelColor(CentreOf(2)), QColor(166, 202, 240));
}

TEST_F(FileCommands, TheChosenNameIsOfferedByTheNextSave) {
  BuildNetwork();
  prompts.saveAnswers = {Path("a.rbv"), QString(), Path("b.rbv")};
  ClickButton(form->SaveButton);
  ClickButton(form->SaveButton);  // cancelled: the name stays
  EXPECT_EQ(form->NetFileName, Path("a.rbv"));
  ClickButton(form->SaveButton);
  Write(Path("c.rbv"), "1 5 5\r\n");
  prompts.openAnswers = {Path("c.rbv")};
  ClickButton(form->LoadButton);
  ClickButton(form->Clear);
  prompts.saveAnswers = {QString()};
  ClickButton(form->SaveButton);
  EXPECT_EQ(prompts.savePresets,
            (std::vector<QString>{"", Path("a.rbv"), Path("a.rbv"), Path("c.rbv")}));
}

TEST_F(FileCommands, EmptyNetworkSavesAnEmptyFileAndLoadsBack) {
  prompts.saveAnswers = {Path("empty.rbv")};
  ClickButton(form->SaveButton);
  EXPECT_EQ(Read(Path("empty.rbv")), "");
  BuildNetwork();
  prompts.openAnswers = {Path("empty.rbv")};
  ClickButton(form->LoadButton);
  FlushDeletes();
  EXPECT_EQ(form->store.VertexCount, 0);
  EXPECT_EQ(form->findChildren<TForm1::Circle*>().size(), 0);
}

struct BadFile {
  const char* name;
  std::string text;  // nothing written when empty and name is "missing"
  QString message;

  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class FailedLoads : public FileCommands, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FailedLoads, ChangeNothing) {
  const BadFile& c = GetParam();
  BuildNetwork();
  ClickButton(form->Put);
  Click(CentreOf(1));  // a path gesture under way
  const auto lengths = form->store.Lengths;
  const auto marks = form->store.TreeMarks;
  std::vector<TForm1::Circle*> circles{CircleAt(1), CircleAt(2), CircleAt(3)};
  const QImage surface = form->SurfaceImage().copy();

  const QString path = Path(c.name);
  if (std::string(c.name) != "missing.rbv") Write(path, c.text);
  prompts.openAnswers = {path};
  ClickButton(form->LoadButton);
  FlushDeletes();

  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], QString(c.message).replace("%1", path));
  EXPECT_EQ(form->NetFileName, path);
  EXPECT_EQ(form->store.VertexCount, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CircleAt(i + 1), circles[i]);
  EXPECT_EQ(form->store.Lengths, lengths);
  EXPECT_EQ(form->store.TreeMarks, marks);
  EXPECT_EQ(form->ClickCount, 1);
  EXPECT_EQ(form->PathStartShape, circles[0]);
  EXPECT_EQ(form->SurfaceImage(), surface);
}

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + " 10 10\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedLoads,
    ::testing::Values(
        BadFile{"empty-token.rbv", "1 10  10\r\n", "'' is not a valid integer value."},
        BadFile{"half-pair.rbv", "1 1 1\r\n2 5 5 1\r\n", "'' is not a valid integer value."},
        BadFile{"empty-line.rbv", "1 1 1\r\n\r\n3 1 1\r\n", "'' is not a valid integer value."},
        BadFile{"not-a-number.rbv", "1 1 1\r\n2 5 five\r\n",
                "'five' is not a valid integer value."},
        BadFile{"too-many.rbv", Lines(100), "Строка 100: в файле больше 99 вершин."},
        BadFile{"partner.rbv", "1 1 1\r\n2 5 5 7 3\r\n",
                "Строка 2: вершины 7 нет в файле, в нём вершины с 1 по 2."},
        BadFile{"missing.rbv", "", "Cannot open file %1."}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST_F(FileCommands, AFailedSaveShowsTheCauseAndKeepsTheOldFile) {
  BuildNetwork();
  fs::create_directory(dir.toStdString() + "/sub");
  prompts.saveAnswers = {Path("sub")};  // a folder cannot be replaced by a file
  ClickButton(form->SaveButton);
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_TRUE(prompts.errors[0].startsWith("I/O error ")) << prompts.errors[0].toStdString();
  EXPECT_TRUE(fs::is_directory(dir.toStdString() + "/sub"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.toStdString()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace ui
