#include "platform/band_painter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <QColor>

#include <pthread.h>

namespace platform {

BandPainter::BandPainter(int bands) : bands_(std::max(1, bands)) {
  if (bands_ == 1) return;
  for (int i = 0; i <= bands_; ++i) cuts_.push_back(static_cast<double>(i) / bands_);
  seconds_.assign(bands_, 0.0);
  for (int i = 0; i < bands_; ++i) {
    views_.push_back(std::make_unique<SurfaceCanvas>(QSize(1, 1), 1.0));
    // A pass tells nobody where it drew; asking Qt whether anyone listens
    // takes a lock from a pool the threads would share.
    views_.back()->blockSignals(true);
  }
  try {
    for (int i = 1; i < bands_; ++i) {
      threads_.emplace_back([this, i] {
        // Named, so that top, a debugger or a profiler tells the bands apart.
        pthread_setname_np(pthread_self(), "rebrovik-band");
        Work(i);
      });
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the window's own paints alone, as before.
    Stop();
    threads_.clear();
    views_.clear();
    bands_ = 1;
  }
}

BandPainter::~BandPainter() { Stop(); }

void BandPainter::Stop() {
  stopping_.store(true, std::memory_order_release);
  calls_.fetch_add(1, std::memory_order_release);
  calls_.notify_all();
  for (std::thread& t : threads_) {
    if (t.joinable()) t.join();
  }
}

int BandPainter::BandsForThisMachine() {
  if (const char* named = std::getenv("REBROVIK_PAINT_BANDS")) {
    char* end = nullptr;
    const long n = std::strtol(named, &end, 10);
    if (end != named && *end == '\0' && n >= 1 && n <= 16) return static_cast<int>(n);
  }
  const unsigned threads = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(threads, 1U, 12U));
}

void BandPainter::Expect() {
  if (bands_ == 1) return;
  calls_.fetch_add(1, std::memory_order_release);
  calls_.notify_one();
}

void BandPainter::Work(int band) {
  std::uint32_t heard = 0, drawn = 0;  // the last call heard, the last pass drawn
  for (;;) {
    std::uint32_t call;
    while ((call = calls_.load(std::memory_order_acquire)) == heard) {
      calls_.wait(heard, std::memory_order_acquire);
    }
    heard = call;
    if (stopping_.load(std::memory_order_acquire)) return;
    // The first thread to hear a call wakes the rest: Expect's caller pays
    // for one wake-up, not one for each thread. A pass wakes them all
    // itself, as it waits for them; the rest then find nobody to wake.
    if (relayed_.exchange(call, std::memory_order_acq_rel) != call) calls_.notify_all();
    const auto until = std::chrono::steady_clock::now() + kAwake;
    std::uint32_t pass;
    while ((pass = generation_.load(std::memory_order_acquire)) == drawn) {
      if (stopping_.load(std::memory_order_acquire)) return;
      if (std::chrono::steady_clock::now() >= until) break;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (pass == drawn) continue;  // none came: asleep again
    drawn = pass;
    Run(band);
    // The pass's own call came before it; heard here, it wakes nobody again.
    // No other comes until every band has told it is done.
    heard = calls_.load(std::memory_order_acquire);
    if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) remaining_.notify_one();
  }
}

void BandPainter::Run(int band) {
  try {
    const auto start = std::chrono::steady_clock::now();
    (*draw_)(*views_[band]);
    seconds_[band] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } catch (...) {
    const std::lock_guard lock(failureMutex_);
    if (!failure_) failure_ = std::current_exception();
  }
}

void BandPainter::Balance() {
  double total = 0;
  for (const double s : seconds_) total += s;
  if (!(total > 0)) return;
  // Each band's time spread evenly over its rows; the new cuts share the
  // whole out evenly, halfway from the old ones so that they settle.
  std::vector<double> next(cuts_.size());
  next.front() = 0;
  next.back() = 1;
  int band = 0;
  double before = 0;  // the time of the bands before `band`
  for (int i = 1; i < bands_; ++i) {
    const double want = total * i / bands_;
    while (band < bands_ - 1 && before + seconds_[band] < want) before += seconds_[band++];
    const double share = seconds_[band] > 0 ? (want - before) / seconds_[band] : 0.5;
    next[i] = cuts_[band] + std::clamp(share, 0.0, 1.0) * (cuts_[band + 1] - cuts_[band]);
  }
  for (int i = 1; i < bands_; ++i) cuts_[i] = (cuts_[i] + next[i]) / 2;
}

void BandPainter::Paint(SurfaceCanvas& canvas, const Draw& draw) {
  if (bands_ == 1) {
    draw(canvas);
    return;
  }
  // The device rows of what the canvas may draw on, shared out at the cuts.
  const drawing::Canvas::Box box = canvas.Reachable();
  const double dpr = canvas.DevicePixelRatio();
  const int height = canvas.Image().height();
  auto row = [height](double v) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(height)));
  };
  const int top = row(std::floor(static_cast<double>(box.top) * dpr));
  const int bottom = std::max(top, row(std::ceil(static_cast<double>(box.bottom + 1) * dpr)));
  const std::int64_t rows = bottom - top;
  auto cut = [&](int i) { return top + static_cast<int>(std::lround(cuts_[i] * rows)); };
  for (int i = 0; i < bands_; ++i) views_[i]->ViewRowsOf(canvas, cut(i), cut(i + 1));
  seconds_.assign(bands_, 0.0);
  draw_ = &draw;
  failure_ = nullptr;
  remaining_.store(bands_ - 1, std::memory_order_relaxed);
  // The call first: a thread that sees the pass has heard its call. Threads
  // told to expect it are awake, and cost nothing to call.
  calls_.fetch_add(1, std::memory_order_release);
  generation_.fetch_add(1, std::memory_order_release);
  calls_.notify_all();
  Run(0);
  for (int left; (left = remaining_.load(std::memory_order_acquire)) != 0;) {
    remaining_.wait(left, std::memory_order_acquire);
  }
  draw_ = nullptr;
  Balance();
  const SurfaceCanvas& last = *views_.back();
  const QColor pen = last.PenColor();
  canvas.SetPenColor({static_cast<std::uint8_t>(pen.red()), static_cast<std::uint8_t>(pen.green()),
                      static_cast<std::uint8_t>(pen.blue())});
  canvas.MoveTo(last.PenPos().x, last.PenPos().y);
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace platform
