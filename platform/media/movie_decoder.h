#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

struct LibavLibrary;

// Reads a video file with libavformat and decodes it with libavcodec, on the caller's thread:
// pictures come out as ARGB8888 rows at the film's own size (libswscale), sound as interleaved
// 32-bit float samples.
class MovieDecoder {
 public:
  // Nullptr, with the reason in `error`, when the file is no video that can be played.
  static std::unique_ptr<MovieDecoder> open(const std::filesystem::path& file, std::string& error);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  double duration() const { return duration_; }
  bool hasSound() const { return audio_ != nullptr; }
  // The sound's shape as the film opens; every piece of sound keeps it, however the stream
  // changes later.
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

  // Decodes up to the picture on show at `seconds` (each picture shows from its time stamp to the
  // next one's; the first shows from the start). True when the picture changed.
  bool decodeUntil(double seconds);
  // The picture on show: width() x height() ARGB8888 values, row after row.
  const std::vector<uint32_t>& picture() const { return picture_; }
  // Time stamp of the picture on show, in seconds from the start.
  double pictureTime() const { return pictureTime_; }
  // True once the last picture is on show.
  bool ended() const { return ended_ && !haveNext_; }
  // Sound decoded since the last call (interleaved, channels() values a sample).
  std::vector<float> takeSound() { return std::exchange(sound_, {}); }
  // The next decodeUntil shows the picture at `seconds`; sound restarts there too.
  void seek(double seconds);

 private:
  explicit MovieDecoder(const LibavLibrary& av) : av_(av) {}
  bool nextVideoFrame();
  void readPacket();
  void decodeSound(const AVPacket* packet);
  double frameSeconds(const AVFrame* frame, int stream) const;
  void convert(const AVFrame* frame);

  const LibavLibrary& av_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  int videoStream_ = -1, audioStream_ = -1;
  AVPacket* packet_ = nullptr;
  AVFrame* next_ = nullptr;  // decoded, not on show yet
  AVFrame* sample_ = nullptr;
  AVFrame* rgb_ = nullptr;  // the scaler's output
  SwsContext* scaler_ = nullptr;
  bool haveNext_ = false;
  bool inputDone_ = false;
  bool ended_ = false;
  bool shownAny_ = false;
  double soundFrom_ = 0;  // sound before this (after a seek) is dropped
  int width_ = 0, height_ = 0;
  int sampleRate_ = 0, channels_ = 0;
  double duration_ = 0;
  std::vector<uint32_t> picture_;
  double pictureTime_ = 0;
  std::vector<float> sound_;
};

}  // namespace engine
