// The surface's pictures against the plain per-pixel canvas in
// reference_raster.h, bit for bit: whole paint passes, the inverting band,
// and random runs of every drawing operation and setting.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/paint.h"
#include "platform/fonts.h"
#include "platform/surface_canvas.h"
#include "tests/model/networks.h"
#include "tests/platform/reference_raster.h"

namespace platform {
namespace {

constexpr QSize kWindow(679, 462);
const QColor kWindowColor(239, 239, 239);

// Empty when the two images hold the same pixels, else where they first differ.
std::string Difference(const QImage& ours, const QImage& theirs) {
  // This comes first because the loops below use the size of ours for both images.
  if (ours.size() != theirs.size()) return "sizes differ";
  long long count = 0;
  std::ostringstream first;
  for (int y = 0; y < ours.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
    // Compares whole 32-bit pixels, the top byte included, so both canvases have to fill that byte
    // alike. Equal rows skip the search by pixel.
    if (std::memcmp(a, b, sizeof(QRgb) * ours.width()) == 0) continue;
    for (int x = 0; x < ours.width(); ++x) {
      if (a[x] == b[x]) continue;
      // Later differences still add to the count, but the text keeps the first one, in order of
      // rows and then columns.
      if (count++ == 0) {
        first << "at " << x << "," << y << " ours " << std::hex << a[x] << " reference " << b[x]
              << std::dec;
      }
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ, first " + first.str();
}

// One surface and one reference canvas, always given the same calls.
class Pair : public drawing::Canvas {
 public:
  Pair(QSize size, qreal dpr) : ours(size, dpr), theirs(size, dpr) {}

  void MoveTo(std::int64_t x, std::int64_t y) override {
    ours.MoveTo(x, y);
    theirs.MoveTo(x, y);
  }
  void LineTo(std::int64_t x, std::int64_t y) override {
    ours.LineTo(x, y);
    theirs.LineTo(x, y);
  }
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    ours.TextOut(x, y, text);
    theirs.TextOut(x, y, text);
  }
  void SetPenColor(drawing::Color c) override {
    ours.SetPenColor(c);
    theirs.SetPenColor(c);
  }
  void SetPenWidth(int width) {
    ours.SetPenWidth(width);
    theirs.SetPenWidth(width);
  }
  void SetPenMode(PenMode mode) {
    ours.SetPenMode(mode);
    // The reference has its own enums, so settings are translated here and in SetBrush. A wrong
    // mapping would show up as a pixel difference although both canvases draw correctly.
    theirs.SetPenMode(mode == PenMode::Copy ? reference::Mode::Copy : reference::Mode::NotXor);
  }
  void SetBrush(BrushStyle style, QColor color) {
    ours.SetBrushStyle(style);
    ours.SetBrushColor(color);
    theirs.SetBrushStyle(style == BrushStyle::Solid ? reference::Brush::Solid
                                                    : reference::Brush::Clear);
    theirs.SetBrushColor(color);
  }
  void SetFontColor(QColor color) {
    ours.SetFontColor(color);
    theirs.SetFontColor(color);
  }
  void SetFont(const QFont& font) {
    ours.SetFont(font);
    theirs.SetFont(font);
  }
  void Fill(QColor color) {
    ours.Fill(color);
    theirs.Fill(color);
  }
  // As the window sets its canvas up.
  void SetUpAsTheWindow(BrushStyle brush) {
    SetFont(SansFont(11));
    SetFontColor(Qt::blue);
    SetPenWidth(2);
    SetBrush(brush, kWindowColor);
    Fill(kWindowColor);
  }
  // The qualified name is needed because this member hides the free function of the same name.
  std::string Difference() { return platform::Difference(ours.Image(), theirs.Image()); }

  // Public so that a test can copy one side's picture. Drawing on or setting up one side alone
  // would break the pairing, and later comparisons would mean nothing.
  SurfaceCanvas ours;
  reference::Canvas theirs;
};

using model::testing::CompleteNetwork;
using model::testing::ScatteredNetwork;

// Every level of vector instructions this processor has blends the labels,
// the plain loop among them.
class PinnedSimd {
 public:
  explicit PinnedSimd(Simd level) : taken_(UseSimd(level)) {}
  ~PinnedSimd() { UseSimd(BestSimd()); }
  bool Taken(Simd level) const { return taken_ == level; }

 private:
  Simd taken_;
};

// The emulated processor of the test without AVX names what it must find;
// anywhere else each level asked for gives that level or the widest there is.
TEST(Simd, TheProcessorDecidesTheWidestLevel) {
  if (const char* expected = std::getenv("REBROVIK_EXPECT_SIMD")) {
    EXPECT_STREQ(SimdName(BestSimd()), expected);
  }
  for (const Simd level : {Simd::Avx2, Simd::Avx, Simd::Sse2, Simd::None}) {
    const PinnedSimd pinned(level);
    EXPECT_EQ(SimdInUse(),
              static_cast<int>(level) < static_cast<int>(BestSimd()) ? BestSimd() : level);
  }
  EXPECT_EQ(SimdInUse(), BestSimd());
}

constexpr Simd kLevels[] = {Simd::Avx2, Simd::Avx, Simd::Sse2, Simd::None};

struct PictureCase {
  qreal dpr;
  BrushStyle brush;
  Simd simd;
};

std::string Name(const ::testing::TestParamInfo<PictureCase>& info) {
  return std::string(info.param.brush == BrushStyle::Solid ? "Solid" : "Clear") + "Dpr" +
         std::to_string(static_cast<int>(info.param.dpr * 10)) + SimdName(info.param.simd);
}

class Picture : public ::testing::TestWithParam<PictureCase> {
 protected:
  void SetUp() override {
    if (!simd_.Taken(GetParam().simd)) GTEST_SKIP() << "this processor lacks the instructions";
  }

 private:
  PinnedSimd simd_{GetParam().simd};
};

std::vector<PictureCase> PictureCases() {
  std::vector<PictureCase> cases;
  for (const Simd simd : kLevels) {
    for (const auto& [dpr, brush] : {std::pair{1.0, BrushStyle::Clear},
                                     {1.0, BrushStyle::Solid},
                                     {2.0, BrushStyle::Clear},
                                     {2.0, BrushStyle::Solid},
                                     {1.5, BrushStyle::Solid}}) {
      cases.push_back({dpr, brush, simd});
    }
  }
  return cases;
}

TEST_P(Picture, CompleteNetworkMatchesTheReference) {
  Pair canvas(kWindow, GetParam().dpr);
  canvas.SetUpAsTheWindow(GetParam().brush);
  drawing::PaintPaths(CompleteNetwork(11, true), canvas);
  EXPECT_EQ(canvas.Difference(), "");
  // A second pass over the first, as a repaint without a fill would.
  drawing::PaintPaths(CompleteNetwork(12, true), canvas);
  EXPECT_EQ(canvas.Difference(), "");
}

TEST_P(Picture, ScatteredNetworksMatchTheReference) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // A fresh pair for each seed, so a mismatch belongs to that seed's network and not to one
    // painted before it.
    Pair canvas(kWindow, GetParam().dpr);
    canvas.SetUpAsTheWindow(GetParam().brush);
    drawing::PaintPaths(ScatteredNetwork(seed), canvas);
    ASSERT_EQ(canvas.Difference(), "") << "seed " << seed;
  }
}

// The path tool's band: inverted over the picture from a centre to many
// pointer places, on and off the window, then inverted back.
TEST_P(Picture, InvertedBandOverThePictureMatchesAndComesBack) {
  Pair canvas(kWindow, GetParam().dpr);
  canvas.SetUpAsTheWindow(GetParam().brush);
  drawing::PaintPaths(CompleteNetwork(5, true), canvas);
  // A deep copy, since the bands are about to be drawn into the same image.
  const QImage picture = canvas.ours.Image().copy();
  canvas.SetPenMode(PenMode::NotXor);
  std::mt19937 rng(21);
  std::uniform_int_distribution<int> px(-300, 1000), py(-300, 800);
  std::vector<std::pair<QPoint, QPoint>> bands;
  for (int n = 0; n < 400; ++n) bands.push_back({{px(rng), py(rng)}, {px(rng), py(rng)}});
  // Both passes draw the same bands, so a pixel that n bands cross is inverted 2n times and ends
  // as it began. Overlaps do no harm as long as a line touches a pixel once; the order of the
  // bands does not matter.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [from, to] : bands) {
      canvas.MoveTo(from.x(), from.y());
      canvas.LineTo(to.x(), to.y());
    }
    ASSERT_EQ(canvas.Difference(), "") << "pass " << pass;
  }
  EXPECT_EQ(Difference(canvas.ours.Image(), picture), "");
}

// Faces whose glyphs reach into their neighbours' boxes and out of the
// label's box, which a solid box must not simply be copied over.
QFont SlantedSerif() {
  QFont f;
  f.setFamilies({"DejaVu Serif"});
  f.setItalic(true);
  f.setBold(true);
  f.setPixelSize(15);
  return f;
}

TEST_P(Picture, LabelsInOverlappingFacesMatchTheReference) {
  for (const QFont& font : {ChanceryFont(11), SlantedSerif()}) {
    Pair canvas(kWindow, GetParam().dpr);
    canvas.SetUpAsTheWindow(GetParam().brush);
    // Replaces the font that SetUpAsTheWindow chose, so digit masks made for that font must not be
    // used again.
    canvas.SetFont(font);
    drawing::PaintPaths(CompleteNetwork(7, true), canvas);
    ASSERT_EQ(canvas.Difference(), "") << font.family().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Surface, Picture, ::testing::ValuesIn(PictureCases()), Name);

// Random calls with random settings, compared after every call: pen widths
// and colours, both modes, both brushes, numbers and other text, ends from
// the surface to the limits of 64 bits.
TEST(SurfacePixels, RandomOperationsMatchTheReference) {
  for (const auto& [dpr, simd] : {std::pair{1.0, Simd::Avx2},
                                  {2.0, Simd::Sse2},
                                  {1.5, Simd::None},
                                  {1.0, Simd::Sse2},
                                  {2.0, Simd::Avx}}) {
    const PinnedSimd pinned(simd);
    std::mt19937_64 rng(static_cast<unsigned>(dpr * 100));
    Pair canvas({160, 120}, dpr);
    canvas.SetUpAsTheWindow(BrushStyle::Clear);
    const QFont fonts[] = {SansFont(11), ChanceryFont(11), SlantedSerif()};
    std::uniform_int_distribution<int> op(0, 20), kind(0, 9), width(1, 4), channel(0, 255);
    std::uniform_int_distribution<int> nearby(-40, 200);
    std::uniform_int_distribution<std::int64_t> far(-(std::int64_t{1} << 42),
                                                    std::int64_t{1} << 42);
    std::uniform_int_distribution<std::int64_t> any(std::numeric_limits<std::int64_t>::min(),
                                                    std::numeric_limits<std::int64_t>::max());
    auto coordinate = [&]() -> std::int64_t {
      const int k = kind(rng);
      return k < 7 ? nearby(rng) : k < 9 ? far(rng) : any(rng);
    };
    auto colour = [&] { return QColor(channel(rng), channel(rng), channel(rng)); };
    const char* const texts[] = {"0",           "7",   "-12", "99999", "2147483647",
                                 "-2147483648", "1-2", "ab",  "5 5",   ""};
    for (int n = 0; n < 3000; ++n) {
      const int o = op(rng);
      std::string what;
      if (o < 9) {
        what = "line";
        canvas.LineTo(coordinate(), coordinate());
      } else if (o < 12) {
        what = "move";
        canvas.MoveTo(coordinate(), coordinate());
      } else if (o < 15) {
        what = "text";
        canvas.TextOut(coordinate(), coordinate(), texts[kind(rng)]);
      } else if (o == 15) {
        canvas.SetPenWidth(width(rng));
      } else if (o == 16) {
        canvas.SetPenMode(kind(rng) < 5 ? PenMode::Copy : PenMode::NotXor);
      } else if (o == 17) {
        const QColor c = colour();
        canvas.SetPenColor(drawing::Color{static_cast<std::uint8_t>(c.red()),
                                          static_cast<std::uint8_t>(c.green()),
                                          static_cast<std::uint8_t>(c.blue())});
      } else if (o == 18) {
        canvas.SetBrush(kind(rng) < 5 ? BrushStyle::Solid : BrushStyle::Clear, colour());
      } else if (o == 19) {
        canvas.SetFont(fonts[kind(rng) % 3]);
      } else {
        canvas.SetFontColor(colour());
      }
      ASSERT_EQ(canvas.Difference(), "")
          << "dpr " << dpr << " " << SimdName(SimdInUse()) << " call " << n << " " << what;
    }
  }
}

}  // namespace
}  // namespace platform
