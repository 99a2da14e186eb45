/*
 * Sets libav's log level once per process, even when several threads call together.
 */
#include "platform/media/libav_log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

namespace engine {

void quietLibav() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace engine
