#pragma once

#include <string>

namespace frente {

// What an event of the mediation controller carries: the key of the network that caused it.
class RedEventArgs {
 public:
  void setRed(std::string r) { Red = std::move(r); }
  const std::string& getRed() const { return Red; }

  std::string Red = "Unknown";
};

// The record of the rewarded-video events.
class IncentivadoEventArgs : public RedEventArgs {};

// The record of the interstitial events.
class InterstitialEventArgs : public RedEventArgs {};

}  // namespace frente
