#pragma once

#include <string>

#include "platform/media/libav_library.h"

namespace engine {

// FFmpeg's own text for one of its error codes (which only its libraries, open by then, give).
inline std::string avErrorText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  LibavLibrary::get().av_strerror(error, text, sizeof text);
  return text;
}

}  // namespace engine
