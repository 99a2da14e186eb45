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
  for (auto& [id, sink] : sinks()) sink(line);
}

int Log::addSink(Sink sink) {
  int id = nextId++;
  sinks().emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  sinks().erase(id);
}

void Log::clearSinks() {
  sinks().clear();
}

}  // namespace engine
