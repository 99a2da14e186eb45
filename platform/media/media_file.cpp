/*
 * Tests a file from cheap checks to costly ones and returns the first reason found. Once the open
 * succeeds, every path reaches the single close at the end.
 */
#include "platform/media/media_file.h"

#include <system_error>

#include "platform/media/av_error.h"
#include "platform/media/libav_library.h"

namespace engine {

std::optional<std::string> unplayableReason(const std::filesystem::path& file) {
  if (file.empty()) return "no file";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "no such file";
  std::string why;
  const LibavLibrary* library = LibavLibrary::open(why);
  if (!library) return why;
  const LibavLibrary& av = *library;
  AVFormatContext* format = nullptr;
  // A failed open frees the context itself, so this return needs no close.
  if (int err = av.avformat_open_input(&format, file.c_str(), nullptr, nullptr); err < 0)
    return avErrorText(err);
  std::optional<std::string> reason;
  if (int err = av.avformat_find_stream_info(format, nullptr); err < 0) {
    reason = avErrorText(err);
  } else {
    const AVCodec* codec = nullptr;
    // Asking for the decoder makes the search pass over streams libavcodec cannot decode, so a
    // file with only those also counts as having no video stream.
    int stream = av.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
      reason = "no video stream";
    else if (format->streams[stream]->codecpar->width <= 0)
      reason = "the video stream has no pictures";
  }
  av.avformat_close_input(&format);
  return reason;
}

}  // namespace engine
