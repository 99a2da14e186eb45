/*
 * Carries pictures and sound from the game to an encoder thread and decides whether a film file
 * remains. A picture's buffer goes from takeFreeBuffer() through queue() to step(), which encodes
 * it and puts it back on the free list; sound is copied into a queue of its own. One mutex guards
 * the queues and the outcome, and is released while encoding so callers do not wait for it. After
 * finish() the thread empties the queues, completes the file and sets done_; claimFile() then
 * hands it over.
 */
#include "platform/media/recorder_pipeline.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/temporary_file.h"
#include "platform/media/mp4_writer.h"

namespace engine {
namespace {

// Frames read but not yet encoded, at most: as many as fit in this many bytes, and at least two
// (one being encoded, one being read). A 1080x2340 phone's picture, halved, takes 2.5 MB, so
// three wait there: at 30 frames a second the encoder empties them far sooner than they fill.
constexpr size_t kFrameBufferBytes = 8u << 20;
constexpr int kMinFrameBuffers = 2, kMaxFrameBuffers = 8;
// Sound waiting for the encoder, at most; older sound is dropped past this.
constexpr double kAudioQueueSeconds = 4;

}  // namespace

RecorderPipeline::RecorderPipeline(RecordingFormat format, std::filesystem::path file)
    : format_(format), file_(std::move(file)), thread_([this] { run(); }) {}

RecorderPipeline::~RecorderPipeline() {
  {
    // Set under the lock, so the thread cannot miss the wake-up between testing its condition and
    // going to sleep.
    std::lock_guard lock(mutex_);
    if (!done_.load()) abort_.store(true);
  }
  wake_.notify_all();
  thread_.join();
  std::lock_guard lock(mutex_);
  // After the join nothing writes the file any more, so one that nobody claimed can be removed.
  if (!claimed_) {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
}

std::unique_ptr<RecorderPipeline::RawFrame> RecorderPipeline::takeFreeBuffer(int width,
                                                                             int height) {
  std::unique_lock lock(mutex_);
  if (finishing_ || !failure_.empty()) return nullptr;
  ++stats_.framesCommitted;
  // A 540x1170 picture takes 2527200 bytes, so 8 MB holds 3. At 1080x1920 only 1 would fit and the
  // minimum of 2 applies; at 640x360 it would be 9, cut to 8.
  const int most = std::clamp(static_cast<int>(kFrameBufferBytes / (width * height * 4ull)),
                              kMinFrameBuffers, kMaxFrameBuffers);
  // Waiting releases the mutex, which the encoder needs to give a buffer back. A failure also ends
  // the wait, as no buffer may come after it.
  if (holding_)
    freed_.wait(lock, [&] { return !free_.empty() || buffersMade_ < most || !failure_.empty(); });
  if (!failure_.empty()) return nullptr;
  std::unique_ptr<RawFrame> frame;
  if (!free_.empty()) {
    frame = std::move(free_.back());
    free_.pop_back();
  } else if (buffersMade_ < most) {
    ++buffersMade_;
    frame = std::make_unique<RawFrame>();
  } else {
    ++stats_.framesDropped;
    return nullptr;
  }
  frame->width = width;
  frame->height = height;
  frame->pitch = width * 4;
  // A reused buffer of the same size keeps its memory.
  frame->pixels.resize(static_cast<size_t>(frame->pitch) * height);
  return frame;
}

void RecorderPipeline::queue(std::unique_ptr<RawFrame> frame) {
  {
    std::lock_guard lock(mutex_);
    frames_.push_back(std::move(frame));
  }
  wake_.notify_one();
}

void RecorderPipeline::giveBack(std::unique_ptr<RawFrame> frame) {
  std::lock_guard lock(mutex_);
  free_.push_back(std::move(frame));
}

void RecorderPipeline::queueSamples(const float* samples, int frames, double timestamp) {
  if (frames <= 0) return;
  {
    std::lock_guard lock(mutex_);
    if (finishing_ || !failure_.empty()) return;
    size_t count = static_cast<size_t>(frames) * format_.channelCount;
    audio_.push_back({std::vector<float>(samples, samples + count), frames, timestamp});
    audioFramesQueued_ += frames;
    // At 44100 the limit is 176400 frames. Whole chunks go, oldest first; the rest keep their
    // timestamps, so the writer can still see the gap.
    while (audioFramesQueued_ > kAudioQueueSeconds * format_.sampleRate) {
      audioFramesQueued_ -= audio_.front().frames;
      audio_.pop_front();
    }
  }
  wake_.notify_one();
}

void RecorderPipeline::finish() {
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_all();
}

// Gives nothing until the thread is done, or after a failure. Claiming makes the destructor leave
// the file in place; later calls return the same path without logging again.
std::optional<std::filesystem::path> RecorderPipeline::claimFile() {
  reportFailure();
  std::string line;
  {
    std::lock_guard lock(mutex_);
    if (!done_.load() || !failure_.empty()) return std::nullopt;
    if (!claimed_)
      line = "Recording finished: " + std::to_string(stats_.framesEncoded) + " frames, " +
             std::to_string(stats_.framesDropped) + " dropped";
    claimed_ = true;
  }
  if (!line.empty()) Log::write(line);
  return file_;
}

void RecorderPipeline::reportFailure() {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    if (failure_.empty() || failureReported_) return;
    failureReported_ = true;
    line = "Recording failed, no video of this round: " + failure_;
  }
  Log::error(line);
}

RecorderStats RecorderPipeline::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

int RecorderPipeline::framesWaiting() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(frames_.size());
}

void RecorderPipeline::failLocked(std::string why) {
  if (failure_.empty()) failure_ = std::move(why);
  // The buffers dropped here are not taken off buffersMade_; that does no harm, as
  // takeFreeBuffer() gives out none after a failure.
  frames_.clear();
  audio_.clear();
  freed_.notify_all();
}

void RecorderPipeline::run() {
  // The film takes its name only once it is whole: a run killed while filming leaves a
  // temporary, removed at the next launch, never a film that cannot be played.
  Mp4Writer writer;
  std::string temporary, error;
  // Creating the file reserves its name; the descriptor is closed because the writer opens the
  // path itself.
  int fd = createTemporaryFor(file_, temporary);
  if (fd < 0) {
    error = "cannot create a file in " + file_.parent_path().string() + ": " + std::strerror(errno);
  } else {
    ::close(fd);
    error = writer.open(format_, temporary);
  }
  std::unique_lock lock(mutex_);
  if (!error.empty()) failLocked(error);
  while (failure_.empty() && !abort_.load() && step(writer, lock)) {
  }
  if (failure_.empty() && !abort_.load()) {
    // Completing the film can take a while, so callers are not kept from the lock meanwhile.
    lock.unlock();
    error = writer.finish();
    if (error.empty() && std::rename(temporary.c_str(), file_.c_str()) != 0)
      error = "cannot name the film " + file_.string() + ": " + std::strerror(errno);
    lock.lock();
    if (!error.empty()) failLocked(error);
  }
  bool keep = failure_.empty() && !abort_.load();
  lock.unlock();
  if (!keep && fd >= 0) ::unlink(temporary.c_str());
  // Comes last: whoever sees done() true also sees the outcome and the file in its final state.
  done_.store(true, std::memory_order_release);
}

// Encodes one thing that waits (sound first, it is small); false once finishing and nothing
// waits.
bool RecorderPipeline::step(Mp4Writer& writer, std::unique_lock<std::mutex>& lock) {
  wake_.wait(lock,
             [this] { return abort_.load() || finishing_ || !frames_.empty() || !audio_.empty(); });
  if (abort_.load()) return false;
  std::string error;
  if (!audio_.empty()) {
    AudioChunk chunk = std::move(audio_.front());
    audio_.pop_front();
    audioFramesQueued_ -= chunk.frames;
    lock.unlock();
    error = writer.writeAudio(chunk.samples.data(), chunk.frames, chunk.timestamp);
    lock.lock();
  } else if (!frames_.empty()) {
    std::unique_ptr<RawFrame> frame = std::move(frames_.front());
    frames_.pop_front();
    lock.unlock();
    error = writer.writeVideo(*frame);
    lock.lock();
    // Returned even when encoding failed, before that error is handled below.
    free_.push_back(std::move(frame));
    freed_.notify_all();
    stats_.framesEncoded = writer.framesEncoded();
  } else {
    // Both queues are empty here, so what was queued before finish() has been encoded.
    return !finishing_;
  }
  if (!error.empty()) failLocked(error);
  return true;
}

}  // namespace engine
