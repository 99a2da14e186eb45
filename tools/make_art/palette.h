#pragma once

#include "colour.h"

namespace make_art {

// The game's own colours.
inline constexpr Colour kInk{0x22 / 255.0f, 0x26 / 255.0f, 0x4B / 255.0f};    // deep indigo
inline constexpr Colour kPanel{0x34 / 255.0f, 0x3A / 255.0f, 0x72 / 255.0f};  // panels
inline constexpr Colour kAccent{1.0f, 0xC9 / 255.0f, 0x3C / 255.0f};          // yellow
inline constexpr Colour kCream{0xF8 / 255.0f, 0xED / 255.0f, 0xD4 / 255.0f};  // text
inline constexpr Colour kGlow{1.0f, 0xF7 / 255.0f, 0xE4 / 255.0f};            // selection rim
inline constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
inline constexpr Colour kBlack{0.0f, 0.0f, 0.0f};
// The round screen's marks for a guessed and a passed word.
inline constexpr Colour kGuessed{0.439f, 1.0f, 0.263f};
inline constexpr Colour kPassed{1.0f, 0.271f, 0.263f};

}  // namespace make_art
