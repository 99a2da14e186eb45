/*
 * Supplies the silent sound service, whose play() returns false for every name.
 */
#include "platform/media/sounds.h"

namespace engine {
namespace {

class NoSounds final : public Sounds {
 public:
  bool play(std::string_view) override { return false; }
};

}  // namespace

Sounds& Sounds::none() {
  static NoSounds none;
  return none;
}

}  // namespace engine
