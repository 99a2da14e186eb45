#include "platform/ui/ui_renderer.h"

#include "platform/core/world.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"

namespace engine {
namespace {

bool outside(const Canvas& canvas, const SDL_FRect& px) {
  const SDL_Rect* clip = canvas.clip();
  float cx = clip ? clip->x : 0, cy = clip ? clip->y : 0;
  float cw = clip ? clip->w : canvas.pixelWidth(), ch = clip ? clip->h : canvas.pixelHeight();
  return px.x > cx + cw || px.y > cy + ch || px.x + px.w < cx || px.y + px.h < cy;
}

// A plain opaque plate hides whatever its parent drew before it.
bool opaquePlate(GameObject& object) {
  if (!object.activeSelf() || object.destroyed() || object.rect().localRotation != 0) return false;
  auto* image = object.GetComponent<Image>();
  return image && image->enabled() && !image->sprite && image->finalColour().a >= 1;
}

// An opaque camera picture, say: whether it hides anything is known once it is laid out.
const RawImage* opaquePicture(GameObject& object) {
  if (!object.activeSelf() || object.destroyed()) return nullptr;
  auto* picture = object.GetComponent<RawImage>();
  return picture && picture->texture && picture->texture->opaque() ? picture : nullptr;
}

// Whether the laid-out object hides all of `area`: nothing drawn there before it shows.
bool hides(GameObject& object, const Rect& area) {
  if (opaquePlate(object)) return object.rect().worldRect.covers(area);
  const RawImage* picture = opaquePicture(object);
  return picture && picture->hides(area);
}

// Sets the object's world rectangle from its parent's pivot and scale; gives its own pivot.
Vector2 layOut(GameObject& object, Vector2 parentPivot, float parentScale) {
  for (auto& c : object.components())
    if (auto* fitter = dynamic_cast<AspectRatioFitter*>(c.get())) fitter->apply();
  RectTransform& rt = object.rect();
  Vector3 local = rt.localPosition();
  Vector2 pivot = parentPivot + Vector2{local.x, local.y} * parentScale;
  float scale = parentScale * rt.localScale.x;
  Rect own = rt.localRect();
  rt.worldRect = {pivot.x + own.x * scale, pivot.y + own.y * scale, own.width * scale,
                  own.height * scale};
  rt.worldScale = scale;
  return pivot;
}

// The background is cleared just before the first thing is drawn, unless that first thing is an
// opaque plate over the whole screen: filling the screen twice is a real cost in software.
struct Background {
  Color colour;
  bool pending = true;
};
Background* background = nullptr;

void clearUnder(GameObject& object, Canvas& canvas) {
  if (!background || !background->pending) return;
  background->pending = false;
  Rect screen{0, 0, canvas.size().x, canvas.size().y};
  if (hides(object, screen)) return;
  Color c = background->colour;
  SDL_Renderer* r = canvas.renderer();
  SDL_SetRenderDrawColor(r, colourByte(c.r), colourByte(c.g), colourByte(c.b), 255);
  SDL_RenderClear(r);
}

void visit(GameObject& object, Vector2 parentPivot, float parentScale, Canvas& canvas, bool draw);

constexpr size_t kNoCover = static_cast<size_t>(-1);

// The last child that hides the whole of its parent, laid out; kNoCover when none does. What
// comes before it, the parent's own pictures included, is laid out (touches still need the
// rectangles) but not drawn.
size_t lastCover(GameObject& object, Vector2 pivot) {
  const auto& children = object.children();
  for (size_t i = children.size(); i-- > 0;) {
    GameObject& child = *children[i];
    if (!opaquePlate(child) && !opaquePicture(child)) continue;
    layOut(child, pivot, object.rect().worldScale);
    if (hides(child, object.rect().worldRect)) return i;
  }
  return kNoCover;
}

void visitChildren(GameObject& object, Vector2 pivot, Canvas& canvas, bool draw, size_t cover) {
  const auto& children = object.children();
  float scale = object.rect().worldScale;
  for (size_t i = 0; i < children.size(); ++i)
    visit(*children[i], pivot, scale, canvas, draw && (cover == kNoCover || i >= cover));
}

void visit(GameObject& object, Vector2 parentPivot, float parentScale, Canvas& canvas, bool draw) {
  if (!object.activeSelf() || object.destroyed()) return;
  Vector2 pivot = layOut(object, parentPivot, parentScale);
  const Rect& world = object.rect().worldRect;
  bool visible = draw && !outside(canvas, canvas.toPixels(world));
  size_t cover = draw ? lastCover(object, pivot) : kNoCover;
  bool unturned = object.rect().localRotation == 0;
  bool masks = false;
  for (auto& c : object.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      if (!visible || !g->enabled()) continue;
      // Unturned images stay inside their rectangle, so a child over all of it hides them.
      if (cover != kNoCover && unturned && dynamic_cast<Image*>(g)) continue;
      clearUnder(object, canvas);
      g->draw(canvas, world);
    } else if (dynamic_cast<RectMask*>(c.get())) {
      masks = true;
    }
  }
  if (masks) canvas.pushClip(world);
  visitChildren(object, pivot, canvas, draw, cover);
  if (masks) canvas.popClip();
}

}  // namespace

bool layoutAndDraw(World& world, Canvas& canvas, Color colour) {
  const bool draw = world.screenStarted();
  SDL_RenderSetClipRect(canvas.renderer(), nullptr);
  Background frame{colour};
  background = draw ? &frame : nullptr;
  world.setCanvasSize(canvas.size());
  for (GameObject* root : {&world.sceneRoot(), &world.persistentRoot()}) {
    root->rect().worldRect = {0, 0, canvas.size().x, canvas.size().y};
    root->rect().worldScale = 1;
    visitChildren(*root, {0, 0}, canvas, draw, draw ? lastCover(*root, {0, 0}) : kNoCover);
  }
  if (!draw) return false;
  clearUnder(world.sceneRoot(), canvas);  // nothing was drawn: the background alone
  background = nullptr;
  canvas.endFrame();
  return true;
}

}  // namespace engine
