// Reading and writing whole files that come from, or go to, places the
// program does not control: anything that is not a small regular file is
// refused before it can block or exhaust the program, and a save never
// loses the file it replaces.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace formats {

// The signals that end the program cleanly: a save holds them back while
// its temporary file exists, and the window's event loop takes them.
inline constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Holds back the termination signals on this thread while it lives; a
// thread started meanwhile inherits the hold for good.
class TerminationSignalsHeld {
 public:
  TerminationSignalsHeld();
  TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
  TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;
  ~TerminationSignalsHeld();

 private:
  sigset_t previous_;
};

// Far above any network file (the largest one this program writes is about
// 140 KB), with room for files made by hand.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

// The file's whole text. Error::CannotOpen when it cannot be read or is not a
// regular file (a folder, a pipe, a device), Error::TooLarge when it holds
// more than `limit` bytes. Never waits for a writer. Links are followed as
// WriteFileSafely follows them; one it would refuse cannot be opened.
std::string ReadFileText(const std::string& name, std::size_t limit = kMaxFileBytes);

// Low-level write, replaceable so tests can make a write fail.
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
// How a write waits for the disk to hold what it wrote, as fsync does: 0, or
// the errno of the failure, handed back rather than left in errno, since a
// window runs it on a thread of its own to keep its event loop going.
using SyncFunction = std::function<int(int fd)>;

// Writes the bytes so that the previous file survives any failure: into a
// temporary file beside it, flushed to disk, then renamed over it with the
// old file's mode, owner and group. A link is followed to the file it names,
// which is created when missing; but a link in a sticky folder that anyone
// may write, where anyone could have planted it, is followed only when it
// is the user's own or the folder owner's (the kernel's rule for the links
// it follows). Only a regular file that the user may write is replaced;
// anything else is Error AccessDenied, and nothing is written.
// In a folder where no new file may be made, a file the user may write is
// written in place, its room reserved first so that a full disk costs it
// nothing.
// SIGTERM, SIGINT and SIGHUP wait until the temporary file is gone. Throws
// Error naming the cause.
void WriteFileSafely(const std::string& name, std::string_view bytes, WriteFunction write = nullptr,
                     const SyncFunction& sync = {});

}  // namespace formats
