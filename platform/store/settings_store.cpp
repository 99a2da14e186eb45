#include "platform/store/settings_store.h"

namespace engine {
namespace {

class NoStore final : public SettingsStore {
 public:
  int GetInt(std::string_view, int def) const override { return def; }
  std::string GetString(std::string_view, std::string_view def) const override {
    return std::string(def);
  }
  bool HasKey(std::string_view) const override { return false; }
  void SetInt(std::string_view, int) override {}
  void SetString(std::string_view, std::string_view) override {}
  bool Save() override { return false; }
};

}  // namespace

SettingsStore& SettingsStore::none() {
  // Built on the first call; it has no fields, so sharing it carries nothing between callers.
  static NoStore store;
  return store;
}

}  // namespace engine
