/*
 * Lowers the log level before registering devices, so registration is quiet too.
 */
#include "platform/media/libav_library.h"

namespace engine {

void LibavLibrary::ready() const {
  av_log_set_level(AV_LOG_FATAL);
  avdevice_register_all();
}

}  // namespace engine
