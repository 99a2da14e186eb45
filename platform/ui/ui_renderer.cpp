#include "platform/ui/ui_renderer.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"

namespace engine {
namespace {

bool outside(const Canvas& canvas, const SDL_FRect& px) {
  const SDL_Rect* clip = canvas.clip();
  float cx = clip ? clip->x : 0, cy = clip ? clip->y : 0;
  float cw = clip ? clip->w : canvas.pixelWidth(), ch = clip ? clip->h : canvas.pixelHeight();
  return px.x > cx + cw || px.y > cy + ch || px.x + px.w < cx || px.y + px.h < cy;
}

void visit(GameObject& object, Vector2 parentPivot, float parentScale, Canvas& canvas) {
  if (!object.activeSelf() || object.destroyed()) return;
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

  bool visible = !outside(canvas, canvas.toPixels(rt.worldRect));
  bool masks = false;
  for (auto& c : object.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      if (visible && g->enabled) g->draw(canvas, rt.worldRect);
    } else if (dynamic_cast<RectMask*>(c.get())) {
      masks = true;
    }
  }
  if (masks) canvas.pushClip(rt.worldRect);
  for (size_t i = 0; i < object.children().size(); ++i)
    visit(*object.children()[i], pivot, scale, canvas);
  if (masks) canvas.popClip();
}

}  // namespace

void layoutAndDraw(World& world, Canvas& canvas, Color background) {
  SDL_Renderer* r = canvas.renderer();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(std::lround(background.r * 255)),
                         static_cast<Uint8>(std::lround(background.g * 255)),
                         static_cast<Uint8>(std::lround(background.b * 255)), 255);
  SDL_RenderClear(r);
  world.setCanvasSize(canvas.size());
  for (GameObject* root : {&world.sceneRoot(), &world.persistentRoot()}) {
    root->rect().worldRect = {0, 0, canvas.size().x, canvas.size().y};
    for (size_t i = 0; i < root->children().size(); ++i)
      visit(*root->children()[i], {0, 0}, 1, canvas);
  }
  canvas.endFrame();
}

}  // namespace engine
