#pragma once

#include <string>

namespace engine {

// What the engine knows about the app it runs: values of the build, set at launch.
class Application {
 public:
  // The app's product name as the build gives it ("Frente Party").
  static const std::string& productName();
  static void setProductName(std::string name);
};

}  // namespace engine
