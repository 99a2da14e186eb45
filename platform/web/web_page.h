#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/message_budget.h"

struct _WebKitWebView;
struct _WebKitWebContext;
struct _WebKitUserContentManager;
struct wpe_view_backend_exportable_fdo;
struct wpe_fdo_shm_exported_buffer;

namespace engine {

class WebEngine;

// One page of the web engine: a WPE WebKit view whose frames arrive in shared memory and are
// copied into pixels() for the game to draw. Made by WebEngine::openPage; main thread only.
// Callbacks never run inside the web engine's own dispatch: they are queued and delivered by
// WebEngine::pump(), so a callback may destroy the page that raised it.
class WebPage {
 public:
  struct Callbacks {
    std::function<void(const std::string& url)> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void(const std::string& message)> message;  // from the page-to-app bridge
  };
  using ScriptDone = std::function<void(bool ok, const std::string& result)>;

  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  void load(const std::string& url);
  void evaluate(const std::string& script, ScriptDone done = {});
  void resize(int width, int height);
  // Screen pixels per CSS pixel, rounded to a whole number of at least 1: the page is laid out
  // at width/scale x height/scale CSS pixels, as on a phone, and painted at width x height.
  void setScale(float scale);
  // Hidden pages are told so and stop painting.
  void setVisible(bool visible);
  // Where the view drew the page this frame, in screen pixels from the screen's top-left
  // corner. The browser's page lays its frame there (and hides a frame no view drew); the
  // native page paints into pixels() wherever it is drawn.
  void place(int x, int y);

  // Pointer input in page pixels (screen pixels from the page's top-left corner); WebKit
  // turns them into CSS pixels itself. button: 1 left;
  // pressed true for down, false for up. A press and release is a player's tap: it lets the
  // page hand one address to the system, as a link the player tapped.
  void pointerMove(int x, int y);
  void pointerButton(int x, int y, bool pressed);
  // Scrolls by this many page pixels, positive towards the page's end.
  void scroll(int x, int y, float pixels);

  // The last painted frame, ARGB8888 rows of width() * height(); empty until the first paint.
  // After a resize it keeps the old size until the page paints at the new one.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Counts painted frames, so a drawer knows when to upload again.
  uint64_t frameCount() const { return frames_; }
  const std::string& url() const { return url_; }

  // While a load has neither painted, failed nor given up, a headless frame waits for it; so
  // it does for the browser's page to answer a tap of the game's.
  bool loadSettling() const { return settling_ || tapAnswerDue_; }

 private:
  friend class WebEngine;
  struct Signals;  // the web engine's signal handlers
  WebPage(WebEngine& engine, int width, int height, Callbacks callbacks);
  bool open();
  // Ends the native view and its processes; the page stays as an empty shell.
  void closeNative();
  void queue(std::function<void()> call);
  void deliver();
  void completeFrame();
  // A size in the page's pixels, in CSS pixels (at least 1).
  int cssPixels(int pixels) const;
  void copyFrame(wpe_fdo_shm_exported_buffer* buffer);
  // One step of the wait for a settled page; true once it is settled.
  bool settled(int64_t nowMicros);
  void giveUpSettling();
  // The browser's page: a link its page's bridge handed over.
  void followLink(const std::string& url, bool tapped);
  // Whether a tap of the last moments is still unused, using it up.
  bool takeTap();
  // An address the page may not open outside: logged once for the page, then dropped quietly.
  void refuseOutside(const std::string& url);
  // The page's script messages, limited, capped and escaped on their way to the callback.
  void scriptMessage(const std::string& message);

  WebEngine* engine_;  // none once the engine has gone
  Callbacks callbacks_;
  int requestedWidth_, requestedHeight_;
  float scale_ = 1;
  int width_ = 0, height_ = 0;
  bool visible_ = true;
  std::string url_;
  // Where links may lead inside the page: the engine's own origins and those the game loaded.
  std::vector<std::string> origins_;
  bool loadFailed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::function<void()>> pending_;
  int64_t tapAtMicros_ = 0;
  bool tapUnused_ = false;
  bool refusalLogged_ = false;
  MessageBudget messages_;

  _WebKitWebContext* context_ = nullptr;
  _WebKitUserContentManager* content_ = nullptr;
  _WebKitWebView* view_ = nullptr;
  bool framed_ = false;        // the browser's page: its <iframe> is open
  bool tapAnswerDue_ = false;  // the browser's page: a tap its page has not answered yet
  wpe_view_backend_exportable_fdo* exportable_ = nullptr;
  void* frameSink_ = nullptr;  // see FrameSink in the .cpp
  bool frameOwed_ = false;

  std::vector<uint32_t> pixels_;
  uint64_t frames_ = 0;

  // The settling of the latest load.
  bool settling_ = false;
  bool finished_ = false;
  bool painted_ = false;  // the page has told it painted after the load
  uint64_t framesAtPaint_ = 0;
  int64_t quietSinceMicros_ = 0;
};

}  // namespace engine
