#include "formats/graph_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <tuple>

#include "model/client_area.h"

namespace formats {

namespace {

struct Point {
  double x = 0, y = 0;
};

// The box the centres keep to: the drawing area below the tool bar, less a
// circle's radius and a few pixels at each edge.
constexpr double kEdge = 4;
constexpr double kMinX = model::kCircleRadius + kEdge;
constexpr double kMaxX = model::kClientWidth - model::kCircleRadius - kEdge;
constexpr double kMinY = model::kToolBarHeight + model::kCircleRadius + kEdge;
constexpr double kMaxY = model::kClientHeight - model::kCircleRadius - kEdge;
// One hop drawn no longer than this, so a small graph does not sprawl over
// the whole window.
constexpr double kLongestHop = 160;
constexpr int kRandomStarts = 12;

using Matrix = std::vector<std::vector<double>>;

// Hops between every two vertices; a pair in different components counts as
// one hop further apart than the farthest connected pair.
Matrix HopDistances(int n, const std::vector<model::Pair>& paths) {
  std::vector<std::vector<int>> next(n);
  for (const model::Pair& p : paths) {
    next[p.a - 1].push_back(p.b - 1);
    next[p.b - 1].push_back(p.a - 1);
  }
  Matrix d(n, std::vector<double>(n, -1));
  double farthest = 1;
  std::vector<int> queue;
  for (int s = 0; s < n; ++s) {
    queue.assign(1, s);
    d[s][s] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
      const int u = queue[head];
      for (int v : next[u]) {
        if (d[s][v] >= 0) continue;
        d[s][v] = d[s][u] + 1;
        farthest = std::max(farthest, d[s][v]);
        queue.push_back(v);
      }
    }
  }
  for (auto& row : d) {
    for (double& cell : row) {
      if (cell < 0) cell = farthest + 1;
    }
  }
  return d;
}

// Classical scaling: the two leading eigenvectors of the double-centred
// squared distances, by power iteration from fixed starts, as the starting
// layout stress majorisation needs to avoid folding a path onto itself.
std::vector<Point> ClassicalScaling(const Matrix& d) {
  const int n = static_cast<int>(d.size());
  Matrix b(n, std::vector<double>(n));
  std::vector<double> rowMean(n, 0);
  double mean = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) rowMean[i] += d[i][j] * d[i][j] / n;
    mean += rowMean[i] / n;
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j)
      b[i][j] = -0.5 * (d[i][j] * d[i][j] - rowMean[i] - rowMean[j] + mean);
  }
  std::vector<std::vector<double>> axes, scaled;
  for (int axis = 0; axis < 2; ++axis) {
    std::vector<double> v(n);
    // A start with a part along every eigenvector that is not symmetric by
    // chance: a cycle's two leading vectors are a cosine and a sine.
    for (int i = 0; i < n; ++i) v[i] = std::cos(1.0 + 2.3 * i + axis * 0.7) + 0.01 * i;
    double eigen = 0;
    for (int round = 0; round < 300; ++round) {
      for (const auto& a : axes) {
        double dot = 0;
        for (int i = 0; i < n; ++i) dot += a[i] * v[i];
        for (int i = 0; i < n; ++i) v[i] -= dot * a[i];
      }
      std::vector<double> w(n, 0);
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) w[i] += b[i][j] * v[j];
      }
      double norm = 0;
      for (double x : w) norm += x * x;
      norm = std::sqrt(norm);
      if (norm < 1e-12) break;
      for (int i = 0; i < n; ++i) v[i] = w[i] / norm;
      eigen = norm;
    }
    axes.push_back(v);
    for (double& x : v) x *= std::sqrt(eigen);
    scaled.push_back(v);
  }
  std::vector<Point> points(n);
  for (int i = 0; i < n; ++i) points[i] = {scaled[0][i], scaled[1][i]};
  return points;
}

// Stress majorisation, one vertex at a time, weights 1/d²: moves each vertex
// to where its distances to the others best match the graph's.
void Majorise(const Matrix& d, std::vector<Point>& p) {
  const int n = static_cast<int>(d.size());
  // Bring the start to the scale of the distances.
  double num = 0, den = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double e = std::hypot(p[i].x - p[j].x, p[i].y - p[j].y);
      num += e / d[i][j];
      den += e * e / (d[i][j] * d[i][j]);
    }
  }
  if (den > 0) {
    for (Point& q : p) q = {q.x * num / den, q.y * num / den};
  }
  for (int round = 0; round < 300; ++round) {
    double moved = 0;
    for (int i = 0; i < n; ++i) {
      double sx = 0, sy = 0, sw = 0;
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        const double w = 1 / (d[i][j] * d[i][j]);
        const double dx = p[i].x - p[j].x, dy = p[i].y - p[j].y;
        const double e = std::hypot(dx, dy);
        sx += w * p[j].x;
        sy += w * p[j].y;
        if (e > 1e-9) {
          sx += w * d[i][j] * dx / e;
          sy += w * d[i][j] * dy / e;
        }
        sw += w;
      }
      const Point q{sx / sw, sy / sw};
      moved = std::max(moved, std::hypot(q.x - p[i].x, q.y - p[i].y));
      p[i] = q;
    }
    if (moved < 1e-3) break;
  }
}

// Scales the layout, about its middle, into the box; a wide layout lies along x.
void FitIntoBox(std::vector<Point>& p) {
  double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Point& q : p) {
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  }
  if (maxY - minY > maxX - minX) {
    for (Point& q : p) q = {q.y, q.x};
    std::swap(minX, minY);
    std::swap(maxX, maxY);
  }
  double scale = kLongestHop;
  if (maxX > minX) scale = std::min(scale, (kMaxX - kMinX) / (maxX - minX));
  if (maxY > minY) scale = std::min(scale, (kMaxY - kMinY) / (maxY - minY));
  const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
  for (Point& q : p) {
    q = {(kMinX + kMaxX) / 2 + (q.x - midX) * scale, (kMinY + kMaxY) / 2 + (q.y - midY) * scale};
  }
}

Point Clamped(Point q) { return {std::clamp(q.x, kMinX, kMaxX), std::clamp(q.y, kMinY, kMaxY)}; }

// Pushes apart every two centres nearer than the spacing, each half the
// shortfall, inside the box, until none is or the rounds run out.
void Separate(std::vector<Point>& p) {
  const int n = static_cast<int>(p.size());
  // Above the spacing by what rounding both centres may take off.
  constexpr double kTarget = kLayoutSpacing + 1.5;
  // Squares well past the target's are pairs far enough apart: hypot, the
  // cost of a layout, only for the rest.
  constexpr double kClearSquare = kTarget * kTarget * (1 + 1e-9);
  for (int round = 0; round < 400; ++round) {
    bool clear = true;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        const double dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
        if (dx * dx + dy * dy >= kClearSquare) continue;
        const double e = std::hypot(dx, dy);
        if (e >= kTarget) continue;
        clear = false;
        double ux = dx / e, uy = dy / e;
        if (e < 1e-9) {
          // Coincident: apart along a direction fixed by the pair.
          const double angle = 2.399963 * (i * n + j);
          ux = std::cos(angle), uy = std::sin(angle);
        }
        const double push = (kTarget - e) / 2 + 0.01;
        p[i] = Clamped({p[i].x - ux * push, p[i].y - uy * push});
        p[j] = Clamped({p[j].x + ux * push, p[j].y + uy * push});
      }
    }
    if (clear) return;
  }
}

std::vector<model::Position> Corners(const std::vector<Point>& p) {
  std::vector<model::Position> corners;
  corners.reserve(p.size());
  for (const Point& q : p) {
    corners.push_back({static_cast<std::int32_t>(std::nearbyint(q.x)) - model::kCircleRadius,
                       static_cast<std::int32_t>(std::nearbyint(q.y)) - model::kCircleRadius});
  }
  return corners;
}

bool Spaced(const std::vector<model::Position>& corners) {
  for (size_t i = 0; i < corners.size(); ++i) {
    for (size_t j = i + 1; j < corners.size(); ++j) {
      const double dx = corners[i].left - corners[j].left, dy = corners[i].top - corners[j].top;
      if (dx * dx + dy * dy < double{kLayoutSpacing} * kLayoutSpacing) return false;
    }
  }
  return true;
}

// Rows and columns at the spacing, filled row by row: room for far more than 99.
std::vector<model::Position> GridLayout(int count) {
  const int columns = static_cast<int>((kMaxX - kMinX) / kLayoutSpacing) + 1;
  std::vector<Point> p;
  for (int k = 0; k < count; ++k) {
    p.push_back({kMinX + (k % columns) * kLayoutSpacing, kMinY + (k / columns) * kLayoutSpacing});
  }
  return Corners(p);
}

// How many labels a layout hides: a path's middle, where its label goes,
// under a circle it does not end, or two paths' middles on each other.
// Corners are whole and middles halves, so the squares of their distances
// are exact and compare as the distances do.
int Crowding(const std::vector<model::Position>& c, const std::vector<model::Pair>& paths) {
  constexpr double kUnderCircle = model::kCircleSize, kLabelsApart = 20;
  const int n = static_cast<int>(c.size());
  std::vector<Point> middles;
  for (const model::Pair& p : paths) {
    middles.push_back(
        {(c[p.a - 1].left + c[p.b - 1].left) / 2.0, (c[p.a - 1].top + c[p.b - 1].top) / 2.0});
  }
  int crowded = 0;
  for (size_t e = 0; e < paths.size(); ++e) {
    for (int k = 0; k < n; ++k) {
      if (k == paths[e].a - 1 || k == paths[e].b - 1) continue;
      const double dx = c[k].left - middles[e].x, dy = c[k].top - middles[e].y;
      if (dx * dx + dy * dy < kUnderCircle * kUnderCircle) ++crowded;
    }
    for (size_t f = e + 1; f < paths.size(); ++f) {
      const double dx = middles[f].x - middles[e].x, dy = middles[f].y - middles[e].y;
      if (dx * dx + dy * dy < kLabelsApart * kLabelsApart) ++crowded;
    }
  }
  return crowded;
}

// Weighted stress of a layout against the distances at its best scale,
// relative to that scale, so layouts of any size compare.
double Stress(const Matrix& d, const std::vector<Point>& p) {
  const int n = static_cast<int>(p.size());
  double ed = 0, dd = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double w = 1 / (d[i][j] * d[i][j]);
      ed += w * std::hypot(p[i].x - p[j].x, p[i].y - p[j].y) * d[i][j];
      dd += w * d[i][j] * d[i][j];
    }
  }
  const double scale = ed / dd;
  double stress = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double gap = std::hypot(p[i].x - p[j].x, p[i].y - p[j].y) - scale * d[i][j];
      stress += gap * gap / (d[i][j] * d[i][j]);
    }
  }
  return stress / (scale * scale * dd);
}

}  // namespace

std::vector<model::Position> GraphLayout(int count, std::span<const model::Pair> paths) {
  if (count <= 0) return {};
  if (count == 1) return Corners({{(kMinX + kMaxX) / 2, (kMinY + kMaxY) / 2}});
  std::vector<model::Pair> pairs;
  for (const model::Pair& p : paths) {
    if (p.a < 1 || p.b < 1 || p.a > count || p.b > count || p.a == p.b) continue;
    pairs.push_back({std::min(p.a, p.b), std::max(p.a, p.b)});
  }
  if (pairs.empty()) {
    // Nothing to tell the vertices apart by: the circle, where it has room.
    std::vector<model::Position> circle = CircleLayout(count);
    return Spaced(circle) ? circle : GridLayout(count);
  }
  std::sort(pairs.begin(), pairs.end(),
            [](model::Pair x, model::Pair y) { return std::tie(x.a, x.b) < std::tie(y.a, y.b); });
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  const Matrix d = HopDistances(count, pairs);
  // Majorisation finds a local best; from several fixed starts the layout
  // kept is the one with fewest vertices on others' paths, then least stress.
  std::vector<std::vector<Point>> starts{ClassicalScaling(d)};
  std::minstd_rand random(29);  // minstd is the same on every library
  for (int k = 0; k < kRandomStarts; ++k) {
    std::vector<Point> start(count);
    for (Point& q : start) {
      q.x = static_cast<double>(random()) / std::minstd_rand::max();
      q.y = static_cast<double>(random()) / std::minstd_rand::max();
    }
    starts.push_back(std::move(start));
  }
  std::vector<model::Position> best;
  std::tuple<int, double> bestScore{0, 0};
  for (std::vector<Point>& p : starts) {
    Majorise(d, p);
    FitIntoBox(p);
    Separate(p);
    std::vector<model::Position> corners = Corners(p);
    if (!Spaced(corners)) continue;
    const std::tuple<int, double> score{Crowding(corners, pairs), Stress(d, p)};
    if (best.empty() || score < bestScore) best = std::move(corners), bestScore = score;
  }
  return best.empty() ? GridLayout(count) : best;
}

std::vector<model::Position> CircleLayout(int count) {
  // The largest circle whose vertices clear the area's edges by a few pixels.
  constexpr double kMargin = 8;
  constexpr double kCentreX = model::kClientWidth / 2.0;
  constexpr double kCentreY = (model::kToolBarHeight + model::kClientHeight) / 2.0;
  constexpr double kRing =
      std::min(model::kClientWidth, model::kClientHeight - model::kToolBarHeight) / 2.0 -
      model::kCircleRadius - kMargin;
  std::vector<model::Position> positions;
  positions.reserve(std::max(count, 0));
  for (int k = 0; k < count; ++k) {
    const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / count;
    positions.push_back(
        {static_cast<std::int32_t>(std::nearbyint(kCentreX + kRing * std::cos(angle))) -
             model::kCircleRadius,
         static_cast<std::int32_t>(std::nearbyint(kCentreY + kRing * std::sin(angle))) -
             model::kCircleRadius});
  }
  return positions;
}

}  // namespace formats
