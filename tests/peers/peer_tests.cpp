// The exchange formats against the real tools: networkx reads what we write
// and writes what we read, Graphviz draws our DOT where the window shows it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "formats/dot.h"
#include "formats/foreign_graph.h"
#include "formats/gml.h"
#include "formats/graph_layout.h"
#include "formats/graphml.h"
#include "formats/network_file.h"
#include "tests/formats/format_testing.h"

namespace {

using model::Network;
using model::Slot;

// What one run of a tool left behind. The exit code stays -1, with both outputs empty, when the
// tool could not start or missed the deadline.
struct ToolRun {
  int exitCode = -1;
  QByteArray out, err;
};

// Runs a tool to its end or to the deadline, whichever comes first.
ToolRun RunTool(const QString& program, const QStringList& arguments,
                const QByteArray& input = {}) {
  // The return value rules out ASSERT here, so a tool that cannot start or finish is recorded with
  // ADD_FAILURE and an empty run comes back. Callers then stop at their own checks on the output.
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(10000)) {
    ADD_FAILURE() << "cannot start " << program.toStdString();
    return {};
  }
  process.write(input);
  // Closing the channel gives the tool its end of input. Without it, a tool that reads standard
  // input to the end, as neato and dot do here, would wait until the deadline.
  process.closeWriteChannel();
  if (!process.waitForFinished(120000)) {
    process.kill();
    // The second wait lets the killed process be reaped before QProcess is destroyed on return.
    process.waitForFinished(10000);
    ADD_FAILURE() << program.toStdString() << " did not finish within two minutes";
    return {};
  }
  // An exit code means something only after a normal exit, so a crash is mapped to -1 and fails
  // the check below like any non-zero code.
  ToolRun run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
              process.readAllStandardOutput(), process.readAllStandardError()};
  // Not fatal: the run is still returned with whatever the tool printed, and its error text goes
  // into the message.
  EXPECT_EQ(run.exitCode, 0) << program.toStdString() << ": " << run.err.toStdString();
  return run;
}

ToolRun Python(const char* script, const QStringList& arguments) {
  // The directory macro must expand to a string literal, since it is joined to the slash at
  // compile time. The script's path goes first, then its own arguments.
  return RunTool(
      QStringLiteral("/usr/bin/python3"),
      QStringList{QStringLiteral(REBROVIK_PEERS_DIR "/") + QLatin1String(script)} + arguments);
}

void WriteFile(const QString& path, const std::string& bytes) {
  formats::WriteFileSafely(path.toStdString(), bytes);
}

enum class Format { Graphml, Gml };

// The one word serves as the scripts' format argument, the file extension and part of the test
// names, so it has to suit all three.
QString Name(Format format) {
  return format == Format::Graphml ? QStringLiteral("graphml") : QStringLiteral("gml");
}
void PrintTo(Format format, std::ostream* os) { *os << Name(format).toStdString(); }
std::string Export(Format format, const Network& net) {
  return format == Format::Graphml ? formats::FormatGraphml(net) : formats::FormatGml(net);
}
// A refused file comes out as a thrown model::Error. Only the hundred-node test catches it; in the
// other tests it escapes and fails them.
Network Import(Format format, std::string_view bytes) {
  return format == Format::Graphml ? formats::ParseGraphml(bytes) : formats::ParseGml(bytes);
}

// Every path as (lower slot, higher slot, length, mark), slots from 0.
using Paths = std::set<std::tuple<int, int, std::int64_t, bool>>;

// Slots count from 1 and the scripts' vertices from 0, hence the subtraction: slots 1 and 2 joined
// by a marked path of 7 give (0, 1, 7, true). Being a set, the result does not depend on the order
// of the paths.
Paths PathsOf(const Network& net) {
  Paths paths;
  for (const model::PathRef p : net.Paths()) {
    paths.emplace(p.lower - 1, p.higher - 1, p.length, p.marked);
  }
  return paths;
}

// The same tuples from a script's [end, end, length, mark] lists. The ends are taken as they come,
// so the script has to put the lower one first for the sets to match.
Paths PathsOf(const QJsonArray& edges) {
  Paths paths;
  for (const QJsonValue& e : edges) {
    const QJsonArray edge = e.toArray();
    paths.emplace(edge[0].toInt(), edge[1].toInt(), edge[2].toInteger(), edge[3].toBool());
  }
  return paths;
}

// Text that does not parse yields an empty array besides the failure. Each caller then asserts a
// size above zero before it indexes, so a failed script ends the test there.
QJsonArray JsonList(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text.left(300).toStdString();
  return document.array();
}

class WithNetworkx : public ::testing::TestWithParam<Format> {};

TEST_P(WithNetworkx, ReadsEveryExportWithItsVerticesPositionsLengthsAndMarks) {
  const Format format = GetParam();
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const int sizes[] = {0, 1, 2, 5, 17, 40, 60, 99, 99};
  std::vector<Network> networks;
  QStringList files;
  // All files are written first and read by a single Python run, so networkx is loaded once. The
  // seed is k + 1, which makes the two networks of 99 vertices different draws.
  for (std::uint32_t k = 0; k < std::size(sizes); ++k) {
    networks.push_back(formats::testing::RandomNetwork(k + 1, sizes[k]));
    files << scratch.filePath(QStringLiteral("%1.%2").arg(k).arg(Name(format)));
    WriteFile(files.back(), Export(format, networks.back()));
  }
  const QJsonArray read = JsonList(Python("nx_read.py", QStringList{Name(format)} + files).out);
  ASSERT_EQ(read.size(), static_cast<qsizetype>(networks.size()));
  for (size_t k = 0; k < networks.size(); ++k) {
    SCOPED_TRACE(files[k].toStdString());
    const Network& net = networks[k];
    const QJsonArray nodes = read[k].toObject()[QStringLiteral("nodes")].toArray();
    // Fatal, because the loop below indexes the nodes by slot.
    ASSERT_EQ(nodes.size(), net.VertexCount());
    for (int i = 0; i < net.VertexCount(); ++i) {
      const model::Position p = net.PositionOf(static_cast<Slot>(i + 1));
      const QJsonArray node = nodes[i].toArray();
      // Node ids are the slot numbers as text, from 1, while the edges below count their ends from
      // 0.
      EXPECT_EQ(node[0].toString(), QString::number(i + 1));
      // The exports hold left and top shifted by 15, so a vertex at left 100 reads back as 115.
      // Adding 15.0 works in double, which holds each 32-bit position exactly and cannot overflow
      // near the ends of the range.
      EXPECT_EQ(node[1].toDouble(), p.left + 15.0);
      EXPECT_EQ(node[2].toDouble(), p.top + 15.0);
    }
    EXPECT_EQ(PathsOf(read[k].toObject()[QStringLiteral("edges")].toArray()), PathsOf(net));
  }
}

// The way round is network file, network, export, networkx's rewrite, import, network file again.
// Comparing the final text with the first covers at once whatever the network file records.
TEST_P(WithNetworkx, KeepsTheNetworkFileByteForByteOnTheWayThroughIt) {
  const Format format = GetParam();
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  std::vector<std::string> rbvs;
  QStringList files;
  for (std::uint32_t seed = 200; seed < 206; ++seed) {
    // Seed 200 gives the full 99 vertices; seeds 201 to 205 give 4 to 8, as 201 % 99 + 1 is 4.
    rbvs.push_back(formats::testing::RandomNetworkFile(seed, seed == 200 ? 99 : seed % 99 + 1));
    const QString ours = scratch.filePath(QStringLiteral("%1.%2").arg(seed).arg(Name(format)));
    WriteFile(ours, Export(format, model::NetworkFromData(formats::ParseNetwork(rbvs.back()))));
    // Files go in pairs, the export and then the name for networkx's rewrite, so network k has its
    // export at 2k and its rewrite at 2k + 1.
    files << ours << ours + QStringLiteral(".nx");
  }
  Python("nx_rewrite.py", QStringList{Name(format)} + files);
  for (size_t k = 0; k < rbvs.size(); ++k) {
    const std::string rewritten = formats::ReadFileText(files[2 * k + 1].toStdString());
    // Had the script merely copied our file, the comparison below would prove nothing about
    // networkx, so the two texts must differ.
    EXPECT_NE(rewritten, formats::ReadFileText(files[2 * k].toStdString()))
        << "networkx's own text";
    EXPECT_EQ(formats::FormatNetwork(Import(format, rewritten)), rbvs[k])
        << files[2 * k].toStdString();
  }
}

TEST_P(WithNetworkx, AHundredNodeFileIsRefusedAtTheHundredthNode) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QJsonArray written = JsonList(
      Python("nx_write.py", {Name(GetParam()), QStringLiteral("plain"), QStringLiteral("1"),
                             QStringLiteral("100"), scratch.path(), QStringLiteral("7")})
          .out);
  ASSERT_EQ(written.size(), 1);
  try {
    // A normal return leads to the failure below. Exceptions other than model::Error are not
    // caught here and fail the test by themselves.
    Import(GetParam(),
           formats::ReadFileText(written[0][QStringLiteral("file")].toString().toStdString()));
    ADD_FAILURE() << "accepted";
  } catch (const model::Error& e) {
    EXPECT_EQ(e.kind(), model::Error::Kind::TooManyNodes);
    EXPECT_EQ(e.place().id, "99") << "networkx numbers its nodes from 0";
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, WithNetworkx, ::testing::Values(Format::Graphml, Format::Gml),
                         [](const auto& info) { return Name(info.param).toStdString(); });

// Format, shape of graph, with positions.
class NetworkxWritten : public ::testing::TestWithParam<std::tuple<Format, const char*, bool>> {};

TEST_P(NetworkxWritten, SeededRandomGraphsImportExactly) {
  const auto [format, shape, positions] = GetParam();
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  QStringList arguments{Name(format), QLatin1String(shape),
                        positions ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"),
                        scratch.path()};
  for (int seed = 1; seed <= 8; ++seed) arguments << QString::number(seed);
  const QJsonArray written = JsonList(Python("nx_write.py", arguments).out);
  ASSERT_EQ(written.size(), 8);
  for (const QJsonValue& graph : written) {
    const std::string file = graph[QStringLiteral("file")].toString().toStdString();
    SCOPED_TRACE(file);
    const Network net = Import(format, formats::ReadFileText(file));
    const QJsonArray corners = graph[QStringLiteral("corners")].toArray();
    ASSERT_EQ(net.VertexCount(), corners.size());
    std::vector<model::Pair> paths;
    for (const model::PathRef& p : net.Paths()) paths.push_back({p.lower, p.higher});
    // The layout is worked out from the imported paths even for graphs with positions, but it
    // counts only for vertices whose corner the script reports as null.
    const std::vector<model::Position> layout = formats::GraphLayout(net.VertexCount(), paths);
    for (int k = 0; k < net.VertexCount(); ++k) {
      const model::Position want =
          corners[k].isNull() ? layout[k]
                              : model::Position{corners[k][0].toInt(), corners[k][1].toInt()};
      EXPECT_EQ(net.PositionOf(static_cast<Slot>(k + 1)), want) << "vertex " << k + 1;
    }
    EXPECT_EQ(PathsOf(net), PathsOf(graph[QStringLiteral("paths")].toArray()));
  }
}

INSTANTIATE_TEST_SUITE_P(Graphs, NetworkxWritten,
                         ::testing::Combine(::testing::Values(Format::Graphml, Format::Gml),
                                            ::testing::Values("plain", "directed", "multi"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           // Gives names such as graphml_plain_placed. GoogleTest takes only
                           // letters, digits and underscores here and needs each name to be
                           // unique.
                           return Name(std::get<0>(info.param)).toStdString() + "_" +
                                  std::get<1>(info.param) +
                                  (std::get<2>(info.param) ? "_placed" : "_unplaced");
                         });

// The command line's Kruskal report takes what networkx's Kruskal takes, in
// its order, on connected networks with many equal lengths; every path is
// examined once, the running total counts the taken ones, and the total is
// the builder's own.
TEST(NetworkxKruskal, TheCommandLineTakesItsPathsInItsOrder) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  QStringList arguments{scratch.path()};
  constexpr int kNetworks = 30;
  for (int seed = 1; seed <= kNetworks; ++seed) arguments << QString::number(seed);
  const QJsonArray written = JsonList(Python("nx_kruskal.py", arguments).out);
  ASSERT_EQ(written.size(), kNetworks);
  int ties = 0;
  for (const QJsonValue& graph : written) {
    const QString file = graph[QStringLiteral("file")].toString();
    SCOPED_TRACE(file.toStdString());
    const QStringList lines =
        QString::fromUtf8(RunTool(QStringLiteral(REBROVIK_APP),
                                  {QStringLiteral("--tree"), file, QStringLiteral("--method"),
                                   QStringLiteral("kruskal")})
                              .out)
            .split('\n', Qt::SkipEmptyParts);
    // A heading and the total line are the least a report can hold. The rows are what lies
    // between: of 12 lines, those at index 1 to 10.
    ASSERT_GE(lines.size(), 2);
    const QStringList rows = lines.mid(1, lines.size() - 2);
    EXPECT_EQ(rows.size(), graph[QStringLiteral("paths")].toInt());
    QJsonArray taken;
    qint64 sum = 0;
    std::set<qint64> lengths;
    for (const QString& row : rows) {
      const QStringList cells = row.split('\t');
      // The cells used are 1 for the two ends, 2 for the length, 3 for the verdict and 5 for the
      // running total. The ends are split at an en dash, not a hyphen.
      ASSERT_EQ(cells.size(), 6) << row.toStdString();
      const QStringList ends = cells[1].split(QStringLiteral("–"));
      ASSERT_EQ(ends.size(), 2) << row.toStdString();
      const qint64 length = cells[2].toLongLong();
      // insert reports false for a length this network has already shown, so lengths 3, 3, 3 add 2
      // to the ties.
      ties += !lengths.insert(length).second;
      // The verdict is the Russian for "taken"; the other one allowed, below, means "passed over".
      if (cells[3] == QStringLiteral("взят")) {
        taken.append(QJsonArray{ends[0].toInt(), ends[1].toInt(), length});
        sum += length;
      } else {
        EXPECT_EQ(cells[3], QStringLiteral("пропущен"));
      }
      // Checked on passed-over rows too, where the running total has to stay as it was.
      EXPECT_EQ(cells[5].toLongLong(), sum) << row.toStdString();
    }
    // Arrays compare element by element, so this checks the order of the taken paths as well as
    // which they are.
    EXPECT_EQ(taken, graph[QStringLiteral("taken")].toArray());
    const QString total =
        QStringLiteral("Длина дерева: %1").arg(graph[QStringLiteral("total")].toInteger());
    EXPECT_EQ(lines.back(), total);
    // Without --method the report comes from the builder. With equal lengths it may take other
    // paths than Kruskal, but minimum spanning trees of one network share their total, so only the
    // last line is compared.
    const QByteArray prim =
        RunTool(QStringLiteral(REBROVIK_APP), {QStringLiteral("--tree"), file}).out;
    EXPECT_TRUE(prim.endsWith((total + '\n').toUtf8())) << prim.right(40).toStdString();
  }
  // Summed over all the networks, so on average each must repeat more than one length.
  EXPECT_GT(ties, kNetworks) << "the networks hardly test equal lengths";
}

// The centres of the node circles in Graphviz's SVG, by node name.
std::map<int, std::pair<double, double>> SvgNodeCentres(const QByteArray& svg) {
  std::map<int, std::pair<double, double>> centres;
  QXmlStreamReader xml(svg);
  // 0 means outside a node group, -1 inside one whose title is still to come, and a positive value
  // is the vertex the title named. A group of class node titled 5 goes 0, -1, 5, and its ellipse
  // is stored under 5. The next group of another class sets it back to 0, so edge titles are
  // passed by.
  int node = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == QLatin1String("g")) {
      node = a.value(QLatin1String("class")) == QLatin1String("node") ? -1 : 0;
    } else if (node == -1 && xml.name() == QLatin1String("title")) {
      node = xml.readElementText().toInt();
    } else if (node > 0 && xml.name() == QLatin1String("ellipse")) {
      centres[node] = {a.value(QLatin1String("cx")).toDouble(),
                       a.value(QLatin1String("cy")).toDouble()};
    }
  }
  // atEnd is also true after a parse error, so the loop ends on broken or empty SVG and the error
  // shows up here.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return centres;
}

// neato -n2 draws every vertex of the exported network where the window
// shows it, all moved by the same offset.
void ExpectNeatoDrawsWhereTheWindowShows(const Network& net) {
  const ToolRun run =
      RunTool(QStringLiteral(REBROVIK_NEATO), {QStringLiteral("-n2"), QStringLiteral("-Tsvg")},
              QByteArray::fromStdString(formats::FormatDot(net)));
  EXPECT_EQ(run.err, QByteArray()) << "no warning";
  const auto centres = SvgNodeCentres(run.out);
  // Fatal, but only for this helper: a caller's loop goes on to its next network.
  ASSERT_EQ(static_cast<int>(centres.size()), net.VertexCount());
  // Vertex 1 sets the offset for the others, so the network needs at least one vertex. The
  // constant gap between a vertex's corner and its centre is absorbed in dx and dy. Both SVG and
  // the window count downwards, so no sign changes.
  const model::Position first = net.PositionOf(1);
  const double dx = centres.at(1).first - first.left, dy = centres.at(1).second - first.top;
  for (int k = 1; k <= net.VertexCount(); ++k) {
    const model::Position p = net.PositionOf(static_cast<Slot>(k));
    EXPECT_NEAR(centres.at(k).first - p.left, dx, 0.01) << "vertex " << k;
    EXPECT_NEAR(centres.at(k).second - p.top, dy, 0.01) << "vertex " << k;
  }
}

TEST(Graphviz, NeatoDrawsEveryVertexWhereTheWindowShowsIt) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    Network net = formats::testing::RandomNetwork(seed, seed == 1 ? 99 : 10 * seed);
    // Graphviz places edge labels in 32-bit boxes and aborts on a drawing
    // about 2^31 points wide, so the farthest vertices come nearer.
    auto near = [](std::int32_t v) { return std::abs(std::int64_t{v}) > (1 << 28) ? v / 8 : v; };
    // Positions beyond 2^28 either way are divided by 8, which brings even -2^31 to -2^28, so no
    // two vertices end up more than 2^29 apart on an axis. The absolute value is taken in 64 bits
    // because -2^31 has no positive counterpart in 32.
    for (int k = 1; k <= net.VertexCount(); ++k) {
      const model::Position p = net.PositionOf(static_cast<Slot>(k));
      net.MoveVertex(static_cast<Slot>(k), {near(p.left), near(p.top)});
    }
    ExpectNeatoDrawsWhereTheWindowShows(net);
  }
}

// The bound the README gives: with paths, and so labels, the centres may lie
// up to 2^31 - 32 points apart across and up and down, anywhere in the range
// a position takes.
TEST(Graphviz, NeatoDrawsANetworkAsLargeAsTheReadmeSays) {
  constexpr std::int64_t kSpan = (std::int64_t{1} << 31) - 32;
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // The span is 2147483616. The three starts put it at the bottom of the range, ending at -32; at
  // the top, from 31 to the largest value; and across zero.
  for (const std::int64_t low : {kMin, kMax - kSpan, -kSpan / 2}) {
    SCOPED_TRACE(low);
    Network net = formats::testing::RandomNetwork(7, 30);
    const int n = net.VertexCount();
    // A ring at least, its labels from one end of the span to the other.
    for (int k = 1; k <= n; ++k) {
      // k % n + 1 is the next slot, with the last one joined back to slot 1. Each length is
      // positive, so there are at least n labelled paths.
      net.SetLength(static_cast<Slot>(k), static_cast<Slot>(k % n + 1), 1000 + k);
    }
    // Across in slot order, up and down in another order: both axes reach
    // both ends of the span.
    auto at = [&](int step) { return static_cast<std::int32_t>(low + step * kSpan / (n - 1)); };
    for (int k = 1; k <= n; ++k) {
      // 7 and 30 share no factor, so k * 7 % n takes each step from 0 to 29 once: vertex 30 gets 0
      // and vertex 17 gets 29. A vertex count divisible by 7 would leave the far end of the
      // vertical span unused. The product in the helper is 64-bit because kSpan is.
      net.MoveVertex(static_cast<Slot>(k), {at(k - 1), at(k * 7 % n)});
    }
    ExpectNeatoDrawsWhereTheWindowShows(net);
  }
}

TEST(Graphviz, DotLaysOutTheExportWithoutAWord) {
  // dot's own layout adds path weights in 32 bits and takes minutes over a
  // dense 99-vertex network, so its networks stay small and light.
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    Network net = formats::testing::RandomNetwork(seed, static_cast<int>(seed * 3));
    for (int i = 2; i <= net.VertexCount(); ++i) {
      for (int j = 1; j < i; ++j) {
        const Slot a = static_cast<Slot>(j), b = static_cast<Slot>(i);
        // Lengths land in 1 to 1000000, so a path stays a path: 1000000 becomes 1, not 0. The
        // largest network here has 30 vertices and at most 435 paths, whose lengths then sum to no
        // more than 435 million, well inside 32 bits.
        if (net.Length(a, b) > 0) net.SetLength(a, b, net.Length(a, b) % 1000000 + 1);
      }
    }
    const ToolRun run = RunTool(QStringLiteral(REBROVIK_DOT), {QStringLiteral("-Tsvg")},
                                QByteArray::fromStdString(formats::FormatDot(net)));
    EXPECT_EQ(run.err, QByteArray()) << "no warning";
    // dot chooses its own places, so only the number of vertices drawn can be compared.
    EXPECT_EQ(static_cast<int>(SvgNodeCentres(run.out).size()), net.VertexCount());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Stands until main returns, so the Qt classes have their application object during all the
  // tests.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
