// Times, on a real X server, how long after the mouse button release that ends
// a vertex drag the window's pixels show the repainted picture: drags a vertex
// with XTest and reads the drawing area back with MIT-SHM in a tight loop.
// usage: bench_move_frame RUNS DX WINDOW:X:Y [WINDOW:X:Y...]
// X, Y is the centre of the vertex to drag, in the window's client area. Runs
// go round the windows in turn, dragging DX pixels right, then back. Prints one
// line per drag: the window's index, the microseconds from the release to the
// first read that shows the settled picture, to the first that differs from
// the picture at the release, and the mean microseconds one read took.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Below the tool bar, whose clock ticks on its own.
constexpr int kToolBarHeight = 34;
// A picture unchanged this long has settled.
constexpr std::int64_t kSettleUs = 300'000;
constexpr std::int64_t kHeldUs = 150'000;
constexpr std::int64_t kDeadlineUs = 10'000'000;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_move_frame: %s\n", why.c_str());
  std::exit(1);
}

std::int64_t NowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

struct Target {
  Window window = 0;
  int centreX = 0, centreY = 0;  // on the screen
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
};

class Grabber {
 public:
  Grabber(Display* display, Target& target) : display_(display), target_(target) {}

  // The drawing area's pixels now, as a hash: two reads that hash alike show
  // the same picture.
  std::uint64_t Grab() {
    if (!XShmGetImage(display_, target_.window, target_.image, 0, kToolBarHeight, AllPlanes)) {
      Fail("XShmGetImage failed");
    }
    const auto* words = reinterpret_cast<const std::uint64_t*>(target_.image->data);
    const size_t count =
        static_cast<size_t>(target_.image->bytes_per_line) * target_.image->height / 8;
    std::uint64_t hash = 1469598103934665603ULL;
    for (size_t i = 0; i < count; ++i) hash = (hash ^ words[i]) * 1099511628211ULL;
    return hash;
  }

  // Reads until the picture, once it differs from `unlike` (if given), stays
  // the same for `heldUs`; returns it.
  std::uint64_t WaitSteady(std::int64_t heldUs, const std::uint64_t* unlike, const char* what) {
    const std::int64_t start = NowUs();
    std::uint64_t last = Grab();
    std::int64_t since = NowUs();
    while (true) {
      const std::uint64_t now = Grab();
      const std::int64_t t = NowUs();
      if (now != last) {
        last = now;
        since = t;
      }
      if ((unlike == nullptr || last != *unlike) && t - since >= heldUs) return last;
      if (t - start > kDeadlineUs) Fail(std::string("the picture did not settle ") + what);
    }
  }

 private:
  Display* display_;
  Target& target_;
};

// In place: the image keeps a pointer to the target's segment info.
void Attach(Display* display, const std::string& given, Target& target) {
  unsigned long window = 0;
  int x = 0, y = 0;
  if (std::sscanf(given.c_str(), "%lu:%d:%d", &window, &x, &y) != 3) Fail("bad target " + given);
  target.window = static_cast<Window>(window);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, target.window, &attributes)) Fail("no window " + given);
  Window child = 0;
  XTranslateCoordinates(display, target.window, attributes.root, x, y, &target.centreX,
                        &target.centreY, &child);
  const int height = attributes.height - kToolBarHeight;
  if (height <= 0) Fail("the window " + given + " has no drawing area");
  target.image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr,
                                 &target.shm, attributes.width, height);
  if (target.image == nullptr) Fail("XShmCreateImage failed");
  target.shm.shmid =
      shmget(IPC_PRIVATE, target.image->bytes_per_line * target.image->height, IPC_CREAT | 0600);
  if (target.shm.shmid < 0) Fail("shmget failed");
  target.shm.shmaddr = target.image->data = static_cast<char*>(shmat(target.shm.shmid, nullptr, 0));
  target.shm.readOnly = False;
  if (!XShmAttach(display, &target.shm)) Fail("XShmAttach failed");
  XSync(display, False);
  // Gone once both sides detach, even if this program is killed.
  shmctl(target.shm.shmid, IPC_RMID, nullptr);
}

void MovePointer(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XFlush(display);
}

void Button(Display* display, bool down) {
  XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
  XFlush(display);
}

struct Timing {
  std::int64_t settledUs, firstChangeUs, readUs;
};

// One drag of the target's vertex by dx, timed from its release.
Timing Drag(Display* display, Target& target, int dx) {
  Grabber grabber(display, target);
  MovePointer(display, target.centreX, target.centreY);
  const std::uint64_t before = grabber.WaitSteady(kHeldUs, nullptr, "before the press");
  Button(display, true);
  MovePointer(display, target.centreX + dx / 2, target.centreY);
  MovePointer(display, target.centreX + dx, target.centreY);
  // The ghost shows where the vertex goes: every event before the release is handled.
  const std::uint64_t held = grabber.WaitSteady(kHeldUs, &before, "during the drag");

  struct Read {
    std::int64_t t;
    std::uint64_t hash;
  };
  std::vector<Read> reads;
  reads.reserve(1 << 14);
  const std::int64_t released = NowUs();
  Button(display, false);
  std::uint64_t last = held;
  std::int64_t since = released;
  while (true) {
    const std::uint64_t hash = grabber.Grab();
    const std::int64_t t = NowUs();
    reads.push_back({t, hash});
    if (hash != last) {
      last = hash;
      since = t;
    }
    if (last != held && t - since >= kSettleUs) break;
    if (t - released > kDeadlineUs) Fail("the release repainted nothing within the deadline");
  }
  target.centreX += dx;

  Timing timing{-1, -1, (reads.back().t - released) / static_cast<std::int64_t>(reads.size())};
  for (const Read& r : reads) {
    if (timing.firstChangeUs < 0 && r.hash != held) timing.firstChangeUs = r.t - released;
    if (r.hash == last) {
      timing.settledUs = r.t - released;
      break;
    }
  }
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Fail("usage: bench_move_frame RUNS DX WINDOW:X:Y [WINDOW:X:Y...]");
  const int runs = std::atoi(argv[1]);
  const int dx = std::atoi(argv[2]);
  if (runs <= 0 || dx == 0) Fail("RUNS must be positive and DX not 0");
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the display");
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XShmQueryExtension(display)) Fail("the X server has no MIT-SHM");
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    Fail("the X server has no XTEST");
  }
  std::vector<Target> targets(argc - 3);
  for (size_t i = 0; i < targets.size(); ++i) Attach(display, argv[i + 3], targets[i]);

  for (int run = 0; run < runs; ++run) {
    for (size_t i = 0; i < targets.size(); ++i) {
      const Timing timing = Drag(display, targets[i], run % 2 == 0 ? dx : -dx);
      std::printf("%zu %lld %lld %lld\n", i, static_cast<long long>(timing.settledUs),
                  static_cast<long long>(timing.firstChangeUs),
                  static_cast<long long>(timing.readUs));
      std::fflush(stdout);
    }
  }
  for (Target& target : targets) {
    XShmDetach(display, &target.shm);
    target.image->data = nullptr;  // the segment's, not Xlib's to free
    XDestroyImage(target.image);
    shmdt(target.shm.shmaddr);
  }
  XCloseDisplay(display);
  return 0;
}
