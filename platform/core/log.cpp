#include "platform/core/log.h"

#include <map>

namespace engine {
namespace {

struct Registered {
  Log::Sink sink;
  Log::Level least;
};

std::map<int, Registered>& sinks() {
  static std::map<int, Registered> all;
  return all;
}
int nextId = 1;

}  // namespace

void Log::write(Level level, std::string_view line) {
  // Look each sink up afresh: one may remove itself (or another) while it writes.
  auto& all = sinks();
  for (auto it = all.begin(); it != all.end();) {
    int id = it->first;
    if (level >= it->second.least) it->second.sink(line);
    it = all.upper_bound(id);
  }
}

int Log::addSink(Sink sink, Level least) {
  int id = nextId++;
  sinks().emplace(id, Registered{std::move(sink), least});
  return id;
}

void Log::removeSink(int id) {
  sinks().erase(id);
}

}  // namespace engine
