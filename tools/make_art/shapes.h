#pragma once

#include <functional>
#include <vector>

namespace make_art {

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

// A shape is its signed distance field in pixels: negative inside, positive outside, zero on the
// edge. Painting turns the distance at each pixel centre into coverage, which is what keeps every
// edge anti-aliased.
using Shape = std::function<float(float x, float y)>;

Shape circle(Point centre, float radius);
Shape roundedRect(float left, float top, float right, float bottom, float radius);
// A stroke from `a` to `b` with round caps.
Shape segment(Point a, Point b, float halfWidth);
// Strokes joining the points in order, with round joins and caps.
Shape polyline(std::vector<Point> points, float halfWidth);
// A round-capped stroke along the circle from `startAngle` clockwise to `endAngle` (radians, y
// pointing down, so growing angles turn clockwise on screen).
Shape arc(Point centre, float radius, float halfWidth, float startAngle, float endAngle);
// A filled simple polygon.
Shape polygon(std::vector<Point> corners);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// What of `a` lies outside `b`.
Shape subtract(Shape a, Shape b);
Shape moved(Shape shape, float dx, float dy);
// Positive `amount` grows the shape outwards (and rounds its corners), negative shrinks it.
Shape grown(Shape shape, float amount);
// A band of `halfWidth` on both sides of the shape's edge.
Shape outline(Shape shape, float halfWidth);

}  // namespace make_art
