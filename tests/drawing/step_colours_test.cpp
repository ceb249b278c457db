// The step colours stay apart from the window's colours and from each other
// as viewers with the common kinds of colour blindness see them: each colour
// is put through the full-strength simulations of Machado, Oliveira and
// Fernandes (2009) in linear RGB, and compared in CIEDE2000.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/step_paint.h"

namespace drawing {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
  const char* name;
  Matrix m;
};

const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

struct Lab {
  double l, a, b;
};

double Linear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab Seen(Color c, const Vision& v) {
  const std::array<double, 3> in = {Linear(c.r), Linear(c.g), Linear(c.b)};
  std::array<double, 3> rgb{};
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    for (int j = 0; j < 3; ++j) sum += v.m[i][j] * in[j];
    rgb[i] = std::clamp(sum, 0.0, 1.0);
  }
  const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

double DeltaE2000(Lab p, Lab q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [](double b, double a) {
    const double h = std::atan2(b, a) * 180 / std::numbers::pi;
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = q.l - p.l, dC = c2p - c1p;
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh) / 2);
  const double lMean = (p.l + q.l) / 2, cMeanP = (c1p + c2p) / 2;
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) <= 180) {
      hMean = (h1 + h2) / 2;
    } else {
      hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) -
                   0.20 * std::cos(Radians(4 * hMean - 63));
  const double theta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cMeanP7 = std::pow(cMeanP, 7);
  const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cMeanP, sh = 1 + 0.015 * cMeanP * t;
  const double rt = -std::sin(Radians(2 * theta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dC / sc) * (dH / sh));
}

// The least difference between two colours over the four visions.
double LeastApart(Color x, Color y) {
  double least = 1e9;
  for (const Vision& v : kVisions) least = std::min(least, DeltaE2000(Seen(x, v), Seen(y, v)));
  return least;
}

// Lines, labels, the window's grey (Fusion's, as near as any style's),
// white label boxes, sky-blue and aqua circles.
const Color kWindowColours[] = {kBlack,   kLime, kBlue, Color{239, 239, 239}, Color{255, 255, 255},
                                kSkyBlue, kAqua};

// Well apart is 10 units and more; the choice keeps 18.
TEST(StepColours, StayApartFromTheWindowsColoursAndEachOtherForEveryVision) {
  for (const Color c : {kCandidate, kNextPick}) {
    for (const Color w : kWindowColours) {
      EXPECT_GT(LeastApart(c, w), 18) << +c.r << "," << +c.g << "," << +c.b << " against " << +w.r
                                      << "," << +w.g << "," << +w.b;
    }
  }
  EXPECT_GT(LeastApart(kCandidate, kNextPick), 18);
}

TEST(StepColours, TreeCirclesArePlainlyApartFromTheOthers) {
  EXPECT_GT(LeastApart(kTreeVertex, kSkyBlue), 30);
  EXPECT_GT(LeastApart(kTreeVertex, kAqua), 30);
}

// Kruskal's pieces: any two colours of the palette, which any two pieces
// may get, stay apart for every vision, and so does each from the circles'
// black outline; the grey of a path passed over stays apart from the other
// paths' colours and the window's grey.
TEST(StepColours, PiecesAndPassedOverPathsStayApart) {
  for (size_t i = 0; i < kPieceColors.size(); ++i) {
    EXPECT_GT(LeastApart(kPieceColors[i], kBlack), 12) << i;
    for (size_t j = i + 1; j < kPieceColors.size(); ++j) {
      EXPECT_GT(LeastApart(kPieceColors[i], kPieceColors[j]), 12) << i << " and " << j;
    }
  }
  for (const Color c : {kBlack, kLime, kNextPick, Color{239, 239, 239}}) {
    EXPECT_GT(LeastApart(kPassedOver, c), 18) << +c.r << "," << +c.g << "," << +c.b;
  }
}

// The measure itself: a worked pair of the CIEDE2000 test data (Sharma, Wu
// and Dalal 2005), and a simulation that cannot tell red from green.
// A vertex's number reads on every fill a circle takes: black or white,
// whichever gives at least the contrast of ordinary text (4.5 to 1).
TEST(StepColours, NumbersReadOnEveryCircleFill) {
  auto luminance = [](Color c) {
    auto linear = [](std::uint8_t v) {
      const double x = v / 255.0;
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  auto contrast = [&](Color a, Color b) {
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
  };
  std::vector<Color> fills = {kSkyBlue, kAqua, kTreeVertex};
  fills.insert(fills.end(), kPieceColors.begin(), kPieceColors.end());
  for (const Color fill : fills) {
    const Color ink = InkOn(fill);
    EXPECT_GE(contrast(ink, fill), 4.5) << int{fill.r} << "," << int{fill.g} << "," << int{fill.b};
    EXPECT_GE(contrast(ink, fill), contrast(ink == kBlack ? kWhite : kBlack, fill));
  }
  EXPECT_EQ(InkOn(kSkyBlue), kBlack) << "the numbers of a plain network stay black";
  EXPECT_EQ(InkOn(kPieceColors[0]), kWhite);
}

TEST(StepColours, TheMeasureIsSound) {
  EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
  EXPECT_NEAR(DeltaE2000({50, -1.3802, -84.2814}, {50, 0, -82.7485}), 1.0000, 1e-4);
  EXPECT_GT(DeltaE2000(Seen(Color{200, 60, 0}, kVisions[0]), Seen(Color{80, 130, 0}, kVisions[0])),
            20);
  EXPECT_LT(DeltaE2000(Seen(Color{240, 228, 66}, kVisions[1]), Seen(kLime, kVisions[1])), 5)
      << "yellow and lime alike for a protan viewer";
}

}  // namespace
}  // namespace drawing
