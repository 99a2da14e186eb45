#pragma once

#include <SDL.h>

#include <filesystem>

namespace engine {

class UiInput;
class Canvas;

// Where frames go and input comes from: a desktop window or memory (headless).
class Backend {
 public:
  virtual ~Backend() = default;
  virtual SDL_Renderer* renderer() = 0;
  virtual SDL_Point outputSize() = 0;
  // Takes the platform's events into the UI, the motion sensor and the back key. False: quit.
  virtual bool poll(UiInput& ui, const Canvas& canvas) = 0;
  // Seconds since the previous frame (fixed when headless).
  virtual double frameDelta() = 0;
  virtual void present() = 0;
  // PNG of what the last frame showed.
  virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
  virtual bool headless() const = 0;
  // The frame in memory, when frames are drawn into memory (headless); else null.
  virtual SDL_Surface* frameSurface() { return nullptr; }
};

}  // namespace engine
