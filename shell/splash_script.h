#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace frente {

// The main menu: shows and changes the round length, filming and language, opens the settings
// panel, and offers start, sharing the app's store link, the privacy policy, the ad-consent
// settings, rating the app and more apps. Every operation is bound to a button of the layout.
class splashScript : public engine::Component {
 public:
  using Picture = std::shared_ptr<engine::Sprite>;

  Picture videoOn, videoOff;
  Picture t30On, t30Off, t60On, t60Off, t90On, t90Off, t120On, t120Off;
  engine::GameObject* panelSettings = nullptr;
  engine::GameObject* panelSettingsFondo = nullptr;
  engine::Image* videoImg = nullptr;
  engine::Image* tiempoImg30 = nullptr;
  engine::Image* tiempoImg60 = nullptr;
  engine::Image* tiempoImg90 = nullptr;
  engine::Image* tiempoImg120 = nullptr;
  int32_t settingsMostrado = 0;

  // The app's web store page (shared), the store application's link to the app (rated) and the
  // privacy-policy document; from the build settings.
  std::string storePage;
  std::string storeLink;
  std::string privacyPolicy;
  // The house-ad layer, connected by the layout: a page full-screen in the house-ad controller's
  // web view, and the consent popup. Each does nothing while its instance does not exist.
  std::function<void(const std::string& url)> mostrarURL;
  std::function<void()> mostrarPopupGDPR;

  void Awake() override;

  void sec30pressed();
  void sec60pressed();
  void sec90pressed();
  void sec120pressed();
  void videoPressed();
  void changeLanguage();
  void settingsPressed();
  void startPressed();
  void Shareapp();
  void policy();
  void AdSettings();
  void rateus();
  void moreapps();

 private:
  void showTime(int seconds);
  void storeTime(int seconds);
};

}  // namespace frente
