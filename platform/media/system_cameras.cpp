/*
 * Finds the cameras once, keeps a feed for each name and opens feeds as textures. find() fills
 * devices_ and feeds_, on the thread prepare() starts or else within the first devices() or
 * open(). No lock guards the two containers: both readers go through waitForListing() first, which
 * returns only when the filling has ended.
 */
#include "platform/media/system_cameras.h"

#include "platform/media/libav_library.h"

namespace engine {
namespace {

constexpr int kCameraFrameRate = 30;

// Each V4L2 capture device libavdevice finds, as "its card name (its path)". Without FFmpeg's
// libraries there is none; the camera made in software that stands in says why when it plays.
std::vector<std::pair<std::string, std::string>> v4l2Cameras() {
  std::vector<std::pair<std::string, std::string>> found;
  std::string why;
  const LibavLibrary* av = LibavLibrary::open(why);
  if (!av) return found;
  const AVInputFormat* v4l2 = av->av_find_input_format("video4linux2");
  AVDeviceInfoList* list = nullptr;
  // A missing input format or a failed listing ends like a machine without cameras, which lets
  // addSoftwareCameras() step in.
  if (!v4l2 || av->avdevice_list_input_sources(v4l2, nullptr, nullptr, &list) < 0) return found;
  for (int i = 0; i < list->nb_devices; ++i) {
    const AVDeviceInfo* d = list->devices[i];
    std::string path = d->device_name ? d->device_name : "";
    std::string card = d->device_description ? d->device_description : "Camera";
    // The path keeps two cameras of the same model apart, as this text becomes the key in feeds_.
    // A device without a path could not be opened and is left out.
    if (!path.empty()) found.emplace_back(card + " (" + path + ")", path);
  }
  // Frees the strings of the list as well; `found` holds copies.
  av->avdevice_free_list_devices(&list);
  return found;
}

}  // namespace

std::string SystemCameras::testPicture(const MediaDeviceSettings& s) {
  // A quarter turn swaps the sides, so the source starts out swapped: for a 640x480 camera at
  // rotation 90 it is 480x640, and the transpose brings it to 640x480.
  bool sideways = s.cameraRotation == 90 || s.cameraRotation == 270;
  int w = sideways ? s.cameraHeight : s.cameraWidth;
  int h = sideways ? s.cameraWidth : s.cameraHeight;
  std::string source = "testsrc2=size=" + std::to_string(w) + "x" + std::to_string(h) +
                       ":rate=" + std::to_string(kCameraFrameRate);
  // The test source ends after this many seconds, which makes the camera fail; at 0 it runs
  // without end.
  if (s.cameraFailsAfter > 0) source += ":duration=" + std::to_string(s.cameraFailsAfter);
  return turnedPicture(source, s);
}

std::string SystemCameras::turnedPicture(std::string graph, const MediaDeviceSettings& s) {
  // A camera that needs turning clockwise to be upright delivers its picture turned the
  // other way.
  if (s.cameraRotation == 90) graph += ",transpose=cclock";
  // Both flips together make a half turn and leave width and height as they are.
  if (s.cameraRotation == 180) graph += ",hflip,vflip";
  if (s.cameraRotation == 270) graph += ",transpose=clock";
  // Follows the turn, so it flips the picture as delivered: rotation 90 with mirroring appends
  // ",transpose=cclock,vflip,format=bgra".
  if (s.cameraMirrored) graph += ",vflip";
  return graph + ",format=bgra";
}

// A camera list in the settings, even an empty one, or a headless run rules out the machine's own
// cameras.
SystemCameras::SystemCameras(const MediaDeviceSettings& settings, bool headless)
    : settings_(settings), listMachine_(!settings.cameras && !headless) {}

void SystemCameras::prepare() {
  // A second find() would fill the same containers again, so a listing that is done or on its way
  // is left alone.
  if (listed_ || listing_.valid()) return;
  listing_ = std::async(std::launch::async, [this] {
    std::string why;  // a failure is told when a camera plays
    LibavLibrary::open(why);
    find();
  });
}

void SystemCameras::find() {
  if (listMachine_) {
    for (auto& [name, path] : v4l2Cameras()) {
      devices_.push_back({name, true});
      feeds_[name] = {"video4linux2", path, 0, 0, true, 0, false, false};
    }
  }
  addSoftwareCameras();
}

void SystemCameras::addSoftwareCameras() {
  // A list from the settings decides alone, and an empty one leaves no camera. Without it, one
  // front camera is added, but only if none was found.
  std::vector<bool> software;
  if (settings_.cameras)
    software = *settings_.cameras;
  else if (devices_.empty())
    software = {true};
  int front = 0, rear = 0;
  for (bool isFront : software) {
    // Front and rear cameras are numbered apart, from the second on: {true, false, true} gives
    // "Front camera", "Rear camera" and "Front camera 2".
    int n = isFront ? ++front : ++rear;
    std::string name = std::string(isFront ? "Front camera" : "Rear camera") +
                       (n > 1 ? " " + std::to_string(n) : "");
    devices_.push_back({name, isFront});
    feeds_[name] = {
        "lavfi", testPicture(settings_),   settings_.cameraWidth,    settings_.cameraHeight,
        false,   settings_.cameraRotation, settings_.cameraMirrored, true};
  }
}

void SystemCameras::waitForListing() {
  if (listed_) return;
  // get() waits for the thread and leaves the future invalid, so without listed_ the next call
  // would run find() again.
  if (listing_.valid())
    listing_.get();
  else
    find();
  listed_ = true;
}

std::vector<CameraDevice> SystemCameras::devices() {
  waitForListing();
  return devices_;
}

std::shared_ptr<CameraTexture> SystemCameras::open(const std::string& name, int requestedWidth,
                                                   int requestedHeight) {
  waitForListing();
  auto it = feeds_.find(name);
  if (it == feeds_.end()) return nullptr;
  // A copy, so the size asked for this time does not stay in feeds_ for the next open().
  CameraFeed feed = it->second;
  if (feed.askSize) {
    feed.requestedWidth = requestedWidth;
    feed.requestedHeight = requestedHeight;
  }
  return std::make_shared<CameraTexture>(name, feed);
}

}  // namespace engine
