// The page cannot open shared libraries: what the native game opens on first need is linked
// into the page, and a table's functions are their own addresses (FRENTE_LIBRARY_FIND).
#include "platform/core/library_table.h"

namespace engine {

SharedLibraries::SharedLibraries(const char* what, std::span<const char* const>) : what_(what) {}

void* SharedLibraries::find(const char* name) {
  failure_ = what_ + ": " + name + " is not linked into this page";
  return nullptr;
}

}  // namespace engine
