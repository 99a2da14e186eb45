#pragma once

namespace engine {
class World;
}

namespace frente {

// Every screen the game loads by name.
void registerScreens(engine::World& world);
// The unnamed start-up screen the game opens with.
void buildStartupScreen(engine::World& world);

// Layouts, one per screen.
void buildSplashScreen(engine::World& world);
void buildRoundScreen(engine::World& world);
void buildCategoriesScreen(engine::World& world);
void buildCreateListScreen(engine::World& world);

// The install analytics, on the menu screen. Put it first in the layout, so that the device data
// is there before the menu's own objects start.
void addAnalytics(engine::World& world);
// The consent popup, hidden, on an object that lives for the whole run; made on the start-up
// screen so that it is there when the ad configuration arrives.
void buildConsentPopup(engine::World& world);

}  // namespace frente
