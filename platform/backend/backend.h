#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Canvas;
class RenderedFrame;
class ScenarioPlayer;
class UiInput;

// A size in pixels of what a backend shows.
struct PixelSize {
  int width = 0, height = 0;
};

// Where frames go and input comes from: a desktop window or memory (headless). A backend owns
// its drawing target, seen through the canvas it makes for it, and its input: the window's
// events, and the scenario it plays (a headless run always plays one). The frame loop treats
// every backend alike: time step, poll(), update, draw, drawnFrame() to whoever films, present().
class Backend {
 public:
  enum class Frame { Go, Last, Stop };  // Last: draw this frame, then end; Stop: end now

  Backend();
  virtual ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  // What frames are drawn on, in units of the reference size the backend was made with.
  virtual Canvas& canvas() = 0;
  virtual PixelSize outputSize() = 0;
  // Seconds of game time the next frame covers (a fixed step when headless).
  virtual double frameDelta() = 0;
  // The picture the canvas has just drawn, readable until present().
  virtual const RenderedFrame& drawnFrame() = 0;

  // Plays a scenario on top of the backend's own input; its screenshots go to shotDir (for
  // relative names), announced on stdout when `announce`.
  void play(std::unique_ptr<ScenarioPlayer> player, std::filesystem::path shotDir, bool announce);
  // The frame's input, after its time step: the platform's events, then the scenario's steps
  // due now.
  Frame poll(UiInput& ui);
  // After the frame has been drawn: the screenshots it was asked for, then the frame shows.
  void present();
  // 0, or 3 when a scenario step could not be carried out.
  int exitStatus() const { return exitStatus_; }

 protected:
  // Takes the platform's events into the UI, the motion sensor and the back key. False: quit.
  virtual bool pollEvents(UiInput& ui) = 0;
  virtual void showFrame() = 0;

 private:
  // PNG of what the last frame showed.
  bool saveScreenshot(const std::filesystem::path& file);

  std::unique_ptr<ScenarioPlayer> player_;
  std::filesystem::path shotDir_;
  bool announce_ = false;
  int exitStatus_ = 0;
};

}  // namespace engine
