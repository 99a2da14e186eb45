#pragma once

#include <string>

namespace frente {

// What the rewarded-video events of the mediation controller carry: the network that caused it.
class IncentivadoEventArgs {
 public:
  void setRed(std::string r) { Red = std::move(r); }
  const std::string& getRed() const { return Red; }

  std::string Red = "Unknown";
};

// The same for the interstitial events.
class InterstitialEventArgs {
 public:
  void setRed(std::string r) { Red = std::move(r); }
  const std::string& getRed() const { return Red; }

  std::string Red = "Unknown";
};

}  // namespace frente
