#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/vantor_ads_sdk.h"

namespace frente_test {

// A Vantor Ads listener that writes down what it hears, e.g. "finished video Skipped".
class VantorRecorder : public engine::sdk::vantor::VantorAdsListener {
 public:
  std::vector<std::string> heard;

  void OnVantorAdsReady(const std::string& id) override { heard.push_back("ready " + id); }
  void OnVantorAdsDidError(const std::string& message) override {
    heard.push_back("error " + message);
  }
  void OnVantorAdsDidStart(const std::string& id) override { heard.push_back("started " + id); }
  void OnVantorAdsDidFinish(const std::string& id,
                            engine::sdk::vantor::ShowResult result) override {
    using engine::sdk::vantor::ShowResult;
    const char* names[] = {"Failed", "Skipped", "Finished"};
    heard.push_back("finished " + id + " " + names[static_cast<int>(result)]);
  }

  // A recorder the library keeps, and a view of it for the test.
  static VantorRecorder& addTo() {
    auto recorder = std::make_shared<VantorRecorder>();
    engine::sdk::vantor::Advertisement::AddListener(recorder);
    return *recorder;
  }
};

}  // namespace frente_test
