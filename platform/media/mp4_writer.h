#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/recorder_pipeline.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct AVAudioFifo;
struct SwsContext;

namespace engine {

struct LibavLibrary;

// One MP4 file being written: libx264 video from ARGB pictures scaled with libswscale, AAC
// audio from interleaved float samples, muxed by libavformat. Every operation gives the error
// text on failure (empty when it worked). Runs on the recorder's thread only.
class Mp4Writer {
 public:
  Mp4Writer() = default;
  ~Mp4Writer();  // closes without finishing
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;

  std::string open(const RecordingFormat& format, const std::filesystem::path& file);
  std::string writeVideo(const RecorderPipeline::RawFrame& frame);
  // Samples from `timestamp` - frames / rate on; a gap since the last ones becomes silence.
  std::string writeAudio(const float* samples, int frames, double timestamp);
  // Sound up to the end of the last frame, encoders flushed, the index written, file closed.
  std::string finish();
  int64_t framesEncoded() const { return framesEncoded_; }

 private:
  std::string encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
  std::string pushSilence(int64_t frames);
  std::string pushSamples(const float* interleaved, int64_t frames);
  std::string drainAudio(bool all);
  std::string checkIo();

  const LibavLibrary* av_ = nullptr;  // once open() found FFmpeg's libraries
  RecordingFormat format_;
  AVFormatContext* output_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVStream* videoStream_ = nullptr;
  AVStream* audioStream_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVFrame* sound_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  SwsContext* scaler_ = nullptr;
  bool headerWritten_ = false;
  int64_t lastSlot_ = -1;
  int64_t nextKeySlot_ = 0;  // the first slot of the next key-frame interval
  int64_t audioNext_ = 0;    // sample index the next samples start at
  int64_t audioEncoded_ = 0;
  bool audioStarted_ = false;
  int64_t framesEncoded_ = 0;
};

}  // namespace engine
