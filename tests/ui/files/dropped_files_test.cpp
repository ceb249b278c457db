// A file dropped on the drawing area opens as a network, as one undo step;
// anything else is refused.
#include <unistd.h>
#include <QMimeData>
#include <QUrl>
#include <fstream>
#include <ostream>

#include "formats/network_file.h"
#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

using testing::kBlack;

// One thing dropped and what should come of it. accepted with an error means that the drop was
// taken but its file could not be read.
struct DropCase {
  const char* name;
  const char* file;  // written below the test's folder, or nullptr
  std::string text;
  // How the drop carries the file: as a local link, as a web link, or as plain text that merely
  // spells a path.
  enum { Local, Remote, TextOnly } url;
  bool accepted;
  QString error;  // shown after the drop; empty for none

  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class Drops : public testing::FileWindowTest, public ::testing::WithParamInterface<DropCase> {};

// Each case starts from two joined vertices, so a refusal has something to leave alone and an undo
// has something to bring back.
TEST_P(Drops, OpenANetworkFileAsOneUndoStep) {
  const DropCase& c = GetParam();
  AddVertex({100, 100});
  AddVertex({300, 200});
  JoinWithPath(1, 2, "3");
  const model::Network before = Net();
  const int steps = form->UndoStack()->count();

  // A case without a file still gets a path, but nothing is written there and the remote link does
  // not use it.
  const QString path = Path(c.file ? c.file : "none.rbv");
  if (c.file) Write(path, c.text);
  QMimeData mime;
  switch (c.url) {
    case DropCase::Local:
      mime.setUrls({QUrl::fromLocalFile(path)});
      break;
    case DropCase::Remote:
      mime.setUrls({QUrl("https://example.org/net.rbv")});
      break;
    case DropCase::TextOnly:
      mime.setText(path);
      break;
  }
  const Dropped dropped = DropMime(mime);
  EXPECT_EQ(dropped.entered, c.accepted);
  if (dropped.entered) {
    EXPECT_TRUE(dropped.accepted);
  }

  // Only a drop that is both taken and readable adds an undo step; a malformed file is accepted
  // and still adds none.
  const bool loads = c.accepted && c.error.isEmpty();
  EXPECT_EQ(prompts.errors,
            c.error.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.error});
  EXPECT_EQ(form->UndoStack()->count(), steps + (loads ? 1 : 0));
  // The name is kept for any accepted drop, even one whose file fails to load.
  EXPECT_EQ(OfferedName(), c.accepted ? path : QString()) << "as a file chosen with Open";
  if (!loads) {
    EXPECT_EQ(Net(), before);
    return;
  }
  EXPECT_EQ(Net(), model::NetworkFromData(formats::ParseNetwork(c.text))) << "the file's network";
  ASSERT_NE(Circle(1), nullptr);
  // This corner and the single circle below are fixed, so every case that loads must hold the text
  // "1 385 35".
  EXPECT_EQ(Circle(1)->pos(), QPoint(385, 35));
  EXPECT_EQ(VisibleCircles().size(), 1u);
  EXPECT_EQ(form->findChild<QAction*>("UndoAction")->text(), QString("Отменить загрузку сети"));

  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  FlushDeletes();
  EXPECT_EQ(Net(), before) << "undo gives the previous network back";
  EXPECT_EQ(VisibleCircles().size(), 2u);
  ASSERT_NE(Circle(2), nullptr);
  EXPECT_EQ(Circle(2)->pos(), QPoint(285, 185));
  // The midpoint between the centres (100, 100) and (300, 200), away from both circles.
  EXPECT_EQ(SurfacePixel(200, 150), kBlack) << "the path 1-2 painted again";
}

// The link spells the name's bytes, which need not be text: the file opened is
// the one dropped, and a message shows those bytes as escapes.
using DroppedName = testing::FileWindowTest;

TEST_F(DroppedName, KeepsItsBytes) {
  const QByteArray folder = QByteArray::fromStdString(Dir());
  // The bytes FF and FE never occur in UTF-8, so the name is kept as a std::string; turning it
  // into a QString could lose them.
  const std::string name = Dir() + "/bad\xff\xfe.rbv";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // drop.
  std::ofstream(name, std::ios::binary) << "1 385 35\r\n";
  QMimeData mime;
  mime.setUrls({QUrl::fromEncoded("file://" + folder + "/bad%FF%FE.rbv")});
  ASSERT_TRUE(DropMime(mime).accepted);
  EXPECT_TRUE(prompts.errors.empty());
  ASSERT_EQ(Net().VertexCount(), 1);
  EXPECT_EQ(Net().PositionOf(1), (model::Position{385, 35}));

  // With the file gone, the same link must fail, which brings out the message with the escaped
  // bytes.
  ASSERT_EQ(::unlink(name.c_str()), 0);
  DropMime(mime);
  EXPECT_EQ(
      prompts.errors,
      std::vector<QString>{
          QStringLiteral("Cannot open file %1/bad\\xFF\\xFE.rbv.").arg(QString::fromUtf8(folder))});
}

// notes.txt holds a good network and is refused for its name alone, while an upper-case suffix
// counts as the same one. The text_only file exists and is well named, so only the missing link
// can be the cause of its refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, Drops,
    ::testing::Values(
        DropCase{"network_file", "dropped.rbv", "1 385 35\r\n", DropCase::Local, true, {}},
        DropCase{"upper_case_suffix", "DROPPED.RBV", "1 385 35\r\n", DropCase::Local, true, {}},
        DropCase{"malformed_network_file", "bad.rbv", "1 5 five\r\n", DropCase::Local, true,
                 "'five' is not a valid integer value."},
        DropCase{"other_file", "notes.txt", "1 385 35\r\n", DropCase::Local, false, {}},
        DropCase{"remote_url", nullptr, "", DropCase::Remote, false, {}},
        DropCase{"text_only", "dropped.rbv", "1 385 35\r\n", DropCase::TextOnly, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui
