#pragma once

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace frente {
class toastMessage;
}

// Small builders the screen layouts share, so every screen has the same look.
namespace frente::widgets {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Anchor points for place().
inline constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// Sits at `anchor` of its parent (also its pivot), offset by `position`, of `size` units.
GameObject& place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size);
// Fills its parent, less the margins.
GameObject& fill(GameObject& object, float left = 0, float bottom = 0, float right = 0,
                 float top = 0);

engine::Image& panel(GameObject& object, Color colour);  // rounded corners
engine::Image& plate(GameObject& object, Color colour);  // square corners
engine::Image& icon(GameObject& object, const char* sprite, Color colour = Color::white());
engine::Text& label(GameObject& object, std::string text, float size, Color colour,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A label that shows `english` or `spanish` by the stored language.
engine::Text& localLabel(GameObject& object, std::string english, std::string spanish, float size,
                         Color colour, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// Makes `viewport` a clipped, scrollable view and gives its content: a child anchored to the
// viewport's top, as wide as it, whose height the caller sets to fit what it holds.
GameObject& scrollContent(GameObject& viewport);
// A row for such a content, named `name`: anchored to its top, so rows stay put while the list
// grows, `inset` narrower than the list and `height` high. The caller places it.
GameObject& listRow(GameObject& content, std::string name, float inset, float height);

// A rounded button named after its action, with a localised caption.
engine::Button& textButton(GameObject& parent, std::string name, std::string english,
                           std::string spanish, Color colour, std::function<void()> action);

// A short message over the lower part of the screen, `bottom` units above its bottom edge; it
// takes no touches.
frente::toastMessage& screenToast(GameObject& root, float bottom);

}  // namespace frente::widgets
