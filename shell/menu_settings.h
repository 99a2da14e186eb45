#pragma once

#include <string>

#include "ads/ad_settings.h"

namespace frente {

// The menu's outward addresses, values of the build (group "splashScript" of --config).
struct MenuSettings {
  // The app's page on the store's web site: what "share the app" copies.
  std::string storePage = "https://play.google.com/store/apps/details?id=com.zelgames.frente";
  // The app's package id; "rate us" opens "market://details?id=" with it, in the store app.
  std::string packageId = "com.zelgames.frente";
  // The privacy-policy document, shown in the house-ad web view; by default the page of that
  // name on the maker's web server.
  static constexpr const char* kPrivacyPage = "/privacy_policy.txt";
  std::string privacyPolicy = ServerAddresses{}.webServer + kPrivacyPage;

  std::string storeLink() const { return "market://details?id=" + packageId; }

  // Every run starts from the compiled defaults.
  static const MenuSettings& current();
  static void set(MenuSettings settings);
};

}  // namespace frente
