#include "formats/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "formats/network_file.h"
#include "model/errors.h"
#include "tests/model/networks.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

using model::testing::ThreeVertexExample;

// Runs body in a child process and gives its wait status; the child ends
// with what body returns. Used where a test must be another user, or die of
// a signal.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return status;
}

// Root may write anything; the checks of what a user may do run as nobody.
bool BecomeOrdinaryUser() { return ::geteuid() != 0 || ::setuid(65534) == 0; }

// body's exit status, run as an ordinary user in a child process; 3 when
// that user could not be taken on, -1 when the child did not exit.
int AsOrdinaryUser(const std::function<int()>& body) {
  const int status = InChild([&] { return BecomeOrdinaryUser() ? body() : 3; });
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs write as an ordinary user in a child process; expects it refused as
// access denied.
void ExpectAccessDeniedToAnOrdinaryUser(const std::function<void()>& write) {
  const int status = AsOrdinaryUser([&] {
    try {
      write();
    } catch (const model::Error& e) {
      return e.kind() == model::Error::Kind::AccessDenied ? 0 : 1;
    }
    return 2;
  });
  ASSERT_NE(status, -1);
  EXPECT_EQ(status, 0) << "1: other error, 2: no error, 3: setuid failed";
}

ssize_t FailWith(int error) {
  errno = error;
  return -1;
}

class FileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/rebrovik-test-XXXXXX";
    dir = mkdtemp(pattern);
    path = dir + "/net.rbv";
    // A read that blocks fails the test instead of hanging it.
    alarm(20);
  }
  void TearDown() override {
    alarm(0);
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  static std::string Slurp(const std::string& p) { return ReadFileText(p); }
  void Put(const std::string& text) { Put(path, text); }
  static void Put(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  size_t FilesInDir() const { return Entries().size(); }

  std::string dir, path;
};

// ---------------------------------------------------------------- reading

TEST_F(FileOnDisk, ReadsARegularFileWholeUpToTheLimit) {
  Put(std::string(64, 'x'));
  EXPECT_EQ(ReadFileText(path, 64), std::string(64, 'x'));
  Put(std::string(65, 'x'));
  try {
    ReadFileText(path, 64);
    ADD_FAILURE() << "one byte over the limit";
  } catch (const model::Error& e) {
    EXPECT_EQ(e.kind(), model::Error::Kind::TooLarge);
    EXPECT_EQ(e.text(), path);
    EXPECT_EQ(e.limit(), 64u);
  }
  Put("");
  EXPECT_EQ(Slurp(path), "");
}

// A file of the kernel's says it is empty and is not: the read itself stops
// at the limit.
TEST_F(FileOnDisk, AFileHoldingMoreThanItsSizeStopsAtTheLimit) {
  const std::string maps = "/proc/self/maps";
  ASSERT_GT(ReadFileText(maps).size(), 200u);
  EXPECT_THROW(
      try { ReadFileText(maps, 100); } catch (const model::Error& e) {
        EXPECT_EQ(e.kind(), model::Error::Kind::TooLarge);
        throw;
      },
      model::Error);
}

TEST_F(FileOnDisk, AnOversizedFileIsRefusedWithoutBeingRead) {
  // Sparse: two gigabytes that take no room on the disk.
  ASSERT_EQ(::truncate((Put(""), path.c_str()), off_t{2} << 30), 0);
  try {
    ReadFileText(path);
    ADD_FAILURE() << "a 2 GB file was read";
  } catch (const model::Error& e) {
    EXPECT_EQ(e.kind(), model::Error::Kind::TooLarge);
    EXPECT_EQ(e.limit(), kMaxFileBytes);
  }
}

TEST_F(FileOnDisk, WhatIsNotARegularFileCannotBeOpened) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"missing", [](const std::string&) {}},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a pipe nobody writes",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"a link to /dev/null", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
      {"a dangling link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string name = dir + "/case" + std::to_string(++k) + ".rbv";
    c.make(name);
    try {
      ReadFileText(name);
      ADD_FAILURE() << c.name;
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), model::Error::Kind::CannotOpen) << c.name;
      EXPECT_EQ(e.text(), name) << c.name;
    }
  }
}

// ---------------------------------------------------------------- writing

TEST_F(FileOnDisk, WriteReplacesTheFileAndKeepsItsPermissions) {
  Put("old");
  ::chmod(path.c_str(), 0640);
  WriteNetworkFile(ThreeVertexExample(), path);
  EXPECT_EQ(Slurp(path), FormatNetwork(ThreeVertexExample()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FilesInDir(), 1u) << "no temporary file left";
}

// Owner and group can only be kept by a process that may give files away.
TEST_F(FileOnDisk, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may keep another user's ownership";
  Put("old");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ::chmod(path.c_str(), 0664);
  WriteNetworkFile(ThreeVertexExample(), path);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(Slurp(path), FormatNetwork(ThreeVertexExample()));
}

TEST_F(FileOnDisk, WriteThroughALinkUpdatesTheLinkedFile) {
  Put("old");
  const std::string link = dir + "/link.rbv";
  fs::create_symlink(path, link);
  WriteNetworkFile(ThreeVertexExample(), link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(path), FormatNetwork(ThreeVertexExample()));
}

// A dangling link, also one reached through another link and by a relative
// name, creates the file it names; the links stay links.
TEST_F(FileOnDisk, ADanglingLinkCreatesItsTarget) {
  fs::create_directory(dir + "/sub");
  fs::create_symlink("sub/made.rbv", dir + "/first.rbv");
  fs::create_symlink("first.rbv", dir + "/second.rbv");
  WriteNetworkFile(ThreeVertexExample(), dir + "/second.rbv");
  EXPECT_TRUE(fs::is_symlink(dir + "/first.rbv"));
  EXPECT_TRUE(fs::is_symlink(dir + "/second.rbv"));
  EXPECT_EQ(Slurp(dir + "/sub/made.rbv"), FormatNetwork(ThreeVertexExample()));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"first.rbv", "second.rbv", "sub"}));
}

// Renaming over a device, a pipe or a folder would put a file in its place.
TEST_F(FileOnDisk, WhatIsNotARegularFileIsNeverReplaced) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;  // false: cannot be made here
    mode_t type;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p) { return fs::create_directory(p); }, S_IFDIR},
      {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, S_IFIFO},
      {"a device node",
       [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       S_IFCHR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = dir + "/target", link = dir + "/link.rbv";
    if (!c.make(target)) {
      std::cout << "skipped " << c.name << ": " << std::strerror(errno) << "\n";
      continue;
    }
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    fs::create_symlink("target", link);
    for (const std::string& name : {target, link}) {
      try {
        WriteNetworkFile(ThreeVertexExample(), name);
        ADD_FAILURE() << "written over " << name;
      } catch (const model::Error& e) {
        EXPECT_EQ(e.kind(), model::Error::Kind::AccessDenied);
      }
      struct stat after {};
      ASSERT_EQ(::lstat(target.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode & S_IFMT, c.type);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_rdev, before.st_rdev);
      EXPECT_EQ(Entries(), (std::vector<std::string>{"link.rbv", "target"})) << "nothing beside it";
    }
    fs::remove(link);
    fs::remove(target);
  }
}

// The folder is writable, the file is not: it is not the user's to replace,
// as writing it in place would be refused.
TEST_F(FileOnDisk, AFileTheUserMayNotWriteIsNotReplaced) {
  Put("kept\r\n");
  ::chmod(path.c_str(), 0444);
  ::chmod(dir.c_str(), 0777);
  ExpectAccessDeniedToAnOrdinaryUser([&] { WriteFileSafely(path, "new"); });
  EXPECT_EQ(Slurp(path), "kept\r\n");
  EXPECT_EQ(FilesInDir(), 1u);
}

// A folder that takes no new file: a file there the user may write is
// written in place, keeping its mode and owner, and a full disk found on
// the first write leaves it as it was; one the user may not write is refused.
TEST_F(FileOnDisk, InAFolderThatTakesNoNewFileAWritableFileIsWrittenInPlace) {
  Put("kept\r\n");
  ::chmod(path.c_str(), 0666);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ::chmod(dir.c_str(), 0555);
  const int full = AsOrdinaryUser([&] {
    try {
      WriteNetworkFile(ThreeVertexExample(), path,
                       [](int, const void*, size_t) { return FailWith(ENOSPC); });
    } catch (const model::Error& e) {
      return e.kind() == model::Error::Kind::DiskFull ? 0 : 1;
    }
    return 2;
  });
  EXPECT_EQ(full, 0) << "1: other error, 2: no error, 3: setuid failed";
  EXPECT_EQ(Slurp(path), "kept\r\n") << "a full disk costs the file nothing";
  const int written = AsOrdinaryUser([&] {
    try {
      WriteNetworkFile(ThreeVertexExample(), path);
    } catch (const model::Error&) {
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(written, 0) << "1: refused, 3: setuid failed";
  EXPECT_EQ(Slurp(path), FormatNetwork(ThreeVertexExample()));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written where it stands";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(FilesInDir(), 1u);

  ::chmod(path.c_str(), 0444);
  ExpectAccessDeniedToAnOrdinaryUser([&] { WriteFileSafely(path, "new"); });
  EXPECT_EQ(Slurp(path), FormatNetwork(ThreeVertexExample()));
}

// Links that another user made in a sticky folder anyone may write, such as
// /tmp, are not followed by root, whatever fs.protected_symlinks says: the
// program follows a save's links itself, out of the kernel's sight. A link
// of root's own or of the folder owner's, or one in another folder, is.
TEST_F(FileOnDisk, APlantedLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make links of another user's";
  constexpr uid_t kNobody = 65534;
  const std::string shared = dir + "/shared", plain = dir + "/plain", secret = dir + "/secret";
  fs::create_directory(secret);
  ::chmod(secret.c_str(), 0700);
  const std::string kept = "root's own\r\n";
  const std::string target = secret + "/file";
  const struct {
    const char* name;
    const char* linkIn;  // shared (1777), plain (0777), sticky only (1755)
    uid_t folderOwner, linkOwner;
    bool dangling, followed;
  } cases[] = {
      {"nobody's link in a shared folder", "shared", 0, kNobody, false, false},
      {"nobody's dangling link in a shared folder", "shared", 0, kNobody, true, false},
      {"root's link in a shared folder", "shared", 0, 0, false, true},
      {"root's dangling link in a shared folder", "shared", 0, 0, true, true},
      {"the folder owner's link in a shared folder", "shared", kNobody, kNobody, false, true},
      {"nobody's link in a folder anyone may write", "plain", 0, kNobody, false, true},
      {"nobody's dangling link in a folder anyone may write", "plain", 0, kNobody, true, true},
      {"nobody's link in a sticky folder only root may write", "sticky", 0, kNobody, false, true},
  };
  const std::string text = FormatNetwork(ThreeVertexExample());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir + "/" + c.linkIn, link = folder + "/out.rbv";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const mode_t mode = std::string(c.linkIn) == "shared"  ? 01777
                        : std::string(c.linkIn) == "plain" ? 0777
                                                           : 01755;
    ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    fs::remove(target);
    if (!c.dangling) {
      Put(target, kept);
      ::chmod(target.c_str(), 0600);
    }
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    // Also when reached through a link of root's elsewhere: every hop counts.
    const std::string outer = dir + "/outer.rbv";
    fs::remove(outer);
    fs::create_symlink(link, outer);
    for (const std::string& name : {link, outer}) {
      if (c.followed) {
        fs::remove(target);
        EXPECT_NO_THROW(WriteFileSafely(name, text)) << name;
        EXPECT_EQ(Slurp(name), text);
        EXPECT_EQ(Slurp(target), text);
        continue;
      }
      try {
        WriteFileSafely(name, text);
        ADD_FAILURE() << "written through " << name;
      } catch (const model::Error& e) {
        EXPECT_EQ(e.kind(), model::Error::Kind::AccessDenied) << name;
      }
      if (c.dangling) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "created through " << name;
      } else {
        EXPECT_EQ(Slurp(target), kept) << "through " << name;
      }
      EXPECT_EQ(fs::directory_iterator(secret) == fs::directory_iterator(), c.dangling);
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
          << "nothing beside the link";
      // Nor read through it: root's file is not shown through another's link.
      try {
        ReadFileText(name);
        ADD_FAILURE() << "read through " << name;
      } catch (const model::Error& e) {
        EXPECT_EQ(e.kind(), model::Error::Kind::CannotOpen) << name;
        EXPECT_EQ(e.text(), name);
      }
    }
    fs::remove(outer);
    fs::remove_all(folder);
  }
}

TEST_F(FileOnDisk, AFailedWriteLeavesTheOldFileAsItWas) {
  const struct {
    const char* name;
    WriteFunction write;
    model::Error::Kind kind;
    int osError;
  } cases[] = {
      {"ENOSPC", [](int, const void*, size_t) { return FailWith(ENOSPC); },
       model::Error::Kind::DiskFull, 0},
      {"EDQUOT", [](int, const void*, size_t) { return FailWith(EDQUOT); },
       model::Error::Kind::DiskFull, 0},
      {"EIO", [](int, const void*, size_t) { return FailWith(EIO); }, model::Error::Kind::Io, EIO},
      {"EROFS", [](int, const void*, size_t) { return FailWith(EROFS); },
       model::Error::Kind::AccessDenied, 0},
      {"no progress", [](int, const void*, size_t) -> ssize_t { return 0; }, model::Error::Kind::Io,
       EIO},
      {"part, then ENOSPC",
       [](int fd, const void* data, size_t) {
         static bool first = true;
         first = !first;
         return first ? FailWith(ENOSPC) : ::write(fd, data, 5);
       },
       model::Error::Kind::DiskFull, 0},
  };
  Put("the old network\r\n");
  for (const auto& c : cases) {
    try {
      WriteNetworkFile(ThreeVertexExample(), path, c.write);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const model::Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.name;
      EXPECT_EQ(e.osError(), c.osError) << c.name;
    }
    EXPECT_EQ(Slurp(path), "the old network\r\n");
    EXPECT_EQ(FilesInDir(), 1u);
  }
}

// The disk is waited for through the function given: once for the new file
// and once for its folder, so the rename lasts; a wait that fails is the
// save's failure, with the old file kept and nothing left beside it.
TEST_F(FileOnDisk, TheDiskIsWaitedForThroughTheFunctionGiven) {
  Put("the old network\r\n");
  std::vector<bool> folders;
  WriteFileSafely(path, "new", nullptr, [&](int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    folders.push_back(S_ISDIR(st.st_mode));
    return ::fsync(fd) == 0 ? 0 : errno;
  });
  EXPECT_EQ(folders, (std::vector<bool>{false, true}));
  EXPECT_EQ(Slurp(path), "new");
  try {
    WriteFileSafely(path, "newer", nullptr, [](int) { return EIO; });
    ADD_FAILURE() << "a failed wait for the disk was taken for a save";
  } catch (const model::Error& e) {
    EXPECT_EQ(e.kind(), model::Error::Kind::Io);
    EXPECT_EQ(e.osError(), EIO);
  }
  EXPECT_EQ(Slurp(path), "new");
  EXPECT_EQ(FilesInDir(), 1u);
}

// A signal that ends the program, arriving while the temporary file is
// written, waits until the save is over: the program dies with the file
// saved, or with the old one kept when the write fails, and nothing beside.
TEST_F(FileOnDisk, ASignalDuringASaveLeavesNoTemporaryFile) {
  static int signalToRaise;
  static bool failAfter;
  const WriteFunction slow = [](int fd, const void* data, size_t size) -> ssize_t {
    static bool raised = false;
    if (!raised) {
      raised = true;
      const ssize_t part = ::write(fd, data, size / 2);
      ::raise(signalToRaise);
      return part;
    }
    if (failAfter) return FailWith(ENOSPC);
    return ::write(fd, data, size);
  };
  const std::string text = FormatNetwork(ThreeVertexExample());
  for (const bool fails : {false, true}) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (fails ? ", then the write fails" : ""));
      Put("old\r\n");
      signalToRaise = sig;
      failAfter = fails;
      const int status = InChild([&] {
        try {
          WriteFileSafely(path, text, slow);
        } catch (const model::Error&) {
          return 2;
        }
        return 1;  // the signal never came
      });
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), sig);
      EXPECT_EQ(Slurp(path), fails ? "old\r\n" : text);
      EXPECT_EQ(FilesInDir(), 1u) << "no temporary file";
    }
  }
}

}  // namespace
}  // namespace formats
