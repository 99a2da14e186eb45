/*
 * Opens the listed libraries in order and looks functions up in them, keeping the first failure as
 * the reason.
 */
#include "platform/core/library_table.h"

#include <dlfcn.h>

namespace engine {

SharedLibraries::SharedLibraries(const char* what, std::span<const char* const> files)
    : what_(what) {
  for (const char* file : files) {
    // RTLD_NOW makes an unresolved function fail here rather than at a later call. No handle is
    // closed, so found pointers outlive this object.
    void* handle = dlopen(file, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
      const char* error = dlerror();
      failure_ = std::string(file) + " did not load" + (error ? ": " : "") + (error ? error : "");
      return;
    }
    handles_.push_back(handle);
  }
}

void* SharedLibraries::find(const char* name) {
  // After one failure, later lookups return null at once and leave the first reason standing.
  if (!failure_.empty()) return nullptr;
  for (void* handle : handles_)
    if (void* symbol = dlsym(handle, name)) return symbol;
  failure_ = what_ + " lack " + name;
  return nullptr;
}

}  // namespace engine
