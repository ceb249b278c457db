#include "formats/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "model/errors.h"

namespace formats {

namespace {

[[noreturn]] void ThrowForErrno(int error) { throw model::Error::FromErrno(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so that a failing close can be reported.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a link may be followed: the rule of the kernel's
// fs.protected_symlinks, kept whatever that setting says, since the links
// are followed here and not by the kernel. In a sticky folder anyone may
// write, anyone could have planted a link where this process will write or
// read, so only the follower's own links and the folder owner's are taken.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  constexpr mode_t kOpenToAll = S_ISVTX | S_IWOTH;
  return link.st_uid == ::geteuid() || (folder.st_mode & kOpenToAll) != kOpenToAll ||
         link.st_uid == folder.st_uid;
}

// The file a name finally stands for, following links whether or not their
// last target exists, so that saving through a link updates what it points
// at and a dangling link creates its target instead of being replaced.
// `error` is the errno that stopped it (EACCES for a link not to be
// followed), or 0.
std::string LinkTarget(const std::string& name, int& error) {
  error = 0;
  std::string path = name;
  for (int hops = 0; hops <= 40; ++hops) {
    // The link and its folder looked at through one handle on the folder,
    // so that both are the same folder's.
    const size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const Descriptor folder(::open(FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat st {
    }, folderSt{};
    if (folder.get() < 0 || base.empty() ||
        ::fstatat(folder.get(), base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(st.st_mode)) {
      return path;
    }
    if (::fstat(folder.get(), &folderSt) != 0 || !MayFollow(st, folderSt)) {
      error = EACCES;
      return path;
    }
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(folder.get(), base.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof target) {
      error = n < 0 ? errno : ENAMETOOLONG;
      return path;
    }
    const std::string next(target, static_cast<size_t>(n));
    path = next.front() == '/' ? next : FolderOf(path) + '/' + next;
  }
  error = ELOOP;
  return path;
}

}  // namespace

std::string ReadFileText(const std::string& name, std::size_t limit) {
  // Links are resolved here, by the same rule as a save's, rather than left
  // to the kernel, whose rule for planted links may be switched off.
  int refused = 0;
  const std::string target = LinkTarget(name, refused);
  // Looked at before it is opened: opening a device or a pipe can block or
  // act on the device.
  struct stat before {};
  if (refused != 0 || ::lstat(target.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) {
    throw model::Error::CannotOpen(name);
  }
  if (static_cast<std::size_t>(before.st_size) > limit) throw model::Error::TooLarge(name, limit);
  const Descriptor fd(
      ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  struct stat st {};
  // The name may have been pointed elsewhere between the two looks.
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      !SameFile(st, before)) {
    throw model::Error::CannotOpen(name);
  }
  if (static_cast<std::size_t>(st.st_size) > limit) throw model::Error::TooLarge(name, limit);

  // A file may hold more than its size says (one that grows, or one of the
  // kernel's), so the read stops one byte past the limit whatever it is.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > limit) throw model::Error::TooLarge(name, limit);
      text.resize(std::min(limit + 1, std::max<std::size_t>(text.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw model::Error::CannotOpen(name);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  return text;
}

TerminationSignalsHeld::TerminationSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int s : kTerminationSignals) sigaddset(&held, s);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TerminationSignalsHeld::~TerminationSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

namespace {

// Writes everything into the open file, a temporary one or the target
// written in place; the errno of the failure, or 0.
int WriteAll(int fd, std::string_view bytes, WriteFunction write) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno != EINTR) return errno;
    } else if (n == 0) {
      return EIO;  // no progress: give up rather than spin
    } else {
      done += static_cast<size_t>(n);
    }
  }
  return 0;
}

// The bytes over the file itself. The room for them is taken first, so a
// full disk is found before the old bytes are touched; only an I/O error
// part way can leave the file half new.
void WriteInPlace(const std::string& target, const struct stat& old, std::string_view bytes,
                  WriteFunction write, const SyncFunction& sync) {
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (fd.get() < 0) ThrowForErrno(errno);
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !SameFile(st, old)) {
    ThrowForErrno(EACCES);
  }
  // fallocate rather than posix_fallocate: where a file system cannot
  // reserve, the latter writes into the file to do it.
  if (!bytes.empty() &&
      ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      errno != EOPNOTSUPP && errno != EINVAL) {
    ThrowForErrno(errno);
  }
  int error = WriteAll(fd.get(), bytes, write);
  if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0) error = sync(fd.get());
  if (fd.Close() != 0 && error == 0) error = errno;
  if (error != 0) ThrowForErrno(error);
}

}  // namespace

void WriteFileSafely(const std::string& name, std::string_view bytes, WriteFunction write,
                     const SyncFunction& given) {
  if (write == nullptr) write = ::write;
  const SyncFunction sync =
      given ? given : SyncFunction([](int fd) { return ::fsync(fd) == 0 ? 0 : errno; });
  int refused = 0;
  const std::string target = LinkTarget(name, refused);
  if (refused != 0) ThrowForErrno(refused);
  // Not followed: a link there now was put there after the links were
  // looked at, and is not taken.
  struct stat old {};
  const bool replacing = ::lstat(target.c_str(), &old) == 0;
  if (replacing) {
    // Renaming over a device, a pipe, a folder or a link would replace it
    // with a file; a file the user may not write is not theirs to replace.
    if (!S_ISREG(old.st_mode)) ThrowForErrno(EACCES);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
      ThrowForErrno(errno);
    }
  }

  // They arrive once the temporary file is renamed or removed.
  const TerminationSignalsHeld held;
  std::string temp = target + ".XXXXXX";
  Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    // A file the user may write in a folder that takes no new file: written
    // where it stands, as a classic in-place write would.
    const int why = errno;
    if (replacing && (why == EACCES || why == EPERM)) {
      WriteInPlace(target, old, bytes, write, sync);
      return;
    }
    ThrowForErrno(why);
  }

  int error = 0;
  if (replacing) {
    // Owner first: a change of owner clears the set-id bits of the mode.
    if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int groupOnly = ::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid);
    }
    if (::fchmod(fd.get(), old.st_mode & 07777) != 0) error = errno;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd.get(), 0666 & ~mask) != 0) error = errno;
  }
  if (error == 0) error = WriteAll(fd.get(), bytes, write);
  if (error == 0) error = sync(fd.get());
  if (fd.Close() != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    ThrowForErrno(error);
  }
  // Make the rename itself last; the file is already safe if this fails.
  const Descriptor dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) sync(dir.get());
}

}  // namespace formats
