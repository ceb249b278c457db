// Таблица сети in the real window: opened by its key and its menu entry
// beside the main window, following every change made anywhere, and
// edited by the keyboard alone, the window's undo taking the edit back.
#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

#include "tests/ui/window_fixture.h"
#include "ui/dialogs/network_table.h"

namespace ui {
namespace {

class NetworkTableTest : public testing::FileWindowTest {
 protected:
  NetworkTable* Table() const { return form->findChild<NetworkTable*>("NetworkTable"); }
  // Opens the table with Ctrl+T in the main window and waits until it is active.
  NetworkTable* Open() {
    KeyClick(Qt::Key_T, Qt::ControlModifier);
    NetworkTable* table = Table();
    if (table == nullptr) {
      ADD_FAILURE() << "Ctrl+T opened no table";
      return nullptr;
    }
    // As KeyClick does for the main window: on the offscreen platform the
    // window a key was sent to may take the activation back.
    QCoreApplication::processEvents();
    if (!table->isActiveWindow()) table->activateWindow();
    if (!QTest::qWaitForWindowActive(table)) ADD_FAILURE() << "the table never became active";
    return table;
  }
  static std::vector<QStringList> Rows(const QTableView* view) {
    const QAbstractItemModel* m = view->model();
    std::vector<QStringList> rows;
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < m->columnCount(); ++c) row << m->index(r, c).data().toString();
      rows.push_back(row);
    }
    return rows;
  }
  static QStringList Headers(const QTableView* view) {
    QStringList h;
    for (int c = 0; c < view->model()->columnCount(); ++c)
      h << view->model()->headerData(c, Qt::Horizontal).toString();
    return h;
  }
  // A key to whatever has the focus in the table's window.
  static void Key(NetworkTable* table, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr && target->window() == table ? target : table, key,
                    modifiers);
    // The delegate commits an edit that Enter ends from the event loop.
    QCoreApplication::processEvents();
  }
  // Typed a character at a time, each to what has the focus then: the first
  // of them may open the editor.
  static void Type(NetworkTable* table, const QString& text) {
    for (const QChar c : text) {
      QTest::keyClicks(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : table,
                       QString(c));
      QCoreApplication::processEvents();
    }
  }
};

TEST_F(NetworkTableTest, OpensBesideTheWindowAndFollowsToolsUndoAndOpen) {
  Build({{100, 100}, {300, 100}}, {{1, 2, "7"}});
  NetworkTable* table = Open();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->windowTitle(), texts::kNetworkTableCaption);
  EXPECT_FALSE(table->isModal());
  EXPECT_FALSE(table->frameGeometry().intersects(form->frameGeometry()))
      << ::testing::PrintToString(table->frameGeometry()) << " over "
      << ::testing::PrintToString(form->frameGeometry());
  EXPECT_EQ(table->Vertices()->accessibleName(), "Вершины");
  EXPECT_EQ(table->Paths()->accessibleName(), "Пути");
  EXPECT_EQ(Headers(table->Vertices()), (QStringList{"№", "X", "Y"}));
  EXPECT_EQ(Headers(table->Paths()), (QStringList{"От", "До", "Длина"}));
  EXPECT_EQ(Rows(table->Vertices()),
            (std::vector<QStringList>{{"1", "100", "100"}, {"2", "300", "100"}}));
  EXPECT_EQ(Rows(table->Paths()), (std::vector<QStringList>{{"1", "2", "7"}}));

  // A tool's change, while the table stays open.
  AddVertex({200, 300});
  JoinWithPath(3, 1, "4");
  EXPECT_EQ(Rows(table->Vertices()).size(), 3u);
  EXPECT_EQ(Rows(table->Paths()), (std::vector<QStringList>{{"1", "2", "7"}, {"1", "3", "4"}}));
  // Undo in the main window.
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Rows(table->Paths()), (std::vector<QStringList>{{"1", "2", "7"}}));
  // A file opened.
  Load("1 10 20\r\n2 30 40 1 9\r\n");
  EXPECT_EQ(Rows(table->Vertices()),
            (std::vector<QStringList>{{"1", "25", "35"}, {"2", "45", "55"}}));
  EXPECT_EQ(Rows(table->Paths()), (std::vector<QStringList>{{"1", "2", "9"}}));
  // The menu entry shows the same window again.
  ChooseInContextMenu(texts::kNetworkTableMenu);
  EXPECT_EQ(form->findChildren<NetworkTable*>().size(), 1);
  EXPECT_TRUE(table->isVisible());
}

TEST_F(NetworkTableTest, ALengthEditedByKeyboardAloneIsOneStepThatCtrlZTakesBack) {
  Build({{100, 100}, {300, 100}, {200, 300}}, {{1, 2, "7"}, {2, 3, "5"}});
  ClickButton("OstTree");
  ASSERT_TRUE(Marked(1, 2));
  NetworkTable* table = Open();
  ASSERT_NE(table, nullptr);
  // Tab from the vertices to the paths, down to 2–3, right to its length.
  Key(table, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), table->Paths());
  Key(table, Qt::Key_Down);
  Key(table, Qt::Key_Right);
  Key(table, Qt::Key_Right);
  ASSERT_EQ(table->Paths()->currentIndex().row(), 1);
  ASSERT_EQ(table->Paths()->currentIndex().column(), 2);
  // Escape leaves the length as it was.
  Key(table, Qt::Key_F2);
  Type(table, "99");
  Key(table, Qt::Key_Escape);
  EXPECT_EQ(Length(2, 3), 5);
  // A letter is refused in place, with the reason beside the table.
  const int steps = form->UndoStack()->count();
  Key(table, Qt::Key_F2);
  Type(table, "x");
  Key(table, Qt::Key_Return);
  EXPECT_EQ(Length(2, 3), 5);
  EXPECT_EQ(table->Reason(), texts::kNotAWholeNumber.arg("x"));
  EXPECT_EQ(form->UndoStack()->count(), steps);
  // Typing starts an edit and Enter commits it: one step, the tree kept,
  // the picture drawn anew with the new label.
  const QImage before = form->SurfaceImage().copy();
  Type(table, "42");
  Key(table, Qt::Key_Return);
  EXPECT_EQ(Length(2, 3), 42);
  EXPECT_EQ(Length(3, 2), 42);
  EXPECT_TRUE(table->Reason().isEmpty());
  EXPECT_TRUE(Marked(1, 2));
  EXPECT_EQ(form->UndoStack()->count(), steps + 1);
  EXPECT_EQ(form->UndoStack()->undoText(), texts::kStepTableLength);
  EXPECT_EQ(Rows(table->Paths())[1], (QStringList{"2", "3", "42"}));
  EXPECT_EQ(table->Paths()->currentIndex().row(), 1);
  const QImage edited = form->SurfaceImage().copy();
  EXPECT_NE(edited, before);
  // Ctrl+Z in the table's window takes it back.
  Key(table, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Length(2, 3), 5);
  EXPECT_EQ(Rows(table->Paths())[1], (QStringList{"2", "3", "5"}));
  EXPECT_EQ(form->SurfaceImage(), before);
  // And Delete on a vertex removes it with its paths, the tree colouring
  // gone as with the Del tool; Ctrl+Z in the main window brings it back.
  Key(table, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), table->Vertices());
  Key(table, Qt::Key_Delete);
  EXPECT_EQ(Net().VertexCount(), 2);
  EXPECT_FALSE(Net().HasTreeMarks());
  EXPECT_EQ(Rows(table->Vertices()).size(), 2u);
  KeyClick(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Net().VertexCount(), 3);
  EXPECT_TRUE(Marked(1, 2));
  EXPECT_EQ(Length(2, 3), 5);
}

}  // namespace
}  // namespace ui
