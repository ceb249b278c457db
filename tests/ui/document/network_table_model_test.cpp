// The network as tables: rows as the network has them, each edit one named
// undo step, each value the network cannot take refused with its reason and
// nothing changed.
#include "ui/document/network_table_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <string>
#include <vector>

#include "model/client_area.h"
#include "tests/model/network_print.h"
#include "ui/texts.h"

namespace ui {
namespace {

using Table = NetworkTableModel::Table;

// Fixture with one document and two table models over it, one for vertices and one for paths. Its
// members are public because the case tables below hold lambdas that take the fixture by reference
// and reach into its models and results.
class NetworkTableModelTest : public ::testing::Test {
 public:
  NetworkTableModelTest() {
    // Vertices 1..4, paths 3-1 of 8, 1-2 of 5 and 4-2 of 3 put in that order,
    // and the tree built.
    for (const model::Position p : {model::Position{85, 85}, model::Position{285, 85},
                                    model::Position{85, 285}, model::Position{285, 285}}) {
      document.PlaceVertex(p);
    }
    // The paths go in out of order and partly with the larger number first, so a table that merely
    // kept insertion order or the ends as given would not match the sorted rows expected below.
    document.SetLength(3, 1, 8, texts::kStepLength);
    document.SetLength(1, 2, 5, texts::kStepLength);
    document.SetLength(4, 2, 3, texts::kStepLength);
    // Built last so that every test starts with tree marks, which the edit test needs to tell the
    // edits that keep them from the one that drops them.
    document.BuildTree();
    for (NetworkTableModel* m : {&vertices, &paths}) {
      // Both models report into the same string, so it holds the latest refusal from either table.
      QObject::connect(m, &NetworkTableModel::refused, [this](const QString& r) { reason = r; });
    }
  }

  // Reads the cells through the model's public interface with the display role, as a view would,
  // so the expectations compare shown text and not the network's own values.
  std::vector<QStringList> Rows(const NetworkTableModel& m) const {
    std::vector<QStringList> rows;
    for (int r = 0; r < m.rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < m.columnCount(); ++c)
        row << m.data(m.index(r, c), Qt::DisplayRole).toString();
      rows.push_back(row);
    }
    return rows;
  }
  QStringList Headers(const NetworkTableModel& m) const {
    QStringList h;
    for (int c = 0; c < m.columnCount(); ++c)
      h << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return h;
  }
  // The reason the model gave for the last refusal, or for none.
  QString Edit(NetworkTableModel& m, int row, int column, const QString& text) {
    // A marker put in before the edit: if it is still there afterwards, the model emitted no
    // refusal. This keeps an old reason from passing for a new one.
    reason = QStringLiteral("no answer");
    taken = m.setData(m.index(row, column), text, Qt::EditRole);
    return reason;
  }
  // For adding vertices and paths, which do not go through Edit. The text is not reset here, so it
  // is whatever the last refusal or Edit left.
  QString Reason() const { return reason; }

  // Declared before the models, which are constructed from it, so that it exists first and is
  // destroyed after them.
  NetworkDocument document{nullptr};
  NetworkTableModel vertices{document, Table::Vertices, nullptr};
  NetworkTableModel paths{document, Table::Paths, nullptr};
  bool taken = false;
  QString reason;
};

TEST_F(NetworkTableModelTest, ShowsTheVerticesInSlotOrderAndThePathsByFromThenTo) {
  EXPECT_EQ(Headers(vertices), (QStringList{"№", "X", "Y"}));
  EXPECT_EQ(Headers(paths), (QStringList{"От", "До", "Длина"}));
  EXPECT_EQ(
      Rows(vertices),
      (std::vector<QStringList>{
          {"1", "100", "100"}, {"2", "300", "100"}, {"3", "100", "300"}, {"4", "300", "300"}}));
  EXPECT_EQ(Rows(paths),
            (std::vector<QStringList>{{"1", "2", "5"}, {"1", "3", "8"}, {"2", "4", "3"}}));
  // What identifies a row is read-only: a vertex's number and a path's two ends. Only coordinates
  // and lengths can be typed over.
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(bool(vertices.flags(vertices.index(0, c)) & Qt::ItemIsEditable), c > 0) << c;
    EXPECT_EQ(bool(paths.flags(paths.index(0, c)) & Qt::ItemIsEditable), c == 2) << c;
  }
}

// Each edit: the network after it, its step's name, and whether the tree
// colouring stays, as the same change with the tools leaves it.
TEST_F(NetworkTableModelTest, EachEditIsOneNamedStepThatUndoTakesBack) {
  struct Case {
    const char* what;
    std::function<void(NetworkTableModelTest&)> edit;
    QString step;
    bool treeStays;
    std::function<bool(const model::Network&)> done;
  };
  // Rows count from 0 in table order, so paths row 1 is 1-3 and row 2 is 2-4. The blanks round 12
  // must be tolerated, and a path added as 4 to 1 is found as 1-4.
  const std::vector<Case> cases = {
      {"length", [](auto& t) { t.Edit(t.paths, 1, 2, " 12 "); }, texts::kStepTableLength, true,
       [](const model::Network& n) { return n.Length(1, 3) == 12 && n.Length(3, 1) == 12; }},
      {"x", [](auto& t) { t.Edit(t.vertices, 1, 1, "-2147483633"); }, texts::kStepPosition, true,
       [](const model::Network& n) {
         // The table shows centres and the network keeps left and top, 15 less: -2147483633 - 15
         // is exactly INT32_MIN, the lowest value that fits.
         return n.PositionOf(2) == model::Position{INT32_MIN, 85};
       }},
      {"y", [](auto& t) { t.Edit(t.vertices, 3, 2, "2147483662"); }, texts::kStepPosition, true,
       [](const model::Network& n) {
         // The other end of the range: 2147483662 - 15 is exactly INT32_MAX, although the typed
         // number itself does not fit in 32 bits.
         return n.PositionOf(4) == model::Position{285, INT32_MAX};
       }},
      {"new vertex", [](auto& t) { t.vertices.AddVertex(); }, texts::kStepPlace, true,
       [](const model::Network& n) { return n.VertexCount() == 5; }},
      {"new path", [](auto& t) { t.paths.AddPath("4", "1", "2147483647"); }, texts::kStepAddPath,
       true, [](const model::Network& n) { return n.Length(1, 4) == INT32_MAX; }},
      {"delete path", [](auto& t) { t.paths.RemoveRow(2); }, texts::kStepDeletePath, true,
       [](const model::Network& n) { return n.Length(2, 4) == 0 && n.VertexCount() == 4; }},
      {"delete vertex", [](auto& t) { t.vertices.RemoveRow(0); }, texts::kStepDelete, false,
       [](const model::Network& n) {
         // The last vertex moves into slot 1, with its path to 2.
         return n.VertexCount() == 3 && n.PositionOf(1) == model::Position{285, 285} &&
                n.Length(1, 2) == 3;
       }},
  };
  // The cases share one document, and each ends with an undo, so the next one starts from the same
  // network.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const model::Network before = document.Network();
    ASSERT_TRUE(before.HasTreeMarks());
    // The index, not the count: an undone step stays in the count and the next push replaces it,
    // so from the second case on the count would not grow.
    const int steps = document.UndoStack()->index();
    c.edit(*this);
    EXPECT_TRUE(c.done(document.Network())) << ::testing::PrintToString(document.Network());
    EXPECT_EQ(document.UndoStack()->index(), steps + 1);
    EXPECT_EQ(document.UndoStack()->undoText(), c.step);
    EXPECT_EQ(document.Network().HasTreeMarks(), c.treeStays);
    EXPECT_EQ(vertices.rowCount(), document.Network().VertexCount());
    document.UndoStack()->undo();
    EXPECT_EQ(document.Network(), before);
    // Undo must restore rows as well as the network. Deleting vertex 1, for example, also took
    // paths 1-2 and 1-3, leaving one row where there were three.
    EXPECT_EQ(vertices.rowCount(), 4);
    EXPECT_EQ(paths.rowCount(), 3);
  }
}

TEST_F(NetworkTableModelTest, RefusesWhatTheNetworkCannotTakeAndChangesNothing) {
  const model::Network before = document.Network();
  const int steps = document.UndoStack()->index();
  struct Case {
    const char* what;
    std::function<QString(NetworkTableModelTest&)> edit;
    QString reason;
  };
  // A new path from the texts typed; the reason for its refusal.
  auto AddPath = [](const char* from, const char* to, const char* length) {
    // The copies captured are pointers to string literals, which outlive the case table.
    return [=](NetworkTableModelTest& t) {
      t.taken = t.paths.AddPath(from, to, length);
      return t.Reason();
    };
  };
  // The limits are quoted as centres, the form the user types. They are long long because the
  // upper one is past a 32-bit int.
  const QString centres = texts::kCentreOutOfRange.arg(-2147483633LL).arg(2147483662LL);
  // The bounds are tested one step beyond what the edit test accepts: -2147483634, 2147483663 and
  // length 2147483648. For a path typed as 2 to 1 the refusal names the smaller number first.
  const std::vector<Case> cases = {
      {"a letter", [](auto& t) { return t.Edit(t.paths, 0, 2, "1a"); },
       texts::kNotAWholeNumber.arg("1a")},
      {"nothing", [](auto& t) { return t.Edit(t.paths, 0, 2, ""); },
       texts::kNotAWholeNumber.arg("")},
      {"length 0", [](auto& t) { return t.Edit(t.paths, 0, 2, "0"); }, texts::kLengthOutOfRange},
      {"negative length", [](auto& t) { return t.Edit(t.paths, 0, 2, "-5"); },
       texts::kLengthOutOfRange},
      {"length past the limit", [](auto& t) { return t.Edit(t.paths, 0, 2, "2147483648"); },
       texts::kLengthOutOfRange},
      {"x a real", [](auto& t) { return t.Edit(t.vertices, 0, 1, "1.5"); },
       texts::kNotAWholeNumber.arg("1.5")},
      {"x too far left", [](auto& t) { return t.Edit(t.vertices, 0, 1, "-2147483634"); }, centres},
      {"y too far down", [](auto& t) { return t.Edit(t.vertices, 0, 2, "2147483663"); }, centres},
      {"the number column", [](auto& t) { return t.Edit(t.vertices, 0, 0, "7"); }, "no answer"},
      {"unknown vertex", AddPath("1", "5", "3"), texts::kNoSuchVertex.arg(5).arg(4)},
      {"vertex 0", AddPath("0", "1", "3"), texts::kNoSuchVertex.arg(0).arg(4)},
      {"a path to itself", AddPath("2", "2", "3"), texts::kPathToItself},
      {"a path there already", AddPath("2", "1", "3"), texts::kPathExists.arg(1).arg(2)},
      {"a new path of 0", AddPath("3", "4", "0"), texts::kLengthOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.edit(*this), c.reason);
    EXPECT_FALSE(taken);
    // Since no case may change anything, one copy taken at the start serves them all.
    EXPECT_EQ(document.Network(), before);
    EXPECT_EQ(document.UndoStack()->index(), steps);
  }
}

TEST_F(NetworkTableModelTest, RefusesTheHundredthVertex) {
  while (!document.Network().Full()) ASSERT_TRUE(vertices.AddVertex());
  // Taken once the network is full, so only the refused addition could move it.
  const int steps = document.UndoStack()->index();
  taken = vertices.AddVertex();
  EXPECT_EQ(Reason(), texts::kFullMessage);
  EXPECT_FALSE(taken);
  EXPECT_EQ(document.Network().VertexCount(), model::kMaxSlots);
  EXPECT_EQ(document.UndoStack()->index(), steps);
  EXPECT_EQ(vertices.rowCount(), model::kMaxSlots);
}

// Vertices the table adds go where no circle is, as long as there is room.
TEST(FreePlace, FindsRoomAwayFromEveryCircleInsideTheDrawingArea) {
  model::Network network;
  for (int k = 0; k < 60; ++k) {
    const model::Position p = FreePlace(network);
    EXPECT_GE(p.left, 0);
    EXPECT_GE(p.top, model::kToolBarHeight);
    EXPECT_LE(p.left + model::kCircleSize, model::kClientWidth);
    EXPECT_LE(p.top + model::kCircleSize, model::kClientHeight);
    // The circles are equal in size, so the distance between their top left corners is the
    // distance between their centres.
    for (const model::Slot s : network.Slots()) {
      const model::Position q = network.PositionOf(s);
      EXPECT_GE(std::hypot(q.left - p.left, q.top - p.top), 40) << k << " near " << int{s};
    }
    // Adding it makes the next call avoid it. The extra circle after the fourth is about 40.1 away
    // from this one, but only 3 from the point 40 to the right, so that point must then be passed
    // over.
    network.AddVertex(p);
    // A circle of another origin in the way of the next grid point.
    if (k == 3) network.AddVertex({p.left + 40, p.top + 3});
  }
}

}  // namespace
}  // namespace ui
