#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {

// Shared libraries opened at run time rather than linked: a run that never needs them does not
// load them and all they bring. Each is opened with its symbols global, so the later ones (and
// the plug-ins a library loads itself) see the earlier ones. They stay open for the process.
class SharedLibraries {
 public:
  // `what` names them in a failure ("the web engine's libraries").
  SharedLibraries(const char* what, std::span<const char* const> files);
  // Why a library or a function is missing; empty while all were found.
  const std::string& failure() const { return failure_; }
  // The function `name` of the first library that has it; null, and the failure says so, when
  // none has (or a library did not open).
  void* find(const char* name);

 private:
  std::string what_;
  std::vector<void*> handles_;
  std::string failure_;
};

// A pointer to one function of a table, typed after its declaration in the library's headers,
// and how it is filled.
#define FRENTE_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#ifdef __EMSCRIPTEN__
// The page has its libraries linked in (platform/core/browser/linked_libraries.cpp).
#define FRENTE_LIBRARY_FIND(name) \
  name = &::name;                 \
  (void)libraries;
#else
#define FRENTE_LIBRARY_FIND(name) name = reinterpret_cast<decltype(&::name)>(libraries.find(#name));
#endif

// The members of a table of the functions FUNCTIONS lists (a macro calling F(name) for each).
#define FRENTE_LIBRARY_FUNCTIONS(FUNCTIONS)            \
  FUNCTIONS(FRENTE_LIBRARY_POINTER)                    \
  void findAll(::engine::SharedLibraries& libraries) { \
    FUNCTIONS(FRENTE_LIBRARY_FIND)                     \
  }

// The table of functions the game calls in one stack of libraries. A table derives from
// LibraryTable<itself> and holds `kWhat` (its name for a failure), `kFiles` (the libraries, in
// the order they are opened) and FRENTE_LIBRARY_FUNCTIONS(its list); a `ready() const` it may
// have runs once, after every function was found. Every call into the libraries goes through it.
template <class Table>
class LibraryTable {
 public:
  // Opens the libraries the first time (once per process: a thread that asks while another
  // opens them waits for it); null, with the reason in `why`, when they or a function are
  // missing.
  static const Table* open(std::string& why) {
    const Opened& o = opened();
    if (!o.failure.empty()) {
      why = o.failure;
      return nullptr;
    }
    return &o.table;
  }
  // Once open() has worked.
  static const Table& get() { return opened().table; }

 private:
  struct Opened {
    Table table;
    std::string failure;
  };
  static const Opened& opened() {
    static const Opened once = [] {
      Opened o;
      SharedLibraries libraries(Table::kWhat, Table::kFiles);
      o.table.findAll(libraries);
      o.failure = libraries.failure();
      if constexpr (requires { o.table.ready(); })
        if (o.failure.empty()) o.table.ready();
      return o;
    }();
    return once;
  }
};

}  // namespace engine
