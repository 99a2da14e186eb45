#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_target.h"
#include "platform/web/web_page.h"

namespace engine {

class Canvas;

// The in-app web view: a page of the running app's web engine shown on its object. Margins are
// in screen pixels from the screen's edges, whatever the object's rectangle (which should cover
// the screen so the view lies on top of it); the page's frames are drawn there and touches
// there reach the page. Taps on it are clicks, drags scroll it. Until the page has painted, and
// when the web engine cannot run, the view is a plain white sheet. Destroying the object closes
// the page and ends its processes. Callbacks arrive on the main thread, between frames.
class WebView : public Graphic, public PointerTarget {
 public:
  struct Callbacks {
    std::function<void(const std::string& message)> message;
    std::function<void(const std::string& error)> error;
    std::function<void(const std::string& url)> loaded;
  };

  // What the view shows until the page's first frame: the colour of the screen it opens on,
  // not a white flash.
  Color background = Color::black();

  // Opens the page, at first the size of the whole screen less the margins.
  void Init(Callbacks callbacks);
  void SetMargins(int left, int top, int right, int bottom);
  void Load(const std::string& url);
  void SetVisibility(bool visible);
  bool visible() const { return visible_; }
  void EvaluateJavaScript(const std::string& script, WebPage::ScriptDone done = {});

  // The page itself; none before Init.
  WebPage* page() const { return page_.get(); }
  // The view's rectangle in screen pixels: x, y from the top-left corner.
  SDL_Rect pixelRect(int screenWidth, int screenHeight) const;

  void Awake() override;
  void OnDestroy() override;
  void draw(Canvas& canvas, const Rect& rect) override;
  void pointer(const PointerEvent& event) override;
  void scrolled(Vector2 at, float units) override;

 private:
  SDL_Point toPage(Vector2 at) const;

  std::unique_ptr<WebPage> page_;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  bool visible_ = false;

  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  uint64_t uploadedFrame_ = 0;

  // Where the last frame put the view, for touches: canvas scale and the screen's pixel height.
  float scale_ = 1;
  int screenHeight_ = 0;
  // The touch under way: where it went down, and whether it has become a drag.
  Vector2 downAt_{};
  Vector2 lastAt_{};
  bool dragging_ = false;
};

}  // namespace engine
