/*
 * Plain value types for 2D and 3D vectors and colours, made of floats. Equality compares
 * components exactly, so values that differ only by a rounding error are unequal.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(Vector3, Vector3) = default;
};

// RGBA with components from 0 to 1, alpha last.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color rgb8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  // Reads 0xRRGGBB: 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits
  // above the lowest 24 are masked away, so alpha comes only from its own argument.
  static constexpr Color hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(Color, Color) = default;
};

}  // namespace engine
