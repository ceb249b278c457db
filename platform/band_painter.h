// A paint pass over a large area, split into bands of rows drawn side by
// side on threads kept for it: on a network of thousands of paths most of a
// whole repaint is the lines' and labels' own pixels, which bands share out.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/surface_canvas.h"

namespace platform {

class BandPainter {
 public:
  using Draw = std::function<void(SurfaceCanvas&)>;

  // Up to `bands` bands; 1 draws on the calling thread alone and starts no
  // thread, and so does a machine that gives no more threads.
  explicit BandPainter(int bands);
  ~BandPainter();
  BandPainter(const BandPainter&) = delete;
  BandPainter& operator=(const BandPainter&) = delete;

  // What this processor is given: its hardware threads, at most 12, past
  // which the lines' set-up in each band and the wake-ups eat the gain and
  // the display server finds its cores taken; REBROVIK_PAINT_BANDS, when set
  // to 1 to 16, instead.
  static int BandsForThisMachine();
  int Bands() const { return bands_; }

  // A pass is on its way: the threads wake now, while the caller still
  // works towards it, one woken here and the rest by it, and wait for it
  // awake for up to kAwake before they sleep again. Woken by the pass itself
  // they start late, and the caller pays a system call for each before its
  // own band. From the thread that calls Paint.
  void Expect();
  static constexpr std::chrono::microseconds kAwake{2000};

  // draw(canvas) once over what the canvas may draw on: with one band, on
  // the canvas itself; else once on each band of the device rows of its
  // clip, each a view of the same pixels, the first on the calling thread.
  // Returns when every band is done, the pen where the last band left it;
  // what a band threw is thrown here, once all are done.
  void Paint(SurfaceCanvas& canvas, const Draw& draw);

 private:
  // A thread's life: sleeps until called, by a pass or by Expect, then
  // waits awake for the pass and draws its band.
  void Work(int band);
  void Run(int band);
  // The threads told to end, and joined.
  void Stop();

  // Where the bands meet, as shares of the rows (0 first, 1 last): moved
  // after each pass so that each band takes as long, since most of a
  // network's ink gathers in the middle of the window.
  void Balance();

  int bands_;
  std::vector<double> cuts_;
  std::vector<double> seconds_;                        // each band's last draw
  std::vector<std::unique_ptr<SurfaceCanvas>> views_;  // one a band, kept for their glyphs
  std::vector<std::thread> threads_;                   // bands 1..
  const Draw* draw_ = nullptr;
  std::atomic<std::uint32_t> calls_{0};       // what the threads sleep on
  std::atomic<std::uint32_t> relayed_{0};     // the last call a woken thread passed on
  std::atomic<std::uint32_t> generation_{0};  // one a pass
  std::atomic<int> remaining_{0};
  std::atomic<bool> stopping_{false};
  std::mutex failureMutex_;
  std::exception_ptr failure_;
};

}  // namespace platform
