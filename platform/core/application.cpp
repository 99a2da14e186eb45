/*
 * Holds one product name for the whole process, starting from a default that the registered reset
 * restores at every resetAll().
 */
#include "platform/core/application.h"

#include "platform/core/class_state.h"

namespace engine {
namespace {

constexpr const char* kDefaultProductName = "Frente Party";
std::string productName_ = kDefaultProductName;
const ClassState resetApplication{[] { productName_ = kDefaultProductName; }};

}  // namespace

// The reference shows later setProductName() calls and resets; copy the string to keep the present
// name.
const std::string& Application::productName() {
  return productName_;
}

void Application::setProductName(std::string name) {
  productName_ = std::move(name);
}

}  // namespace engine
