/*
 * Checks how a NetworkStore becomes text, how text becomes a store again, and how that text
 * reaches the disk. FormatNetwork, ParseNetwork and PlaceNetwork are tested in memory, with
 * FakeNetwork supplying circles that need no window. The FileOnDisk tests then run
 * WriteNetworkFile and ReadFileText in a temporary directory of their own. Their common rule is
 * that a write either replaces the whole file or leaves the old one untouched with no stray file
 * beside it.
 */
#include "model/network_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/model/fake_circle.h"

namespace model {

// Lets a failed comparison show readable values. It must stay in NetworkData's own namespace,
// because the test library finds it by the argument's type.
void PrintTo(const NetworkData& d, std::ostream* os) {
  for (const auto& v : d.vertices) *os << "(" << v.left << "," << v.top << ")";
  for (const auto& p : d.pairs) *os << " " << +p.from << "-" << +p.to << "=" << p.length;
}

namespace {

using testing::FakeCircle;
using testing::FakeNetwork;
namespace fs = std::filesystem;

NetworkData Data(std::vector<NetworkData::Vertex> v, std::vector<NetworkData::Pair> p = {}) {
  return {std::move(v), std::move(p)};
}

FakeNetwork ThreeVertexExample() {
  FakeNetwork net;
  net.store.AddVertex(net.NewCircle(100, 50));
  net.store.AddVertex(net.NewCircle(250, 80));
  net.store.AddVertex(net.NewCircle(180, 200));
  // The vertices must be added first, in this order, so that slots 1 to 3 are the ones these paths
  // join.
  net.SetPath(1, 2, 7);
  net.SetPath(1, 3, 4);
  net.SetPath(2, 3, 12);
  return net;
}

TEST(NetworkFile, WritesTheExampleByteForByte) {
  EXPECT_EQ(FormatNetwork(ThreeVertexExample().store),
            "1 100 50\r\n2 250 80 1 7\r\n3 180 200 1 4 2 12\r\n");
  EXPECT_EQ(FormatNetwork(FakeNetwork().store), "");
}

TEST(NetworkFile, WritesOnlyPositiveLengthsAndSignedPositions) {
  FakeNetwork net;
  net.store.AddVertex(net.NewCircle(-15, -3));
  net.store.AddVertex(net.NewCircle(0, 700));
  net.store.AddVertex(net.NewCircle(5, 5));
  net.SetPath(1, 2, 0);
  net.SetPath(3, 1, -9);
  net.SetPath(3, 2, 2147483647);
  // SetPath and this line write the matrix directly, so 0, -9 and a length on the diagonal all
  // reach the formatter, which must leave them out itself.
  net.store.Lengths[3][3] = 8;
  EXPECT_EQ(FormatNetwork(net.store), "1 -15 -3\r\n2 0 700\r\n3 5 5 2 2147483647\r\n");
}

TEST(NetworkFile, SaveThenLoadGivesTheSameNetwork) {
  FakeNetwork net = ThreeVertexExample();
  net.store.AddVertex(net.NewCircle(-40, 900));
  net.SetPath(4, 2, 1);
  FakeNetwork loaded;
  // PlaceNetwork gets its circles from the callback. They come from loaded, which owns them, so
  // they live as long as the store that points to them.
  PlaceNetwork(loaded.store, ParseNetwork(FormatNetwork(net.store)),
               [&](int left, int top) { return loaded.NewCircle(left, top); });
  // Stops the test on a wrong count, since the loop below dereferences the circles in slots 1 to
  // 4.
  ASSERT_EQ(loaded.store.VertexCount, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(loaded.At(i)->left, net.At(i)->left);
    EXPECT_EQ(loaded.At(i)->top, net.At(i)->top);
    EXPECT_EQ(loaded.At(i)->name, ShapeName(i));
  }
  // Compares both halves of the matrix, although the text holds each path only once.
  EXPECT_EQ(loaded.store.Lengths, net.store.Lengths);
  EXPECT_EQ(loaded.store.TreeMarks, NetworkStore::MarkMatrix{});
}

struct GoodCase {
  const char* name;
  std::string text;
  NetworkData expected;
};

class GoodFiles : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodFiles, Read) { EXPECT_EQ(ParseNetwork(GetParam().text), GetParam().expected); }

const NetworkData kTwo = Data({{1, 2}, {3, 4}}, {{2, 1, 5}});

// LongTokens has 300 zeros before 42, so a token's length alone must not make it overflow. CrLf,
// Lf and Cr must all give the same data, with or without a line end after the last line.
INSTANTIATE_TEST_SUITE_P(
    Variants, GoodFiles,
    ::testing::Values(
        GoodCase{"CrLf", "1 1 2\r\n2 3 4 1 5\r\n", kTwo},
        GoodCase{"Lf", "1 1 2\n2 3 4 1 5\n", kTwo}, GoodCase{"Cr", "1 1 2\r2 3 4 1 5\r", kTwo},
        GoodCase{"NoFinalLineEnd", "1 1 2\r\n2 3 4 1 5", kTwo},
        GoodCase{"TrailingSpace", "1 1 2 \r\n2 3 4 1 5 \r\n", kTwo},
        GoodCase{"NulEndsTheText", std::string("1 1 2\r\n2 3 4 1 5\r\n\0garbage", 24), kTwo},
        GoodCase{"LabelIsNeverRead", "x 1 2\r\nSeven 3 4 1 5\r\n", kTwo},
        GoodCase{"OneTokenSetsTop", "17\r\n", Data({{0, 17}})},
        GoodCase{"TwoTokensSetTop", "1 -8\r\n", Data({{0, -8}})}, GoodCase{"Empty", "", Data({})},
        GoodCase{"PairsInAnyDirectionAndOverwritten", "1 0 0 2 9 1 3\r\n2 0 0 1 6\r\n",
                 Data({{0, 0}, {0, 0}}, {{1, 2, 9}, {1, 1, 3}, {2, 1, 6}})},
        GoodCase{"NonPositiveLengthsKept", "1 0 0\r\n2 0 0 1 0 1 -4\r\n",
                 Data({{0, 0}, {0, 0}}, {{2, 1, 0}, {2, 1, -4}})},
        GoodCase{"LongTokens", "1 " + std::string(300, '0') + "42 7\r\n", Data({{42, 7}})}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::string text;
  std::string message;
};

class BadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFiles, AreRefusedWithTheirMessage) {
  try {
    ParseNetwork(GetParam().text);
    // Reached only if nothing was thrown. An exception of another type passes the catch below and
    // still fails the test.
    FAIL() << "accepted";
  } catch (const UserError& e) {
    EXPECT_EQ(e.what(), GetParam().message);
  }
}

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + " 0 0\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(
        BadCase{"TwoSpaces", "1  1 2\r\n", "'' is not a valid integer value"},
        BadCase{"PartnerWithoutLength", "1 1 2\r\n2 3 4 1\r\n", "'' is not a valid integer value"},
        BadCase{"EmptyLine", "1 1 2\r\n\r\n2 3 4\r\n", "'' is not a valid integer value"},
        BadCase{"EmptyLastLine", "1 1 2\r\n\r\n", "'' is not a valid integer value"},
        BadCase{"NotANumber", "1 1 2\r\n2 3 x4\r\n", "'x4' is not a valid integer value"},
        BadCase{"TabIsPartOfAToken", "1 1\t2\r\n", "'1\t2' is not a valid integer value"},
        BadCase{"TooBig", "1 1 2147483648\r\n", "'2147483648' is not a valid integer value"},
        BadCase{"TooManyLines", Lines(100), "Строка 100: в файле больше 99 вершин"},
        BadCase{"PartnerAboveTheLines", "1 0 0\r\n2 0 0 3 5\r\n",
                "Строка 2: вершины 3 нет в файле, в нём вершины с 1 по 2"},
        BadCase{"PartnerZero", "1 0 0 0 5\r\n",
                "Строка 1: вершины 0 нет в файле, в нём вершины с 1 по 1"},
        BadCase{"PartnerFarOut", "1 0 0 -2147483648 5\r\n",
                "Строка 1: вершины -2147483648 нет в файле, в нём вершины с 1 по 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkFile, NinetyNineLinesAreFine) {
  EXPECT_EQ(ParseNetwork(Lines(99)).vertices.size(), 99u);
}

class FileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/rebrovik-test-XXXXXX";
    dir = mkdtemp(pattern);
    path = dir + "/net.rbv";
  }
  void TearDown() override {
    // One test takes write permission away from the directory, and without it an ordinary user
    // could not delete the files inside.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  static std::string Slurp(const std::string& p) { return ReadFileText(p); }
  // The temporary stream closes at the end of the statement, so the text is on file before the
  // next step. Binary mode keeps line ends as given.
  void Put(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  std::string dir, path;
};

TEST_F(FileOnDisk, WriteReplacesTheFileAndKeepsItsPermissions) {
  Put("old");
  ::chmod(path.c_str(), 0640);
  WriteNetworkFile(ThreeVertexExample().store, path);
  EXPECT_EQ(Slurp(path), FormatNetwork(ThreeVertexExample().store));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds and leaves the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FilesInDir(), 1u) << "no temporary file left";
}

TEST_F(FileOnDisk, WriteThroughALinkUpdatesTheLinkedFile) {
  Put("old");
  const std::string link = dir + "/link.rbv";
  fs::create_symlink(path, link);
  WriteNetworkFile(ThreeVertexExample().store, link);
  // A replacement under the link's own name would leave a regular file here and the old text in
  // the target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(path), FormatNetwork(ThreeVertexExample().store));
}

ssize_t FailWith(int error) {
  errno = error;
  return -1;
}

TEST_F(FileOnDisk, AFailedWriteLeavesTheOldFileAsItWas) {
  const struct {
    WriteFunction write;
    const char* message;
  } cases[] = {
      {[](int, const void*, size_t) { return FailWith(ENOSPC); }, "Disk full"},
      {[](int, const void*, size_t) { return FailWith(EDQUOT); }, "Disk full"},
      {[](int, const void*, size_t) { return FailWith(EIO); }, "I/O error 5"},
      {[](int fd, const void* data, size_t) {  // part of the text, then a failure
         // The static flag lasts between calls. The first call flips it to false and writes five
         // bytes; the second flips it to true and fails with ENOSPC. The writer must therefore go
         // on after a short write and still notice the later error.
         static bool first = true;
         first = !first;
         return first ? FailWith(ENOSPC) : ::write(fd, data, 5);
       },
       "Disk full"},
  };
  Put("the old network\r\n");
  for (const auto& c : cases) {
    try {
      WriteNetworkFile(ThreeVertexExample().store, path, c.write);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const FileError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // The cases share one file, so each also starts from the text the previous failure had to
    // preserve.
    EXPECT_EQ(Slurp(path), "the old network\r\n");
    EXPECT_EQ(FilesInDir(), 1u);
  }
}

// Root writes anywhere, so the check runs as an ordinary user in a child.
TEST_F(FileOnDisk, AReadOnlyFolderIsAccessDenied) {
  Put("kept\r\n");
  ::chmod(dir.c_str(), 0555);
  ::chmod(path.c_str(), 0644);
  const pid_t child = fork();
  if (child == 0) {
    // Changing the user happens in the child because it cannot be undone, and the parent still
    // needs its rights to clean up. The child leaves through _exit so that it never goes on to run
    // the remaining tests.
    if (::geteuid() == 0 && ::setuid(65534) != 0) _exit(3);
    try {
      WriteNetworkFile(ThreeVertexExample().store, path);
    } catch (const FileError& e) {
      _exit(std::string(e.what()) == "File access denied" ? 0 : 1);
    }
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code below means something only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: other message, 2: no error, 3: setuid failed";
  EXPECT_EQ(Slurp(path), "kept\r\n");
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FileOnDisk, MissingFileCannotBeOpened) {
  // The second name is the directory itself: it exists, and open can succeed on it for reading,
  // yet it must be refused with the same message.
  for (const std::string& name : {dir + "/missing.rbv", dir}) {
    try {
      ReadFileText(name);
      ADD_FAILURE() << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + name);
    }
  }
}

}  // namespace
}  // namespace model
