#pragma once

#include "platform/core/vec.h"

// The game's colours and type, shared by every screen so they read as one game.
namespace frente::look {

inline constexpr engine::Color kBackground = engine::Color::hex(0x22264B);
inline constexpr engine::Color kPanel = engine::Color::hex(0x343A72);
inline constexpr engine::Color kPanelDark = engine::Color::hex(0x1A1D3B);
inline constexpr engine::Color kAccent = engine::Color::hex(0xFFC93C);
inline constexpr engine::Color kCream = engine::Color::hex(0xF8EDD4);
inline constexpr engine::Color kMuted = engine::Color::hex(0xA9ADD6);
inline constexpr engine::Color kGood = engine::Color::hex(0x70FF43);
inline constexpr engine::Color kBad = engine::Color::hex(0xFF4543);
inline constexpr engine::Color kButton = engine::Color::hex(0xFF7A59);

inline constexpr const char* kFont = "FredokaOne-Regular";

// Room kept free at the bottom of the screens that carry a banner ad (50 points high).
inline constexpr float kBannerSpace = 80;

}  // namespace frente::look
