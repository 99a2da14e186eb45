#pragma once

#include <string>

extern "C" {
#include <libavutil/error.h>
}

namespace engine {

// FFmpeg's own text for one of its error codes.
inline std::string avErrorText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

}  // namespace engine
