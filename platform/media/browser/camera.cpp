// A camera texture over the page's <video> of the camera (app/browser/media.js): each new
// picture is copied into the texture when the renderer asks for it, on the main thread, as the
// page has no other.
#include "platform/media/camera.h"

#include <emscripten.h>

#include "platform/core/log.h"

namespace engine {

void CameraTexture::Play() {
  if (running_) return;
  running_ = true;
  stop_ = false;
  EM_ASM({ Module.frenteMedia.play(UTF8ToString($0)); }, feed_.url.c_str());
}

void CameraTexture::Stop() {
  if (!running_) return;
  running_ = false;
  stop_ = true;
  EM_ASM({ Module.frenteMedia.stop(UTF8ToString($0)); }, feed_.url.c_str());
}

bool CameraTexture::isPlaying() {
  reportFailure();
  return running_ && failure_.empty();
}

int CameraTexture::width() {
  reportFailure();
  return width_;
}

int CameraTexture::height() {
  reportFailure();
  return height_;
}

uint64_t CameraTexture::frameCount() {
  return serial_;
}

void CameraTexture::reportFailure() {
  if (!running_ || !failure_.empty()) {
    if (!failure_.empty() && !failureLogged_) {
      failureLogged_ = true;
      Log::write("Camera " + deviceName_ + " stopped: " + failure_);
    }
    return;
  }
  if (EM_ASM_INT({ return Module.frenteMedia.ended(UTF8ToString($0)); }, feed_.url.c_str()))
    failure_ = "the picture ended";
}

void CameraTexture::readIfNewer(uint64_t& serial, const Upload& upload) {
  reportFailure();
  if (!running_ || !failure_.empty()) return;
  int size[2] = {0, 0};
  bool fresh = EM_ASM_INT(
      {
        var s = Module.frenteMedia.newPicture(UTF8ToString($0));
        if (!s) return 0;
        HEAP32[($1 >> 2)] = s[0];
        HEAP32[($1 >> 2) + 1] = s[1];
        return 1;
      },
      feed_.url.c_str(), size);
  if (fresh) {
    // RGBA bytes from the page, turned into the texture's ARGB words in place.
    picture_.resize(static_cast<size_t>(size[0]) * size[1]);
    EM_ASM({ Module.frenteMedia.copyPicture(UTF8ToString($0), $1); }, feed_.url.c_str(),
           picture_.data());
    for (uint32_t& p : picture_) p = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    width_ = size[0];
    height_ = size[1];
    ++serial_;
  }
  if (serial_ == serial || picture_.empty()) return;
  serial = serial_;
  upload(picture_.data(), width_, height_);
}

}  // namespace engine
