#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class GameObject;
}  // namespace engine

namespace frente {

class toastMessage;

// The rate-us dialog: one to five stars, send or cancel. Sending ends the prompts for good; four
// or five stars open the app's store page, and every rating is thanked with a toast. Its texts
// follow the device's system language.
class RateUs : public engine::Component {
 public:
  struct LanguageText {
    std::string Lang;  // a system language: "English", "Spanish"
    std::string Tittle, Description, Cancel, Send;
    std::string Mssg1star, Mssg2star, Mssg3star, Mssg4star, Mssg5star;
  };

  std::vector<engine::Button*> stars;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;
  engine::Text* btn_send_text = nullptr;
  engine::Text* btn_cancel = nullptr;
  toastMessage* thanks = nullptr;
  engine::GameObject* mainMessageCanvas = nullptr;
  engine::GameObject* btn_send = nullptr;
  engine::GameObject* fondo = nullptr;
  std::shared_ptr<engine::Sprite> estrellaSin, estrellaCon;
  std::shared_ptr<engine::Sprite> fondoSprite1, fondoSprite2;
  std::string urlAndroid;
  std::vector<LanguageText> languagesTexts;

  // The English texts the dialog has of its own, for a layout that gives none.
  static const LanguageText& builtInTexts();

  void StarPressed(int num);
  void SendRate();
  void CloseRateUs();

  // The set-up runs the first time the dialog shows.
  void OnEnable() override;

 private:
  const LanguageText& deviceTexts() const;
  engine::Routine thankYou();
  void showStars(int filled);
  void setBackground(const std::shared_ptr<engine::Sprite>& sprite);
  bool shownBefore_ = false;
};

}  // namespace frente
