/*
 * Puts the rating dialog on a screen of its own and walks it through showing, choosing stars,
 * sending and closing, and checks the toast that thanks the player. A pressed star stores the
 * choice in PlayerPrefs under RateToSend; sending reads it to pick the message and to decide
 * whether the store opens, and the dialog closes three seconds later. The language and texts have
 * to be in place before the dialog is first activated.
 */
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "platform/media/address_opener.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/rate_us_dialog.h"
#include "shell/rate_us.h"
#include "shell/toast_message.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::PlayerPrefs;
using frente::RateUs;

RateUs::LanguageText entry(const char* language, const char* title, const char* send) {
  RateUs::LanguageText texts;
  texts.Lang = language;
  texts.Tittle = title;
  texts.Send = send;
  return texts;
}

constexpr engine::Color kGreen = engine::Color::rgb8(1, 135, 95);

class Opened final : public engine::AddressOpener {
 public:
  bool open(std::string_view address) override {
    addresses.emplace_back(address);
    return true;
  }
  std::vector<std::string> addresses;
};

// The dialog as the results screen has it, on a screen of its own.
class RateUsTest : public ::testing::Test {
 protected:
  RateUsTest() {
    engine::World::BuildScope scope(game.world());
    // The world owns the dialog, so rate is valid only as long as game is; the tests bring the
    // dialog up through show().
    rate = &frente::buildRateUsDialog(game.world().CreateObject("Results"));
    game.services().openAddress.bind(&opened);
  }
  void show() {
    rate->gameObject().SetActive(true);
    game.frame();
  }
  engine::Text& text(const char* name) {
    return *game.world().findActive(name)->GetComponentInChildren<engine::Text>();
  }
  // A star counts as filled when its picture is estrellaCon, whatever its colour.
  std::vector<bool> filled() {
    std::vector<bool> on;
    for (auto* star : rate->stars)
      on.push_back(star->GetComponent<engine::Image>()->sprite == rate->estrellaCon);
    return on;
  }
  engine::Text& toast() { return *rate->thanks->txt; }
  bool open() { return rate->gameObject().activeSelf(); }

  frente_test::GameFixture game;
  Opened opened;
  RateUs* rate = nullptr;
};

TEST_F(RateUsTest, SpeaksTheSystemLanguage) {
  // When two entries carry the same language the later one wins: B and uno give way to C and dos.
  struct Case {
    const char* language;
    std::vector<RateUs::LanguageText> entries;  // empty: the layout's
    const char* title;
    const char* send;
  } cases[] = {
      {"English", {}, "Rate Us", "Send"},
      {"Spanish", {}, "¡Valóranos!", "Enviar"},
      {"French", {}, "Rate Us", "Send"},  // no entry: the first
      {"Spanish",
       {entry("English", "A", "send"), entry("Spanish", "B", "uno"), entry("Spanish", "C", "dos")},
       "C",
       "dos"},
  };
  for (const Case& c : cases) {
    // Each case needs a dialog that has not been set up yet, with the device's language in place
    // before it is activated.
    frente_test::GameFixture fresh;
    fresh.device().systemLanguage = c.language;
    RateUs* dialog = nullptr;
    {
      engine::World::BuildScope scope(fresh.world());
      dialog = &frente::buildRateUsDialog(fresh.world().CreateObject("Results"));
      if (!c.entries.empty()) dialog->languagesTexts = c.entries;
    }
    dialog->gameObject().SetActive(true);
    EXPECT_EQ(dialog->title->text, c.title) << c.language;
    EXPECT_EQ(dialog->btn_send_text->text, c.send) << c.language;
  }
}

TEST_F(RateUsTest, ALayoutWithoutTextsUsesTheBuiltInOnes) {
  // With no entries the system language plays no part: the texts are English although the device
  // speaks Spanish.
  rate->languagesTexts.clear();
  game.device().systemLanguage = "Spanish";
  show();
  EXPECT_EQ(rate->title->text, "Rate Us");
  EXPECT_EQ(rate->description->text,
            "Do you like the app? If you liked it we would love you to rate us with 5 stars.");
  EXPECT_EQ(rate->btn_cancel->text, "Cancel");
  // Sent with no star ever chosen: one star, as nothing is stored.
  rate->btn_send->SetActive(true);
  // Normally a star has to be pressed before the send button appears; it was switched on by hand
  // to send without a choice.
  ASSERT_TRUE(game.tap("SendRate"));
  EXPECT_EQ(toast().text, "We are sorry. We will try to improve :(");
  EXPECT_TRUE(opened.addresses.empty());
}

TEST_F(RateUsTest, StarsFillUpToTheOnePressed) {
  show();
  EXPECT_EQ(filled(), std::vector<bool>(5, false));
  EXPECT_EQ(rate->fondo->GetComponent<engine::Image>()->sprite, rate->fondoSprite1);
  EXPECT_EQ(rate->btn_send_text->color, kGreen);
  EXPECT_EQ(rate->btn_cancel->color, kGreen);
  EXPECT_EQ(rate->stars[0]->GetComponent<engine::Image>()->color, kGreen);
  EXPECT_FALSE(game.world().findActive("SendRate"));

  ASSERT_TRUE(game.tap("StarPressed4"));
  EXPECT_EQ(filled(), (std::vector<bool>{true, true, true, true, false}));
  // A star fills itself and those before it and empties those after it, so going from 4 to 2
  // clears the third and fourth.
  ASSERT_TRUE(game.tap("StarPressed2"));
  EXPECT_EQ(filled(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(PlayerPrefs::GetInt("RateToSend", 0), 2);
  EXPECT_EQ(rate->fondo->GetComponent<engine::Image>()->sprite, rate->fondoSprite2);
  EXPECT_TRUE(game.world().findActive("SendRate"));

  ASSERT_TRUE(game.tap("CloseRateUs"));
  EXPECT_FALSE(open());
  // Closing without sending does not count as a rating.
  EXPECT_EQ(PlayerPrefs::GetInt("IsRated", 0), 0);
  show();  // shown again: the stars start empty, send is there at once, no new set-up
  EXPECT_EQ(filled(), std::vector<bool>(5, false));
  EXPECT_TRUE(game.world().findActive("SendRate"));
  EXPECT_EQ(rate->fondo->GetComponent<engine::Image>()->sprite, rate->fondoSprite2);
}

TEST_F(RateUsTest, SendingThanksAndOpensTheStoreForFourOrFive) {
  struct Case {
    int star;    // 0: none pressed this time
    int stored;  // "RateToSend" set before, 0: as the last case left it
    bool store;
    const char* message;
  } cases[] = {
      {3, 0, false, "Wow, we still have to improve. Thanks for the feedbak. :)"},
      {4, 0, true,
       "Thanks for the feedback. We are glad you like it and we will try to improve it :)"},
      {0, 1, false, "We are sorry. We will try to improve :("},       // after a thank-you
      {0, 5, true, "Great! It makes us happy that you like it! :)"},  // pressed before a cancel
  };
  for (const Case& c : cases) {
    // Set before the dialog is shown, as a choice left by an earlier visit would be; a star
    // pressed below replaces it.
    if (c.stored) PlayerPrefs::SetInt("RateToSend", c.stored);
    opened.addresses.clear();
    show();
    rate->btn_send->SetActive(true);
    if (c.star) {
      ASSERT_TRUE(game.tap("StarPressed" + std::to_string(c.star)));
    }
    ASSERT_TRUE(game.tap("SendRate"));
    EXPECT_EQ(PlayerPrefs::GetInt("IsRated", 0), 1);
    EXPECT_EQ(opened.addresses.size(), c.store ? 1u : 0u) << c.star;
    if (c.store) {
      EXPECT_EQ(opened.addresses[0], rate->urlAndroid);
    }
    // Only the main part is hidden while the dialog itself stays active, so the toast inside it
    // can still run.
    EXPECT_FALSE(rate->mainMessageCanvas->activeSelf());
    EXPECT_EQ(toast().text, c.message);

    game.runFor(2.9);
    EXPECT_TRUE(open());
    game.runFor(0.2);
    EXPECT_FALSE(open());  // closed three seconds after the send
    EXPECT_TRUE(rate->mainMessageCanvas->activeSelf());
    // The close puts the choice back to 1, so a later send without a star counts as one star and
    // not as the last rating.
    EXPECT_EQ(PlayerPrefs::GetInt("RateToSend", 0), 1);
    EXPECT_EQ(filled(), std::vector<bool>(5, false));
  }
}

// A device without a store to open: the rating still counts, thanks and closes as usual.
TEST_F(RateUsTest, AStorePageThatCannotBeOpenedStillThanksAndCloses) {
  game.services().openAddress.bind(&engine::AddressOpener::none());
  show();
  ASSERT_TRUE(game.tap("StarPressed5"));
  ASSERT_TRUE(game.tap("SendRate"));
  EXPECT_EQ(PlayerPrefs::GetInt("IsRated", 0), 1);
  EXPECT_EQ(toast().text, "Great! It makes us happy that you like it! :)");
  game.runFor(3.1);
  EXPECT_FALSE(open());
  EXPECT_TRUE(rate->mainMessageCanvas->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("RateToSend", 0), 1);
}

TEST_F(RateUsTest, TheToastFadesInHoldsAndFadesOut) {
  show();
  frente::toastMessage& toaster = *rate->thanks;
  // A toast of 1 s fades in over 0.5 s, holds for 1 s and fades out over 0.5 s, 2 s in all. The
  // checks fall at 0.25 s (half visible), 0.75 s (full), 1.75 s (about half again) and 2.25 s
  // (over).
  toaster.showToast("Hola", 1);
  EXPECT_TRUE(toast().enabled());
  EXPECT_EQ(toast().text, "Hola");
  game.runFor(0.25);
  EXPECT_NEAR(toast().color.a, 0.5f, 0.05f);
  // The red part is 0 while the toast runs; white returns only when it ends.
  EXPECT_EQ(toast().color.r, 0);
  game.runFor(0.5);
  EXPECT_EQ(toast().color.a, 1);
  game.runFor(1.0);
  EXPECT_LT(toast().color.a, 0.9f);  // fading out
  game.runFor(0.5);
  EXPECT_FALSE(toast().enabled());
  EXPECT_EQ(toast().color, engine::Color::white());

  // A second toast while the first runs: both write the label, the later one decides the end.
  toaster.showToast("first");
  // Counted from the first toast's start, the second begins at 1.0 s and the checks on the label
  // come at 3.2 s, 3.7 s and 4.2 s.
  game.runFor(1.0);
  toaster.showToast("second");
  EXPECT_EQ(toast().text, "second");
  game.runFor(2.2);
  EXPECT_FALSE(toast().enabled());  // the first has ended
  game.runFor(0.5);
  // Only the colour tells here that the second is still running; the first's end has already
  // switched the label off.
  EXPECT_GT(toast().color.a, 0);  // the second is fading out
  EXPECT_LT(toast().color.a, 1);
  game.runFor(0.5);
  EXPECT_FALSE(toast().enabled());
  EXPECT_EQ(toast().color, engine::Color::white());
}

}  // namespace
