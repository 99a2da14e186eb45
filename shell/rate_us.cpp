/*
 * Runs the rating dialog from first showing to thank-you. A star press stores the rating and a
 * send reads it back from the stored settings, so the rating passes between the two steps through
 * RateToSend and not through a field. The send then starts a coroutine that shows the thanks,
 * resets the stored rating and closes the dialog. Missing labels, images and panels are skipped.
 */
#include "shell/rate_us.h"

#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/device/device_info.h"
#include "platform/media/address_opener.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/toast_message.h"

namespace frente {

using engine::PlayerPrefs;

namespace {

constexpr engine::Color kGreen = engine::Color::rgb8(1, 135, 95, 255);

// Filled by position, so the order must match the fields of LanguageText: title, description,
// cancel, send, then the messages for one to five stars.
const RateUs::LanguageText kBuiltIn = {
    "",
    "Rate Us",
    "Do you like the app? If you liked it we would love you to rate us with 5 stars.",
    "Cancel",
    "Send",
    "We are sorry. We will try to improve :(",
    ":( we still have a lot to improve. Thanks for the feedbak.",
    "Wow, we still have to improve. Thanks for the feedbak. :)",
    "Thanks for the feedback. We are glad you like it and we will try to improve it :)",
    "Great! It makes us happy that you like it! :)",
};

void setText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

const RateUs::LanguageText& RateUs::builtInTexts() {
  return kBuiltIn;
}

// The reference points into languagesTexts or to kBuiltIn, so it must not be kept across a change
// to that list.
const RateUs::LanguageText& RateUs::deviceTexts() const {
  if (languagesTexts.empty()) return kBuiltIn;
  // The first entry, unless entries for the system language follow: then the last of those.
  const LanguageText* texts = &languagesTexts.front();
  const std::string& language = engine::services().device->systemLanguage;
  for (const auto& entry : languagesTexts)
    if (entry.Lang == language) texts = &entry;
  return *texts;
}

void RateUs::OnEnable() {
  // Set up on the first showing only; later showings start as CloseRateUs() left the dialog.
  if (shownBefore_) return;
  shownBefore_ = true;
  showStars(0);
  if (mainMessageCanvas) mainMessageCanvas->SetActive(true);
  setBackground(fondoSprite1);

  const LanguageText* texts = &deviceTexts();
  setText(title, texts->Tittle);
  setText(description, texts->Description);
  setText(btn_cancel, texts->Cancel);
  setText(btn_send_text, texts->Send);

  for (engine::Text* label : {btn_send_text, btn_cancel})
    if (label) label->color = kGreen;
  for (engine::Button* star : stars)
    if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr) image->color = kGreen;
  if (auto* image = fondo ? fondo->GetComponent<engine::Image>() : nullptr)
    image->color = engine::Color::white();
}

void RateUs::showStars(int filled) {
  // With filled = 3, indexes 0 to 2 get the full star and the rest the empty one; 0 empties them
  // all.
  for (size_t i = 0; i < stars.size(); ++i) {
    auto* image = stars[i] ? stars[i]->GetComponent<engine::Image>() : nullptr;
    if (image) image->sprite = static_cast<int>(i) < filled ? estrellaCon : estrellaSin;
  }
}

void RateUs::setBackground(const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* image = fondo ? fondo->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

void RateUs::StarPressed(int num) {
  showStars(num);
  setBackground(fondoSprite2);
  if (btn_send) btn_send->SetActive(true);
  keys::RateToSend.set(num);
  PlayerPrefs::Save();
}

void RateUs::SendRate() {
  keys::IsRated.set(1);
  PlayerPrefs::Save();
  // Ratings 4 and 5 open the store; 1 to 3 go straight to the thanks.
  if (keys::RateToSend.get() > 3) engine::services().openAddress->open(urlAndroid);
  StartCoroutine(thankYou());
}

engine::Routine RateUs::thankYou() {
  if (mainMessageCanvas) mainMessageCanvas->SetActive(false);
  int rate = keys::RateToSend.get();
  const LanguageText* texts = &deviceTexts();
  // Five stars is the starting choice, so a stored value outside 1 to 4 also gets this message.
  const std::string* message = &texts->Mssg5star;
  if (rate == 1) message = &texts->Mssg1star;
  if (rate == 2) message = &texts->Mssg2star;
  if (rate == 3) message = &texts->Mssg3star;
  if (rate == 4) message = &texts->Mssg4star;
  if (thanks) thanks->showToast(*message);
  // Matches the toast's length: half a second fading in, two seconds held and half a second fading
  // out.
  co_await engine::seconds(3);
  // Reset only after the message was chosen from the old value; a later send with no star pressed
  // reads 1.
  keys::RateToSend.set(1);
  PlayerPrefs::Save();
  CloseRateUs();
  // Switched back on here because OnEnable() does so on the first showing only. Nothing suspends
  // after the close, so this line still runs in the same step.
  if (mainMessageCanvas) mainMessageCanvas->SetActive(true);
}

void RateUs::CloseRateUs() {
  if (btn_send) btn_send->SetActive(true);
  showStars(0);
  gameObject().SetActive(false);
}

}  // namespace frente
