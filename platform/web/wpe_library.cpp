/*
 * Opens the web engine's two shared libraries at run time and fills a table with the address of
 * each function in the header's list, or keeps the first failure as text. The work runs once, on
 * the first call of open() or get(), and its outcome, good or bad, stays for the rest of the run.
 */
#include "platform/web/wpe_library.h"

#include <dlfcn.h>

namespace engine {
namespace {

// WPE WebKit brings libwpe, the backend brings the Wayland server library.
constexpr const char* kLibraries[] = {"libWPEWebKit-1.1.so.0", "libWPEBackend-fdo-1.0.so.1"};

struct Opened {
  WpeLibrary library;
  std::string failure;
};

void* find(void* const (&handles)[2], const char* name) {
  // dlsym on a handle also searches the libraries that one depends on, so GLib's functions are
  // found although GLib is never opened by name.
  for (void* handle : handles)
    if (void* symbol = dlsym(handle, name)) return symbol;
  return nullptr;
}

Opened openLibraries() {
  Opened opened;
  void* handles[2] = {};
  for (size_t i = 0; i < 2; ++i) {
    handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_GLOBAL);
    if (!handles[i]) {
      const char* error = dlerror();
      opened.failure =
          std::string(kLibraries[i]) + " did not load" + (error ? ": " : "") + (error ? error : "");
      return opened;
    }
  }
#define FRENTE_WPE_RESOLVE(name)                                                   \
  opened.library.name = reinterpret_cast<decltype(&::name)>(find(handles, #name)); \
  if (!opened.library.name) {                                                      \
    opened.failure = std::string("the web engine's libraries lack ") + #name;      \
    return opened;                                                                 \
  }
  FRENTE_WPE_FUNCTIONS(FRENTE_WPE_RESOLVE)
#undef FRENTE_WPE_RESOLVE
  return opened;
}

const Opened& opened() {
  static const Opened once = openLibraries();
  return once;
}

}  // namespace

const WpeLibrary* WpeLibrary::open(std::string& why) {
  const Opened& o = opened();
  if (!o.failure.empty()) {
    why = o.failure;
    return nullptr;
  }
  return &o.library;
}

// Reports no failure: after one, pointers from the first missing name on are unresolved, so open()
// has to succeed first.
const WpeLibrary& WpeLibrary::get() {
  return opened().library;
}

}  // namespace engine
