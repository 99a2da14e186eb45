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
// every backend alike: pollEvents() once a drawn frame, then as many updates of the one fixed
// step as the time since the last frame calls for (each after its time step and
// playScenario()), then drawing, drawnFrame() to whoever films, present().
class Backend {
 public:
  enum class Frame { Go, Last, Stop };  // Last: draw this frame, then end; Stop: end now

  virtual ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  // What frames are drawn on, in units of the reference size the backend was made with.
  virtual Canvas& canvas() = 0;
  virtual PixelSize outputSize() = 0;
  // Seconds of game time one update covers, the same in every backend: one frame of the frame
  // rate the run was asked for.
  double updateStep() const { return step_; }
  // Seconds since the last drawn frame: measured in the window, where the first frame counts
  // as one step; headless frames come exactly one step apart.
  virtual double secondsSinceLastFrame() = 0;
  // The picture the canvas has just drawn, readable until present().
  virtual const RenderedFrame& drawnFrame() = 0;

  // Plays a scenario on top of the backend's own input; its screenshots go to shotDir (for
  // relative names), announced on stdout when `announce`.
  void play(std::unique_ptr<ScenarioPlayer> player, std::filesystem::path shotDir, bool announce);
  // Once a drawn frame: the platform's events into the UI, the motion sensor and the back key.
  // False: quit.
  virtual bool pollEvents(UiInput& ui) = 0;
  // Once an update, after its time step: the scenario's steps due now.
  Frame playScenario();
  // After the frame has been drawn: the screenshots its updates asked for, then the frame shows.
  void present();
  // 0, or 3 when a scenario step could not be carried out.
  int exitStatus() const { return exitStatus_; }

 protected:
  // Frames per second of game logic; 0 or less takes 60.
  explicit Backend(int fps);
  virtual void showFrame() = 0;
  // A scenario's screenshot `name` has been written to `file`; announced when asked for.
  virtual void screenshotSaved(const std::filesystem::path& name,
                               const std::filesystem::path& file);

 private:
  // PNG of what the last frame showed.
  bool saveScreenshot(const std::filesystem::path& file);

  double step_;
  std::unique_ptr<ScenarioPlayer> player_;
  std::filesystem::path shotDir_;
  bool announce_ = false;
  int exitStatus_ = 0;
};

}  // namespace engine
