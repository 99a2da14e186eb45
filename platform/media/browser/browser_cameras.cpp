/*
 * Presents the cameras and microphone held by the web page as the engine's own device types. Calls
 * go to the page's Module.frenteMedia object, and lists come back as text, one entry per line.
 * Listing cameras also records the page's id for each name, which open() needs, so devices() has
 * to run before a camera can be opened. Both device listings first pass the page's pending log
 * lines on to the engine's log.
 */
#include "platform/media/browser/browser_cameras.h"

#include <emscripten.h>

#include <memory>
#include <sstream>

#include "platform/core/log.h"

namespace engine {
namespace {

std::string runScript(const char* script) {
  // Copied into a std::string at once, because Emscripten reuses the returned buffer on the next
  // such call.
  return emscripten_run_script_string(script);
}

// The microphone as the page holds it: it runs while a film records it.
class BrowserMicrophone final : public AudioDevice {
 public:
  BrowserMicrophone(std::string name, int sampleRate, int channels)
      : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {}
  std::string name() const override { return name_; }
  int sampleRate() const override { return sampleRate_; }
  int channelCount() const override { return channels_; }
  // The callback is not kept: starting and stopping only change the flag that isRunning() reports,
  // and no samples are delivered through this object.
  bool StartRunning(SampleBuffer) override {
    running_ = true;
    return true;
  }
  bool isRunning() const override { return running_; }
  void StopRunning() override { running_ = false; }

 private:
  std::string name_;
  int sampleRate_, channels_;
  bool running_ = false;
};

}  // namespace

void logBrowserMedia() {
  std::string lines = runScript("Module.frenteMedia.takeLog()");
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) Log::write(line);
}

bool browserMediaWaiting() {
  return EM_ASM_INT({ return Module.frenteMedia.waiting(); });
}

void BrowserCameras::prepare() {
  EM_ASM({ Module.frenteMedia.ask(); });
}

std::vector<CameraDevice> BrowserCameras::devices() {
  logBrowserMedia();
  std::vector<CameraDevice> list;
  std::istringstream in(runScript("Module.frenteMedia.cameras()"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string id, name, front;
    // A line holds id, name and front flag, separated by tabs. A line lacking one of them is
    // skipped, and the list goes on with the next.
    if (!std::getline(fields, id, '\t') || !std::getline(fields, name, '\t') ||
        !std::getline(fields, front))
      continue;
    ids_[name] = id;
    list.push_back({name, front == "1"});
  }
  return list;
}

std::shared_ptr<CameraTexture> BrowserCameras::open(const std::string& name, int requestedWidth,
                                                    int requestedHeight) {
  auto id = ids_.find(name);
  // A name that devices() has not listed gives nullptr.
  if (id == ids_.end()) return nullptr;
  CameraFeed feed;
  feed.format = "browser";
  // The feed's url carries the page's id for the camera, not its visible name.
  feed.url = id->second;
  feed.requestedWidth = requestedWidth;
  feed.requestedHeight = requestedHeight;
  return std::make_shared<CameraTexture>(name, feed);
}

std::vector<std::shared_ptr<AudioDevice>> BrowserMicrophones::devices() {
  logBrowserMedia();
  int rate = EM_ASM_INT({
    var track = Module.frenteMedia.microphone();
    return track ? (track.getSettings().sampleRate || 48000) : 0;
  });
  // A rate of 0 means the page has no microphone. Returning here matters, because the scripts
  // below use microphone() without testing it for null.
  if (rate <= 0) return {};
  // Browsers may leave out the channel count; it then counts as mono, as a missing sample rate
  // counts as 48000 above.
  int channels =
      EM_ASM_INT({ return Module.frenteMedia.microphone().getSettings().channelCount || 1; });
  return {std::make_shared<BrowserMicrophone>(runScript("Module.frenteMedia.microphone().label"),
                                              rate, channels)};
}

}  // namespace engine
