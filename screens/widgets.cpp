/*
 * Supplies the pieces from which the screens assemble their object trees. The basic calls set a
 * rectangle or add one visual component to an object the caller provides; the larger ones create
 * child objects and combine the basic calls, as textButton() does with panel(), fill() and
 * localLabel(). Results come back as references, so calls can be nested and the caller can adjust
 * what was made.
 */
#include "screens/widgets.h"

#include "platform/core/resources.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "shell/localizar_texto_general.h"
#include "shell/look.h"
#include "shell/toast_backdrop.h"
#include "shell/toast_message.h"

namespace frente::widgets {

GameObject& place(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
  o.rect().anchor(anchor, position, size);
  return o;
}

GameObject& fill(GameObject& o, float left, float bottom, float right, float top) {
  o.rect().stretch(left, bottom, right, top);
  return o;
}

engine::Image& panel(GameObject& o, Color colour) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = engine::Resources::sprite("UI/rounded");
  // Sliced drawing stretches only the middle of the sprite and leaves the 44 wide border alone, so
  // the corners stay round on wide and narrow panels alike.
  image.sliced = true;
  image.sliceBorder = 44;
  image.color = colour;
  return image;
}

engine::Image& plate(GameObject& o, Color colour) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = colour;
  return image;
}

engine::Image& icon(GameObject& o, const char* sprite, Color colour) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = engine::Resources::sprite(sprite);
  image.preserveAspect = true;
  image.color = colour;
  // Icons often lie on a button. Taking no touches themselves, they leave the press to the object
  // below.
  image.raycastTarget = false;
  return image;
}

engine::Text& label(GameObject& o, std::string text, float size, Color colour,
                    engine::TextAnchor align) {
  auto& t = o.AddComponent<engine::Text>();
  t.text = std::move(text);
  t.font = engine::Resources::font(look::kFont);
  t.fontSize = size;
  t.color = colour;
  t.alignment = align;
  // Long text shrinks to fit its rectangle, but not below half the requested size: a label of 30
  // can go down to 15.
  t.bestFit = true;
  t.minSize = size * 0.5f;
  return t;
}

engine::Text& localLabel(GameObject& o, std::string english, std::string spanish, float size,
                         Color colour, engine::TextAnchor align) {
  // Passes a copy of the English text, since the original is moved into the localising component
  // below.
  auto& t = label(o, english, size, colour, align);
  auto& local = o.AddComponent<LocalizarTextoGeneral>();
  local.EN_texto = std::move(english);
  local.ES_texto = std::move(spanish);
  return t;
}

GameObject& scrollContent(GameObject& viewport) {
  viewport.AddComponent<engine::RectMask>();
  auto& scroll = viewport.AddComponent<engine::ScrollRect>();
  GameObject& content = viewport.createChild("content");
  // Anchored to both top corners with its pivot on the top edge, the content follows the
  // viewport's width and grows downwards when its height is set.
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0.5f, 1};
  content.rect().sizeDelta = {0, 0};
  scroll.content = &content;
  return content;
}

GameObject& listRow(GameObject& content, std::string name, float inset, float height) {
  GameObject& row = content.createChild(std::move(name));
  row.rect().anchorMin = {0, 1};
  row.rect().anchorMax = {1, 1};
  // With the anchors stretched sideways, the width is a difference from the parent: an inset of 20
  // on a content 400 wide gives a row of 380.
  row.rect().sizeDelta = {-inset, height};
  return row;
}

engine::Button& textButton(GameObject& parent, std::string name, std::string english,
                           std::string spanish, Color colour, std::function<void()> action) {
  // The button's rectangle is not set here, so the caller has to place the returned button's
  // object.
  GameObject& o = parent.createChild(std::move(name));
  panel(o, colour);
  auto& button = o.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(action));
  GameObject& caption = fill(o.createChild("Text"), 16, 6, 16, 6);
  localLabel(caption, std::move(english), std::move(spanish), 34, look::kPanelDark);
  return button;
}

frente::toastMessage& screenToast(GameObject& root, float bottom) {
  GameObject& o = place(root.createChild("Toast"), kBottom, {0, bottom}, {460, 84});
  auto& backdrop = o.AddComponent<ToastBackdrop>();
  backdrop.pill = &panel(o, look::kCream);
  backdrop.pill->raycastTarget = false;  // a message, not something to press
  // Only the image and the text are switched off. The objects stay active, so the components on
  // them are not disabled along with the visuals.
  backdrop.pill->setEnabled(false);
  backdrop.colour = look::kCream.withAlpha(0.95f);
  GameObject& text = fill(o.createChild("Text"), 18, 6, 18, 6);
  auto& toast = text.AddComponent<toastMessage>();
  toast.txt = &label(text, "", 32, Color::black());
  toast.txt->raycastTarget = false;
  toast.txt->setEnabled(false);
  // Set last, because the label exists only once the text child has been built.
  backdrop.label = toast.txt;
  return toast;
}

}  // namespace frente::widgets
