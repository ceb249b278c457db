// The tree report: the paths in the order the builder took them, the
// running total, the copied table, and what it says when no tree is shown.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"

namespace ui {
namespace {

class TreeReportTest : public testing::FileWindowTest {};

struct TreeCase {
  const char* name;
  std::string file;
  std::vector<QStringList> rows;  // step, path, length, running total
  QString total;

  friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }
};

class TreeReports : public testing::FileWindowTest,
                    public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TreeReports, ListThePathsInTheOrderPrimTookThem) {
  const TreeCase& c = GetParam();
  Load(c.file);
  ClickButton("OstTree");
  ASSERT_TRUE(prompts.warnings.empty());
  // The marks are the tree the rows name, and only that.
  int marked = 0;
  for (int a = 1; a <= Net().VertexCount(); ++a) {
    for (int b = a + 1; b <= Net().VertexCount(); ++b) marked += Marked(a, b);
  }
  EXPECT_EQ(marked, static_cast<int>(c.rows.size()));
  for (const QStringList& row : c.rows) {
    const QStringList ends = row[1].split("–");
    ASSERT_EQ(ends.size(), 2) << row[1].toStdString();
    EXPECT_TRUE(Marked(ends[0].toInt(), ends[1].toInt())) << row[1].toStdString();
  }

  const Report r = ReadReport([this] { KeyClick(Qt::Key_I, Qt::ControlModifier); });
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.headers, QStringList({"Шаг", "Путь", "Длина", "Сумма"}));
  std::vector<QStringList> rows = {{"0", "вершина 1", "", "0"}};  // the start
  rows.insert(rows.end(), c.rows.begin(), c.rows.end());
  EXPECT_EQ(r.rows, rows);
  EXPECT_EQ(r.total, c.total);
  QString text = "Шаг\tПуть\tДлина\tСумма\n";
  for (const QStringList& row : c.rows) text += row.join('\t') + '\n';
  text += c.total + '\n';
  EXPECT_EQ(r.copied, text);
}

// The builder grows the tree from slot 1 and each time takes the shortest path
// from the tree to a vertex outside it; among equal lengths the lowest
// tree-side slot wins, then the lowest outside slot (the order in which a scan
// of the pairs by slot meets them), whatever order the vertices joined in.
//
// "ties": 1-2 3, 1-3 3, 2-3 2, 2-4 1, 3-4 1, 3-5 3, 4-5 3, 1-5 5.
//   {1}: 1-2 and 1-3 tie at 3, outside slot 2 is lower: 1–2 (3).
//   {1,2}: 2-4 is the shortest: 2–4 (1).
//   {1,2,4}: 4-3 at 1 beats 2-3 at 2: 4–3 (1), written tree side first.
//   {1,2,3,4}: 3-5 and 4-5 tie at 3; slot 3 joined after 4 but is lower: 3–5 (3).
// "long": all three paths 2^31-1; the sum passes 32 bits.
//   {1}: 1-2 and 1-3 tie, 1–2; {1,2}: 1-3 and 2-3 tie, tree side 1 is lower: 1–3.
INSTANTIATE_TEST_SUITE_P(Table, TreeReports,
                         ::testing::Values(TreeCase{"ties",
                                                    "1 85 85\r\n"
                                                    "2 285 85 1 3\r\n"
                                                    "3 85 285 1 3 2 2\r\n"
                                                    "4 285 285 2 1 3 1\r\n"
                                                    "5 485 185 4 3 3 3 1 5\r\n",
                                                    {{"1", "1–2", "3", "3"},
                                                     {"2", "2–4", "1", "4"},
                                                     {"3", "4–3", "1", "5"},
                                                     {"4", "3–5", "3", "8"}},
                                                    "Длина дерева: 8"},
                                           TreeCase{"long",
                                                    "1 85 85\r\n"
                                                    "2 285 85 1 2147483647\r\n"
                                                    "3 85 285 1 2147483647 2 2147483647\r\n",
                                                    {{"1", "1–2", "2147483647", "2147483647"},
                                                     {"2", "1–3", "2147483647", "4294967294"}},
                                                    "Длина дерева: 4294967294"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeReportTest, SaysSoWhenNoTreeIsShown) {
  const char* kNone = "Остовное дерево не построено.";
  struct Case {
    const char* how;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"empty window", [] {}},
      {"tree built, then refreshed",
       [this] {
         Load("1 85 85\r\n2 285 85 1 4\r\n");
         ClickButton("OstTree");
         ASSERT_TRUE(Marked(1, 2));
         ClickButton("Obnov");
       }},
      {"the build found no tree",
       [this] {
         Load("1 85 85\r\n2 285 85 1 4\r\n3 85 285\r\n");
         ClickButton("OstTree");
         ASSERT_EQ(prompts.warnings.size(), 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.make();
    ASSERT_FALSE(Net().HasTreeMarks());
    const QImage surface = form->SurfaceImage().copy();
    const Report r = ReadReport([this] { KeyClick(Qt::Key_I, Qt::ControlModifier); });
    ASSERT_TRUE(r.opened);
    EXPECT_TRUE(r.rows.empty()) << "no table";
    EXPECT_TRUE(r.total.isEmpty()) << "no total";
    EXPECT_EQ(r.labels, QStringList{kNone}) << "and nothing else";
    EXPECT_EQ(r.copied, QString(kNone) + '\n');
    EXPECT_EQ(r.buttons, QStringList{"CopyButton"}) << "no steps to go through";
    EXPECT_EQ(r.surface, surface) << "the picture stays as it was";
    EXPECT_EQ(form->SurfaceImage(), surface);
  }
}

}  // namespace
}  // namespace ui
