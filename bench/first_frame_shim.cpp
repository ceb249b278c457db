// Preloaded into a Qt program on the xcb platform, writes the time at which
// its backing store first puts a frame on the screen: Qt's xcb backing store
// flushes through xcb_shm_put_image when the server has MIT-SHM, as Xvfb
// does. The time goes, in microseconds since the epoch (the clock of bash's
// EPOCHREALTIME), to the file named by REBROVIK_FIRST_FRAME_FILE.
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::atomic<bool> framed{false};

void RecordFirstFrame() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (framed.exchange(true)) return;
  const char* name = std::getenv("REBROVIK_FIRST_FRAME_FILE");
  if (name == nullptr) return;
  if (std::FILE* f = std::fopen(name, "w")) {
    std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    std::fclose(f);
  }
}

}  // namespace

// Declared as libxcb-shm declares it, so that one call needs no more headers.
extern "C" xcb_void_cookie_t xcb_shm_put_image(
    xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc, std::uint16_t totalWidth,
    std::uint16_t totalHeight, std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY, std::uint8_t depth,
    std::uint8_t format, std::uint8_t sendEvent, std::uint32_t shmseg, std::uint32_t offset) {
  using PutImage = decltype(&xcb_shm_put_image);
  // Qt's xcb plugin is opened locally, so RTLD_NEXT does not see the library
  // it brought in; ask that library itself.
  static const auto real = reinterpret_cast<PutImage>(
      dlsym(dlopen("libxcb-shm.so.0", RTLD_LAZY | RTLD_NOLOAD), "xcb_shm_put_image"));
  RecordFirstFrame();
  return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
              depth, format, sendEvent, shmseg, offset);
}
