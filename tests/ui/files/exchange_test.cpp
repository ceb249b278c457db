// Networks in from other tools' files and out to them, through the window:
// the context menu and its keys, a dropped file and the command line; each
// import one step like a load, each refusal a message with the network kept.
#include <QMenu>

#include "formats/dot.h"
#include "formats/gml.h"
#include "formats/graphml.h"
#include "formats/network_file.h"
#include "tests/model/networks.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::FileAnswer;

class Exchange : public testing::FileWindowTest {
 protected:
  void SetUp() override {
    FileWindowTest::SetUp();
    if (HasFatalFailure()) return;
    BuildThreeVertexTree();
  }

  // A network of its own to bring in: two vertices a path apart.
  static model::Network Other() {
    return model::testing::Built({{385, 35}, {85, 285}}, {{1, 2, 11}});
  }
};

struct Format {
  const char* suffix;
  std::string (*write)(const model::Network&);
};
const Format kReadable[] = {{"graphml", formats::FormatGraphml}, {"gml", formats::FormatGml}};

// Each route brings the file's network in as one undo step, the same network
// whatever the route; the undo gives the network before back.
TEST_F(Exchange, AGraphComesInByEveryRouteAsOneStep) {
  for (const Format& f : kReadable) {
    const QString path = Path(QStringLiteral("other.%1").arg(f.suffix));
    Write(path, f.write(Other()));
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"Импорт сети… by Ctrl+Shift+O",
         [&] {
           prompts.importAnswers = {FileAnswer::Name(path)};
           KeyClick(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
           FinishReads();
         }},
        {"a drop", [&] { EXPECT_TRUE(DropFile(path)); }},
        {"the Open button", [&] { LoadThroughOpen(path); }},
    };
    for (const auto& [route, bring] : routes) {
      SCOPED_TRACE(std::string(f.suffix) + " by " + route);
      const model::Network before = Net();
      const int steps = form->UndoStack()->index();
      bring();
      FlushDeletes();
      ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
      model::Network expected = Other();
      EXPECT_EQ(formats::FormatNetwork(Net()), formats::FormatNetwork(expected));
      EXPECT_FALSE(Net().HasTreeMarks());
      EXPECT_EQ(form->UndoStack()->index(), steps + 1);
      EXPECT_EQ(VisibleCircles().size(), 2u);
      KeyClick(Qt::Key_Z, Qt::ControlModifier);
      FlushDeletes();
      EXPECT_EQ(Net(), before);
    }
  }
  // From the command line too, without a step.
  for (const Format& f : kReadable) {
    ClickButton("Clear");
    OpenAtStart(Path(QStringLiteral("other.%1").arg(f.suffix)));
    FlushDeletes();
    EXPECT_EQ(formats::FormatNetwork(Net()), formats::FormatNetwork(Other())) << f.suffix;
    EXPECT_EQ(form->UndoStack()->count(), 0);
  }
}

// A graph that a network cannot hold is refused with what is wrong and
// where, and nothing of the network being edited changes.
TEST_F(Exchange, ARefusedGraphLeavesTheNetworkAsItWas) {
  const model::Network before = Net();
  const QImage surface = form->SurfaceImage().copy();
  const struct {
    const char* name;
    std::string text;
    const char* says;  // a piece of the message
  } cases[] = {
      {"loop.graphml",
       "<graphml xmlns='http://graphml.graphdrawing.org/xmlns'><graph edgedefault='undirected'>"
       "<key id='w' for='edge' attr.name='weight' attr.type='long'/>"
       "<node id='a'/><edge id='e1' source='a' target='a'><data key='w'>3</data></edge>"
       "</graph></graphml>",
       "e1"},
      {"entity.graphml",
       "<?xml version='1.0'?><!DOCTYPE g [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
       "<graphml><graph>&x;</graph></graphml>",
       ""},
      {"zero.gml",
       "graph [\n node [ id 1 ]\n node [ id 2 ]\n edge [ source 1 target 2 weight 0 ]\n]\n", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.errors.clear();
    Write(Path(c.name), c.text);
    prompts.importAnswers = {FileAnswer::Name(Path(c.name))};
    KeyClick(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    FinishReads();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors[0].contains(QString::fromUtf8(c.says)))
        << prompts.errors[0].toStdString();
    EXPECT_EQ(Net(), before);
    EXPECT_EQ(form->SurfaceImage(), surface);
  }
}

// Экспорт сети… writes the format the name's suffix names, tree marks and
// all; a suffix that names no written format is refused, and nothing written.
TEST_F(Exchange, TheNetworkGoesOutInTheFormatItsNameNames) {
  const struct {
    const char* name;
    std::string (*write)(const model::Network&);
  } cases[] = {{"out.graphml", formats::FormatGraphml},
               {"out.gml", formats::FormatGml},
               {"out.gv", formats::FormatDot},
               {"out.DOT", formats::FormatDot}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.exportAnswers = {FileAnswer::Name(Path(c.name))};
    ChooseInContextMenu("Экспорт сети…");
    ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
    EXPECT_EQ(Read(Path(c.name)), c.write(Net()));
  }
  prompts.exportAnswers = {FileAnswer::Name(Path("out.txt"))};
  KeyClick(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(
      prompts.errors,
      std::vector<QString>{
          QString("Файл %1: формат с таким расширением не записывается.").arg(Path("out.txt"))});
  EXPECT_FALSE(QFileInfo::exists(Path("out.txt")));
}

}  // namespace
}  // namespace ui
