/*
 * none() hands out one shared object, built on first use, that lists no inputs.
 */
#include "platform/media/microphones.h"

namespace engine {

Microphones& Microphones::none() {
  struct NoMicrophones final : Microphones {
    std::vector<std::shared_ptr<AudioDevice>> devices() override { return {}; }
  };
  static NoMicrophones none;
  return none;
}

}  // namespace engine
