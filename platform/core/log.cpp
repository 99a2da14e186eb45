#include "platform/core/log.h"

#include <map>

namespace engine {
namespace {

std::map<int, Log::Sink>& sinks() {
  static std::map<int, Log::Sink> all;
  return all;
}
int nextId = 1;

}  // namespace

void Log::write(std::string_view line) {
  // Look each sink up afresh: one may remove itself (or another) while it writes.
  auto& all = sinks();
  for (auto it = all.begin(); it != all.end();) {
    int id = it->first;
    it->second(line);
    it = all.upper_bound(id);
  }
}

int Log::addSink(Sink sink) {
  int id = nextId++;
  sinks().emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  sinks().erase(id);
}

}  // namespace engine
