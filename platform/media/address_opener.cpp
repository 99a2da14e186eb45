/*
 * Provides one shared opener that opens nothing and lives until the program ends.
 */
#include "platform/media/address_opener.h"

namespace engine {
namespace {

class NoOpener final : public AddressOpener {
 public:
  bool open(std::string_view) override { return false; }
};

}  // namespace

AddressOpener& AddressOpener::none() {
  static NoOpener none;
  return none;
}

}  // namespace engine
