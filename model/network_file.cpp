/*
 * Converts a network to and from its text and moves that text to and from disk. A vertex's slot is
 * its line number, both when formatting and when parsing, whatever label the line carries. Parsing
 * splits the text into lines, then eats each line token by token from the front. Writing fills a
 * temporary file beside the target and renames it into place as the last step that can fail the
 * save. Failures leave as exceptions.
 */
#include "model/network_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace model {

// Each pair is written once, on the line of its higher slot: slot 3 at 10, 20 with a path of 5 to
// slot 1 gives "3 10 20 1 5". Lengths of 0 and below are dropped. Shapes must hold a circle for
// every slot up to VertexCount.
std::string FormatNetwork(const NetworkStore& store) {
  std::string text;
  text.reserve(store.VertexCount * 64);
  for (int i = 1; i <= store.VertexCount; ++i) {
    const Circle* c = store.Shapes[i];
    text += std::to_string(i);
    text += ' ';
    text += std::to_string(c->Left());
    text += ' ';
    text += std::to_string(c->Top());
    for (int j = 1; j < i; ++j) {
      if (store.Lengths[i][j] <= 0) continue;
      text += ' ';
      text += std::to_string(j);
      text += ' ';
      text += std::to_string(store.Lengths[i][j]);
    }
    text += "\r\n";
  }
  return text;
}

namespace {

// The views point into the caller's text, which must outlive them. A final line end adds no empty
// line, but a blank line in between counts as a line and so as a vertex.
std::vector<std::string_view> SplitLines(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

// The text before the first space, which is then removed with the space.
std::string_view TakeToken(std::string_view& t) {
  // The text must contain a space; callers ask HasSpace first. Without one, nothing would be
  // removed. Two spaces in a row yield an empty token.
  const size_t space = t.find(' ');
  const std::string_view token = t.substr(0, space);
  t.remove_prefix(space + 1);
  return token;
}

bool HasSpace(std::string_view t) { return t.find(' ') != std::string_view::npos; }

std::string LineMessage(size_t line, const std::string& what) {
  return "Строка " + std::to_string(line) + ": " + what;
}

}  // namespace

NetworkData ParseNetwork(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() > static_cast<size_t>(kMaxSlots)) {
    throw FileFormatError(LineMessage(kMaxSlots + 1, "в файле больше 99 вершин"));
  }
  NetworkData data;
  data.vertices.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view t = lines[i];
    NetworkData::Vertex& v = data.vertices[i];
    // Each token is taken only if a space follows it, so short lines fill from the back: "1 10 20"
    // gives left 10 and top 20, while "1 20" leaves left at 0 and sets top to 20.
    if (HasSpace(t)) TakeToken(t);  // the line's own label
    if (HasSpace(t)) v.left = StrToInt(TakeToken(t));
    if (HasSpace(t)) {
      v.top = StrToInt(TakeToken(t));
    } else {
      v.top = StrToInt(t);
      t = {};
    }
    // Each round takes a partner and a length, and the last length empties t, which ends the loop.
    while (!t.empty()) {
      const std::string_view partner = HasSpace(t) ? TakeToken(t) : std::string_view();
      const std::int32_t j = StrToInt(partner);
      std::int32_t length;
      if (HasSpace(t)) {
        length = StrToInt(TakeToken(t));
      } else {
        length = StrToInt(t);
        t = {};
      }
      // Tested before the cast to Slot, which would turn 257 into 1. The partner may be on a later
      // line, as the count covers the whole file.
      if (j < 1 || static_cast<size_t>(j) > lines.size()) {
        throw FileFormatError(LineMessage(i + 1, "вершины " + std::to_string(j) +
                                                     " нет в файле, в нём вершины с 1 по " +
                                                     std::to_string(lines.size())));
      }
      data.pairs.push_back({static_cast<Slot>(i + 1), static_cast<Slot>(j), length});
    }
  }
  return data;
}

std::string ReadFileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  struct stat st {};
  // Opening a directory for reading can succeed, so it is ruled out separately.
  if (!in || ::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
    throw FileError("Cannot open file " + name);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError("Cannot open file " + name);
  return text;
}

namespace {

[[noreturn]] void ThrowForErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      throw FileError("File access denied");
    case ENOSPC:
    case EDQUOT:
      throw FileError("Disk full");
    default:
      throw FileError("I/O error " + std::to_string(error));
  }
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A saved link keeps pointing at the file it names.
std::string ResolvedTarget(const std::string& name) {
  // realpath fails for a file that does not exist yet; the name is then used as given.
  char resolved[PATH_MAX];
  if (::realpath(name.c_str(), resolved) != nullptr) return resolved;
  return name;
}

}  // namespace

void WriteNetworkFile(const NetworkStore& store, const std::string& name, WriteFunction write) {
  if (write == nullptr) write = ::write;
  const std::string target = ResolvedTarget(name);
  // The temporary file sits in the target's folder because rename cannot cross file systems.
  // mkstemp replaces the X's in place, so temp then holds the real name.
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowForErrno(errno);

  // Holds the first failure. Later steps are skipped once it is set, but the descriptor is still
  // closed and the temporary file removed.
  int error = 0;
  struct stat old {};
  // mkstemp creates a file only its owner can use, so the old file's mode is copied, or a new file
  // gets the usual default: a umask of 022 gives 0644.
  if (::stat(target.c_str(), &old) == 0) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  } else {
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) error = errno;
  }
  const std::string text = FormatNetwork(store);
  for (size_t done = 0; error == 0 && done < text.size();) {
    // A write may take only part of the text; the next one goes on from done. An interrupted call
    // is repeated.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else if (n == 0) {
      error = EIO;  // no progress: give up rather than spin
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // The data must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    // Uses the saved code, since unlink may have changed errno.
    ThrowForErrno(error);
  }
  // Make the rename itself last; the file is already safe if this fails.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace model
