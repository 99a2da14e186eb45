#include "platform/web/web_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/device_info.h"
#include "platform/ui/canvas.h"
#include "platform/web/web_engine.h"

namespace engine {
namespace {

constexpr float kDragStart = 12;  // canvas units a finger moves before a tap becomes a scroll

}  // namespace

void WebView::Awake() {
  rectTransform().stretch();
}

void WebView::Init(Callbacks callbacks) {
  const DeviceInfo& device = *services().device;
  SDL_Rect r = pixelRect(device.screenWidth, device.screenHeight);
  page_ = services().web->openPage(
      r.w, r.h,
      {std::move(callbacks.loaded), std::move(callbacks.error), std::move(callbacks.message)});
  // Pages are laid out in about the game's own units (a whole number of pixels each), so they
  // read at the size of the game's texts on any screen; the frames drawn later keep it so.
  float units = gameObject().world().canvasSize().y;
  if (units > 0) page_->setScale(static_cast<float>(device.screenHeight) / units);
  page_->setVisible(visible_);
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
  left_ = std::max(left, 0);
  top_ = std::max(top, 0);
  right_ = std::max(right, 0);
  bottom_ = std::max(bottom, 0);
  if (!page_) return;
  const DeviceInfo& device = *services().device;
  SDL_Rect r = pixelRect(device.screenWidth, device.screenHeight);
  page_->resize(r.w, r.h);
}

void WebView::Load(const std::string& url) {
  if (page_) page_->load(url);
}

void WebView::SetVisibility(bool visible) {
  visible_ = visible;
  if (page_) page_->setVisible(visible);
}

void WebView::EvaluateJavaScript(const std::string& script, WebPage::ScriptDone done) {
  if (page_) {
    page_->evaluate(script, std::move(done));
  } else if (done) {
    done(false, "the view has no page");
  }
}

SDL_Rect WebView::pixelRect(int screenWidth, int screenHeight) const {
  return {left_, top_, std::max(screenWidth - left_ - right_, 1),
          std::max(screenHeight - top_ - bottom_, 1)};
}

void WebView::OnDestroy() {
  page_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void WebView::draw(Canvas& canvas, const Rect&) {
  SDL_Rect r = pixelRect(canvas.pixelWidth(), canvas.pixelHeight());
  scale_ = canvas.scale();
  screenHeight_ = canvas.pixelHeight();
  // Touches find the view where it is drawn, not where its object lies.
  rectTransform().worldRect = {r.x / scale_, (screenHeight_ - r.y - r.h) / scale_, r.w / scale_,
                               r.h / scale_};
  if (!visible_) return;
  if (page_) {
    page_->setScale(scale_);
    page_->resize(r.w, r.h);
    page_->place(r.x, r.y);
  }
  SDL_Renderer* renderer = canvas.renderer();
  SDL_FRect target{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                   static_cast<float>(r.h)};
  if (!page_ || page_->pixels().empty()) {
    SDL_SetRenderDrawColor(renderer, colourByte(background.r), colourByte(background.g),
                           colourByte(background.b), 255);
    SDL_RenderFillRectF(renderer, &target);
    return;
  }
  if (texture_ && owner_ != renderer) texture_ = nullptr;  // the renderer of an ended run
  if (texture_ && (textureWidth_ != page_->width() || textureHeight_ != page_->height())) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (!texture_) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 page_->width(), page_->height());
    owner_ = renderer;
    textureWidth_ = page_->width();
    textureHeight_ = page_->height();
    uploadedFrame_ = 0;
    if (!texture_) return;
  }
  if (uploadedFrame_ != page_->frameCount()) {
    SDL_UpdateTexture(texture_, nullptr, page_->pixels().data(), page_->width() * 4);
    uploadedFrame_ = page_->frameCount();
  }
  // A frame of the old size, while the page repaints after a resize, is drawn at its own size.
  // One a pixel or two off, as whole CSS pixels at the page's scale give, fills the view.
  const float slack = std::ceil(scale_);
  SDL_FRect frame{target.x, target.y, static_cast<float>(page_->width()),
                  static_cast<float>(page_->height())};
  if (std::abs(frame.w - target.w) <= slack && std::abs(frame.h - target.h) <= slack)
    frame = target;
  SDL_RenderCopyF(renderer, texture_, nullptr, &frame);
}

SDL_Point WebView::toPage(Vector2 at) const {
  float px = at.x * scale_;
  float py = static_cast<float>(screenHeight_) - at.y * scale_;
  return {static_cast<int>(std::lround(px)) - left_, static_cast<int>(std::lround(py)) - top_};
}

void WebView::pointer(const PointerEvent& e) {
  if (!page_ || !visible_) return;
  SDL_Point p = toPage(e.position);
  switch (e.phase) {
    case PointerEvent::Phase::Down:
      downAt_ = lastAt_ = e.position;
      dragging_ = false;
      page_->pointerMove(p.x, p.y);
      break;
    case PointerEvent::Phase::Move:
      if (!dragging_ && std::hypot(e.position.x - downAt_.x, e.position.y - downAt_.y) > kDragStart)
        dragging_ = true;
      if (dragging_) {
        // Finger up (canvas y grows upwards) shows more of the page below.
        scrolled(e.position, e.position.y - lastAt_.y);
        lastAt_ = e.position;
      }
      break;
    case PointerEvent::Phase::Up:
      if (!dragging_) {
        page_->pointerMove(p.x, p.y);
        page_->pointerButton(p.x, p.y, true);
        page_->pointerButton(p.x, p.y, false);
      }
      dragging_ = false;
      break;
  }
}

void WebView::scrolled(Vector2 at, float units) {
  if (!page_ || !visible_) return;
  SDL_Point p = toPage(at);
  page_->scroll(p.x, p.y, units * scale_);
}

}  // namespace engine
