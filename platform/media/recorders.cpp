/*
 * Supplies the recorder factory of a device that cannot record; its create() ignores the arguments
 * and yields null.
 */
#include "platform/media/recorders.h"

namespace engine {

Recorders& Recorders::none() {
  struct NoRecorders final : Recorders {
    std::unique_ptr<MP4Recorder> create(int, int, float, int, int, int, int) override {
      return nullptr;
    }
  };
  static NoRecorders none;
  return none;
}

}  // namespace engine
