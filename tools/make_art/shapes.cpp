/*
 * Builds drawings as closures: a builder works out its constants once, captures them by value and
 * returns a function from a position to a signed distance. Basic forms measure that distance
 * themselves, while the combining functions own the shapes passed to them and call them, so a
 * finished glyph is a tree of nested calls evaluated at each point asked for. No shape changes
 * after it is built, so one can be reused in several drawings.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace make_art {
namespace {

float length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Projects p onto the line through a and b and clamps the result to the stroke's ends, which is
// what makes caps round. From (0,0) to (10,0), the point (14,3) gives t = 1.4, clamped to 1, and
// so distance 5. When a equals b, t stays 0 and the division by zero is avoided.
float segmentDistance(Point p, Point a, Point b) {
  const float ex = b.x - a.x;
  const float ey = b.y - a.y;
  const float wx = p.x - a.x;
  const float wy = p.y - a.y;
  const float lengthSquared = ex * ex + ey * ey;
  const float t =
      lengthSquared > 0.0f ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return length(wx - ex * t, wy - ey * t);
}

}  // namespace

Shape circle(Point centre, float radius) {
  return [=](float x, float y) { return length(x - centre.x, y - centre.y) - radius; };
}

Shape roundedRect(float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) * 0.5f;
  const float cy = (top + bottom) * 0.5f;
  // Half extents of the inner box that holds the corner centres, so the radius must not exceed
  // half the shorter side. For 0 to 128 with radius 40 this is 24, and the edge point (128, 64)
  // gives qx = 40 and distance 0.
  const float hx = (right - left) * 0.5f - radius;
  const float hy = (bottom - top) * 0.5f - radius;
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - hx;
    const float qy = std::abs(y - cy) - hy;
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
  };
}

Shape segment(Point a, Point b, float halfWidth) {
  return [=](float x, float y) { return segmentDistance({x, y}, a, b) - halfWidth; };
}

Shape polyline(std::vector<Point> points, float halfWidth) {
  return [points = std::move(points), halfWidth](float x, float y) {
    // The points must not be empty. Starting from the first point as a zero-length stroke lets a
    // single point draw a dot.
    float best = segmentDistance({x, y}, points.front(), points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      best = std::min(best, segmentDistance({x, y}, points[i - 1], points[i]));
    }
    return best - halfWidth;
  };
}

Shape arc(Point centre, float radius, float halfWidth, float startAngle, float endAngle) {
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  const float span = endAngle - startAngle;
  const Point start{centre.x + radius * std::cos(startAngle),
                    centre.y + radius * std::sin(startAngle)};
  const Point end{centre.x + radius * std::cos(endAngle), centre.y + radius * std::sin(endAngle)};
  return [=](float x, float y) {
    const float dx = x - centre.x;
    const float dy = y - centre.y;
    // Angle travelled from the start, brought into one turn; the second fmod is needed because the
    // first keeps a negative sign. Starting at 270 degrees, a point at 0 degrees gives -270, then
    // 90.
    const float along = std::fmod(std::fmod(std::atan2(dy, dx) - startAngle, kTurn) + kTurn, kTurn);
    if (along <= span) return std::abs(length(dx, dy) - radius) - halfWidth;
    return std::min(length(x - start.x, y - start.y), length(x - end.x, y - end.y)) - halfWidth;
  };
}

Shape polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](float x, float y) {
    float best = length(x - corners.front().x, y - corners.front().y);
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i];
      const Point b = corners[j];
      best = std::min(best, segmentDistance({x, y}, a, b));
      // Even-odd test: each edge crossed by a ray towards growing x flips the state. The first
      // condition also rules out horizontal edges, so the division never meets zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside ? -best : best;
  };
}

Shape unite(Shape a, Shape b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) {
    return std::max(a(x, y), -b(x, y));
  };
}

Shape moved(Shape shape, float dx, float dy) {
  return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

Shape grown(Shape shape, float amount) {
  return [shape = std::move(shape), amount](float x, float y) { return shape(x, y) - amount; };
}

Shape outline(Shape shape, float halfWidth) {
  return [shape = std::move(shape), halfWidth](float x, float y) {
    return std::abs(shape(x, y)) - halfWidth;
  };
}

}  // namespace make_art
