/*
 * Captures a camera's pictures on a thread of its own and keeps the newest one for the renderer.
 * Play starts the thread, where captureFrames opens the libav input, decodes and converts each
 * picture and publishes it; readIfNewer uploads it when the caller's serial is behind. The mutex
 * guards the picture, its size, the serial, the due time and the failure text, while stop_ is
 * atomic so that libav's callback can read it without the lock. An error ends the thread and is
 * kept as text, which reportFailure logs later from the reading side.
 */
#include "platform/media/camera.h"

#include <cstring>
#include <memory>

#include "platform/core/log.h"
#include "platform/media/av_error.h"
#include "platform/media/libav_library.h"
#include "platform/media/media_clock.h"

namespace engine {
namespace {

// libav objects of one capture, freed in any case.
struct Capture {
  explicit Capture(const LibavLibrary& library) : av(library) {}
  // The libav free functions accept null, so an early return from captureFrames at any stage
  // releases just what had been made by then.
  ~Capture() {
    av.sws_freeContext(converter);
    av.av_frame_free(&frame);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&decoder);
    av.avformat_close_input(&input);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Must stay declared ahead of packet and frame: members are initialised in declaration order,
  // and those two are allocated through it.
  const LibavLibrary& av;
  AVFormatContext* input = nullptr;
  AVCodecContext* decoder = nullptr;
  AVPacket* packet = av.av_packet_alloc();
  AVFrame* frame = av.av_frame_alloc();
  SwsContext* converter = nullptr;
};

// libav calls this during blocking operations and gives up on a nonzero result. Without it, the
// join in Stop could hang on a camera that sends nothing.
int interrupted(void* stop) {
  return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

void CameraTexture::Play() {
  // The old thread has to be joined before its state is reset and before thread_ is assigned,
  // since assigning to a joinable std::thread terminates the program.
  Stop();
  std::lock_guard lock(mutex_);
  stop_.store(false);
  running_ = true;
  // This and playedAt_ are set before the thread starts and stay unchanged until it is joined, so
  // captureFrames reads them without the lock.
  repeatable_ = feed_.paced && MediaClock::followsFrameSteps();
  playedAt_ = MediaClock::now();
  nextDue_ = -1;  // nothing decoded yet: the first picture is awaited
  failure_.clear();
  failureLogged_ = false;
  thread_ = std::thread([this] { capture(); });
}

void CameraTexture::Stop() {
  stop_.store(true);
  // Joined without holding the mutex: capture() takes it on its way out, so holding it here would
  // deadlock.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  running_ = false;
}

bool CameraTexture::isPlaying() {
  reportFailure();
  std::lock_guard lock(mutex_);
  return running_;
}

int CameraTexture::width() {
  reportFailure();
  std::lock_guard lock(mutex_);
  return width_;
}

int CameraTexture::height() {
  std::lock_guard lock(mutex_);
  return height_;
}

uint64_t CameraTexture::frameCount() {
  std::lock_guard lock(mutex_);
  return serial_;
}

void CameraTexture::readIfNewer(uint64_t& serial, const Upload& upload) {
  reportFailure();
  std::unique_lock lock(mutex_);
  if (repeatable_) {
    const double now = MediaClock::now();
    // With now at 1.00 and nextDue_ at 0.97 this waits; once that picture is published and the
    // next is announced for 1.01, the 0.97 one is uploaded. A capture that ends clears running_,
    // which also releases the wait.
    published_.wait(lock, [&] { return !running_ || nextDue_ > now; });
  }
  if (serial_ == serial || picture_.empty()) return;
  serial = serial_;
  upload(picture_.data(), width_, height_);
}

void CameraTexture::reportFailure() {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    if (failure_.empty() || failureLogged_) return;
    failureLogged_ = true;
    line = "Camera " + deviceName_ + " stopped: " + failure_;
  }
  Log::error(line);
}

void CameraTexture::publish(std::vector<uint32_t>& picture, int width, int height) {
  std::lock_guard lock(mutex_);
  // Swapping hands the pixels over without a copy and gives the capture thread the previous buffer
  // to overwrite. readIfNewer uploads under the same mutex, so the picture can't change halfway
  // through.
  picture_.swap(picture);
  width_ = width;
  height_ = height;
  ++serial_;
}

void CameraTexture::holdNext(double due) {
  {
    std::lock_guard lock(mutex_);
    nextDue_ = due;
  }
  published_.notify_all();
}

void CameraTexture::capture() {
  std::string error = captureFrames();
  {
    std::lock_guard lock(mutex_);
    running_ = false;
    // An ending that Stop asked for is not a failure, so no text is kept for it.
    if (!stop_.load()) failure_ = error.empty() ? "the picture ended" : error;
  }
  published_.notify_all();
}

// Reads, decodes and converts pictures until stopped; the reason when the camera gave up.
std::string CameraTexture::captureFrames() {
  std::string why;
  const LibavLibrary* library = LibavLibrary::open(why);
  if (!library) return why;
  const LibavLibrary& av = *library;
  const AVInputFormat* format = av.av_find_input_format(feed_.format.c_str());
  if (!format) return "no " + feed_.format + " input in this FFmpeg";
  Capture c(av);
  if (!c.packet || !c.frame) return "out of memory";
  int rc = 0;
  // At most two tries: with the requested size if the feed asks for it, then without. A failed
  // avformat_open_input frees the context, so each try allocates its own and sets the interrupt
  // callback before opening.
  for (bool askSize : {feed_.askSize, false}) {
    c.input = av.avformat_alloc_context();
    c.input->interrupt_callback = {interrupted, &stop_};
    AVDictionary* options = nullptr;
    if (askSize)
      av.av_dict_set(
          &options, "video_size",
          (std::to_string(feed_.requestedWidth) + "x" + std::to_string(feed_.requestedHeight))
              .c_str(),
          0);
    rc = av.avformat_open_input(&c.input, feed_.url.c_str(), format, &options);
    av.av_dict_free(&options);
    if (rc >= 0 || !askSize) break;  // a size the camera refuses: take the one it offers
  }
  if (rc < 0) return avErrorText(rc);
  int stream = av.av_find_best_stream(c.input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) return "no picture in " + feed_.url;
  AVStream* video = c.input->streams[stream];
  const AVCodec* codec = av.avcodec_find_decoder(video->codecpar->codec_id);
  if (!codec) return "no decoder for its pictures";
  c.decoder = av.avcodec_alloc_context3(codec);
  av.avcodec_parameters_to_context(c.decoder, video->codecpar);
  if ((rc = av.avcodec_open2(c.decoder, codec, nullptr)) < 0) return avErrorText(rc);

  std::vector<uint32_t> picture;
  bool first = true;
  double base = 0;
  while (!stop_.load()) {
    rc = av.av_read_frame(c.input, c.packet);
    if (rc == AVERROR(EAGAIN)) continue;
    // A read cut short by Stop also returns an error here, and is turned into the empty,
    // no-failure result.
    if (rc < 0) return stop_.load() ? "" : avErrorText(rc);
    if (c.packet->stream_index != stream) {
      av.av_packet_unref(c.packet);
      continue;
    }
    rc = av.avcodec_send_packet(c.decoder, c.packet);
    av.av_packet_unref(c.packet);
    if (rc < 0) return avErrorText(rc);
    // One packet can yield no picture or several, so the decoder is drained before the next read.
    while (av.avcodec_receive_frame(c.decoder, c.frame) >= 0) {
      int w = c.frame->width, h = c.frame->height;
      if (feed_.paced && c.frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        double at = c.frame->best_effort_timestamp * av_q2d(video->time_base);
        // On the frame clock the pictures start when the camera was started, not when the
        // first one happened to be decoded.
        if (first) base = (repeatable_ ? playedAt_ : MediaClock::now()) - at;
        // Announced before the wait, so that a reader whose time is earlier than this picture can
        // go on with the one already published.
        holdNext(base + at);
        MediaClock::waitUntil(base + at, stop_);
      }
      first = false;
      picture.resize(static_cast<size_t>(w) * h);
      // The converter is reused while size and pixel format stay the same and rebuilt when either
      // changes in mid-stream.
      c.converter =
          av.sws_getCachedContext(c.converter, w, h, static_cast<AVPixelFormat>(c.frame->format), w,
                                  h, AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
      if (!c.converter) return "pictures in a format that cannot be shown";
      uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(picture.data())};
      int pitch[1] = {w * 4};
      av.sws_scale(c.converter, c.frame->data, c.frame->linesize, 0, h, planes, pitch);
      av.av_frame_unref(c.frame);
      publish(picture, w, h);
    }
  }
  return "";
}

}  // namespace engine
