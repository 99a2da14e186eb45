#pragma once

#include <string_view>

namespace frente {

// The round's sounds: "chime" for a guessed word, "buzz" for a passed one, "tick" in the last
// seconds of the countdowns, "horn" when time is up. Played only while the player has sounds on.
void playRoundSound(std::string_view name);

}  // namespace frente
