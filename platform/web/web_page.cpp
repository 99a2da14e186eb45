#include "platform/web/web_page.h"

#include <wayland-server-protocol.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/web/web_engine.h"
#include "platform/web/web_origin.h"
#include "platform/web/wpe_library.h"

namespace engine {
namespace {

// GObject's checked cast and signal connection, through the engine's libraries.
template <class T>
T* checked(gpointer instance, GType type) {
  return static_cast<T*>(static_cast<void*>(
      wpe().g_type_check_instance_cast(static_cast<GTypeInstance*>(instance), type)));
}

void connect(gpointer instance, const char* signal, GCallback callback, gpointer data) {
  wpe().g_signal_connect_data(instance, signal, callback, data, nullptr, GConnectFlags{});
}

// Keeps whatever the pages ask for motionless, for repeatable headless frames.
constexpr const char* kNoAnimations =
    "*, *::before, *::after { animation: none !important; transition: none !important;"
    " caret-color: transparent !important; scroll-behavior: auto !important; }";

// After a load has finished, two animation frames later the page has laid out and painted
// what it shows; the page says so through a handler of the engine's own.
constexpr const char* kSettleHandler = "frente_settle";
constexpr const char* kAfterNextPaint =
    "requestAnimationFrame(() => requestAnimationFrame(() =>"
    " window.webkit.messageHandlers.frente_settle.postMessage(1)))";
// Then the painted frame still has to reach the game: a page counts as painted once a frame
// has come after that message and none for this long, or none at all for the longer time.
constexpr int64_t kQuietMicros = 60'000;
constexpr int64_t kNothingNewMicros = 300'000;
// A tap lets the page open one address outside within this time: a link's click handler may
// take a moment, a page that waits for a tap to go elsewhere much later gets nothing.
constexpr int64_t kTapMicros = 5'000'000;

uint32_t nowMillis() {
  return static_cast<uint32_t>(wpe().g_get_monotonic_time() / 1000);
}

// Where frames of a view go. WebKit may still hand over a frame after the page has let go of
// its view, so the exportable reaches the page through this, which outlives the page until
// WebKit destroys the backend.
struct FrameSink {
  WebPage* page = nullptr;
  wpe_view_backend_exportable_fdo* exportable = nullptr;
};

struct PendingScript {
  std::weak_ptr<bool> alive;
  WebPage* page;
  WebPage::ScriptDone done;
};

}  // namespace

struct WebPage::Signals {
  static void exportShm(void* data, wpe_fdo_shm_exported_buffer* buffer) {
    auto* sink = static_cast<FrameSink*>(data);
    if (sink->page) {
      sink->page->copyFrame(buffer);
    } else {
      wpe().wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(sink->exportable,
                                                                                 buffer);
    }
  }

  static void backendGone(gpointer data) {
    auto* sink = static_cast<FrameSink*>(data);
    if (sink->page) sink->page->frameSink_ = nullptr;
    wpe().wpe_view_backend_exportable_fdo_destroy(sink->exportable);
    delete sink;
  }

  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* page = static_cast<WebPage*>(data);
    if (event != WEBKIT_LOAD_FINISHED) return;
    page->finished_ = true;
    if (page->loadFailed_) return;  // the failure has been reported already
    if (page->settling_)
      wpe().webkit_web_view_run_javascript(view, kAfterNextPaint, nullptr, nullptr, nullptr);
    const char* uri = wpe().webkit_web_view_get_uri(view);
    std::string url = uri ? uri : page->url_;
    page->queue([page, url] {
      if (page->callbacks_.loaded) page->callbacks_.loaded(url);
    });
  }

  static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                             gpointer data) {
    auto* page = static_cast<WebPage*>(data);
    page->loadFailed_ = true;
    page->settling_ = false;
    std::string text = std::string(error ? error->message : "the page did not load") + " (" +
                       (uri ? uri : page->url_.c_str()) + ")";
    page->queue([page, text] {
      if (page->callbacks_.failed) page->callbacks_.failed(text);
    });
    return TRUE;  // no error page of WebKit's own: the game shows its placeholder
  }

  static void processEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                           gpointer data) {
    auto* page = static_cast<WebPage*>(data);
    page->settling_ = false;
    std::string text = reason == WEBKIT_WEB_PROCESS_CRASHED ? "the page's process crashed"
                                                            : "the page's process was stopped";
    page->queue([page, text] {
      if (page->callbacks_.failed) page->callbacks_.failed(text);
    });
  }

  // Links to the maker's own origins, and to pages the game loaded, stay in the view. Any other
  // address goes to the system's handler only when the player tapped for it (one address a
  // tap) and it is a web, mail or store address; the view stays where it is.
  static gboolean decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    auto* page = static_cast<WebPage*>(data);
    WebKitNavigationAction* action = wpe().webkit_navigation_policy_decision_get_navigation_action(
        checked<WebKitNavigationPolicyDecision>(
            decision, wpe().webkit_navigation_policy_decision_get_type()));
    const char* uri =
        wpe().webkit_uri_request_get_uri(wpe().webkit_navigation_action_get_request(action));
    std::string url = uri ? uri : "";
    if (staysInView(url, page->origins_)) {
      if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
      // A new window of our own: the view has one page, so it opens there.
      wpe().webkit_policy_decision_ignore(decision);
      wpe().webkit_web_view_load_uri(view, url.c_str());
      return TRUE;
    }
    wpe().webkit_policy_decision_ignore(decision);
    if (mayOpenOutside(url) && wpe().webkit_navigation_action_is_user_gesture(action) &&
        page->takeTap()) {
      page->queue([page, url] {
        if (page->engine_) page->engine_->openOutside(url);
      });
    } else {
      page->refuseOutside(url);
    }
    return TRUE;
  }

  static void scriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                            gpointer data) {
    auto* page = static_cast<WebPage*>(data);
    char* text = wpe().jsc_value_to_string(wpe().webkit_javascript_result_get_js_value(result));
    std::string message = text ? text : "";
    wpe().g_free(text);
    page->scriptMessage(message);
  }

  static void pagePainted(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
    auto* page = static_cast<WebPage*>(data);
    if (!page->finished_ || page->painted_) return;
    page->painted_ = true;
    page->framesAtPaint_ = page->frames_;
    page->quietSinceMicros_ = wpe().g_get_monotonic_time();
  }

  static void scriptFinished(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
    GError* error = nullptr;
    WebKitJavascriptResult* value = wpe().webkit_web_view_run_javascript_finish(
        checked<WebKitWebView>(source, wpe().webkit_web_view_get_type()), result, &error);
    bool ok = value != nullptr;
    std::string text;
    if (value) {
      JSCValue* js = wpe().webkit_javascript_result_get_js_value(value);
      char* s = wpe().jsc_value_is_undefined(js) ? wpe().g_strdup("undefined")
                                                 : wpe().jsc_value_to_string(js);
      text = s ? s : "";
      wpe().g_free(s);
      wpe().webkit_javascript_result_unref(value);
    } else {
      text = error ? error->message : "the script failed";
      wpe().g_clear_error(&error);
    }
    if (pending->alive.expired() || !pending->done) return;  // the page has gone
    WebPage* page = pending->page;
    page->queue([done = std::move(pending->done), ok, text] { done(ok, text); });
  }
};

WebPage::~WebPage() {
  closeNative();
  if (engine_) engine_->forget(*this);
}

bool WebPage::open() {
  static const wpe_view_backend_exportable_fdo_client client = {
      .export_buffer_resource = nullptr,
      .export_dmabuf_resource = nullptr,
      .export_shm_buffer = &Signals::exportShm,
      ._wpe_reserved0 = nullptr,
      ._wpe_reserved1 = nullptr,
  };
  auto* sink = new FrameSink{this, nullptr};
  exportable_ = wpe().wpe_view_backend_exportable_fdo_create(
      &client, sink, cssPixels(requestedWidth_), cssPixels(requestedHeight_));
  if (!exportable_) {
    delete sink;
    return false;
  }
  sink->exportable = exportable_;
  frameSink_ = sink;
  wpe_view_backend* backend = wpe().wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
  if (scale_ != 1) wpe().wpe_view_backend_dispatch_set_device_scale_factor(backend, scale_);
  wpe().wpe_view_backend_add_activity_state(backend, wpe_view_activity_state_visible |
                                                         wpe_view_activity_state_focused |
                                                         wpe_view_activity_state_in_window);
  // WebKit owns the backend from here on and destroys the exportable with the view.
  WebKitWebViewBackend* viewBackend =
      wpe().webkit_web_view_backend_new(backend, &Signals::backendGone, sink);

  // A context of its own per page: no cookies or caches on disk, and its processes end with it.
  context_ = wpe().webkit_web_context_new_ephemeral();
  wpe().webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  const std::vector<std::string>& languages = engine_->settings().languages;
  if (!languages.empty()) {
    std::vector<const gchar*> names;
    for (const std::string& language : languages) names.push_back(language.c_str());
    names.push_back(nullptr);
    wpe().webkit_web_context_set_preferred_languages(context_, names.data());
  }

  content_ = wpe().webkit_user_content_manager_new();
  wpe().webkit_user_content_manager_register_script_message_handler(content_, WebEngine::kBridge);
  std::string signal = std::string("script-message-received::") + WebEngine::kBridge;
  connect(content_, signal.c_str(), G_CALLBACK(&Signals::scriptMessage), this);
  wpe().webkit_user_content_manager_register_script_message_handler(content_, kSettleHandler);
  signal = std::string("script-message-received::") + kSettleHandler;
  connect(content_, signal.c_str(), G_CALLBACK(&Signals::pagePainted), this);
  if (engine_->settings().repeatableFrames) {
    WebKitUserStyleSheet* sheet =
        wpe().webkit_user_style_sheet_new(kNoAnimations, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                          WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    wpe().webkit_user_content_manager_add_style_sheet(content_, sheet);
    wpe().webkit_user_style_sheet_unref(sheet);
  }

  WebKitSettings* settings = wpe().webkit_settings_new();
  wpe().webkit_settings_set_enable_webgl(settings, FALSE);
  wpe().webkit_settings_set_enable_page_cache(settings, FALSE);
  wpe().webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
  view_ = static_cast<WebKitWebView*>(wpe().g_object_new(
      wpe().webkit_web_view_get_type(), "backend", viewBackend, "web-context", context_,
      "user-content-manager", content_, "settings", settings, nullptr));
  wpe().g_object_unref(settings);
  connect(view_, "load-changed", G_CALLBACK(&Signals::loadChanged), this);
  connect(view_, "load-failed", G_CALLBACK(&Signals::loadFailed), this);
  connect(view_, "web-process-terminated", G_CALLBACK(&Signals::processEnded), this);
  connect(view_, "decide-policy", G_CALLBACK(&Signals::decidePolicy), this);
  return true;
}

void WebPage::closeNative() {
  if (frameSink_) {
    static_cast<FrameSink*>(frameSink_)->page = nullptr;
    frameSink_ = nullptr;
  }
  if (view_) {
    wpe().g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                               this);
    // A page whose script never yields would keep its process busy after the view has gone.
    wpe().webkit_web_view_terminate_web_process(view_);
    wpe().g_object_unref(view_);  // ends the backend, the exportable and the web process
    view_ = nullptr;
    exportable_ = nullptr;
  }
  if (content_) {
    wpe().g_signal_handlers_disconnect_matched(content_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr,
                                               nullptr, this);
    wpe().g_object_unref(content_);
    content_ = nullptr;
  }
  if (context_) {
    wpe().g_object_unref(context_);  // the last reference ends the network process
    context_ = nullptr;
  }
  frameOwed_ = false;
  settling_ = false;
  if (alive_) *alive_ = false;
  alive_.reset();
}

void WebPage::load(const std::string& url) {
  url_ = url;
  loadFailed_ = false;
  finished_ = false;
  std::string origin = webOrigin(url);
  if (!origin.empty() && std::find(origins_.begin(), origins_.end(), origin) == origins_.end())
    origins_.push_back(origin);
  if (!view_) {
    queue([this] {
      if (callbacks_.failed) callbacks_.failed("the web engine is not running (" + url_ + ")");
    });
    return;
  }
  settling_ = true;
  painted_ = false;
  wpe().webkit_web_view_load_uri(view_, url.c_str());
}

void WebPage::evaluate(const std::string& script, ScriptDone done) {
  if (!view_) {
    if (done) queue([done] { done(false, "the web engine is not running"); });
    return;
  }
  auto* pending = new PendingScript{alive_, this, std::move(done)};
  wpe().webkit_web_view_run_javascript(view_, script.c_str(), nullptr, &Signals::scriptFinished,
                                       pending);
}

void WebPage::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == requestedWidth_ && height == requestedHeight_) return;
  requestedWidth_ = width;
  requestedHeight_ = height;
  if (exportable_)
    wpe().wpe_view_backend_dispatch_set_size(
        wpe().wpe_view_backend_exportable_fdo_get_view_backend(exportable_), cssPixels(width),
        cssPixels(height));
}

void WebPage::setScale(float scale) {
  // Whole scales only: at a fractional one, WebKit leaves a line of the page's background
  // along the edges of the tiles it paints in.
  scale = std::max(std::round(scale), 1.0f);
  if (std::abs(scale - scale_) < 0.01f) return;
  scale_ = scale;
  if (!exportable_) return;
  wpe_view_backend* backend = wpe().wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
  wpe().wpe_view_backend_dispatch_set_device_scale_factor(backend, scale_);
  wpe().wpe_view_backend_dispatch_set_size(backend, cssPixels(requestedWidth_),
                                           cssPixels(requestedHeight_));
}

int WebPage::cssPixels(int pixels) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) / scale_)));
}

void WebPage::place(int, int) {}

void WebPage::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!exportable_) return;
  wpe_view_backend* backend = wpe().wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
  if (visible) {
    wpe().wpe_view_backend_add_activity_state(backend, wpe_view_activity_state_visible);
  } else {
    wpe().wpe_view_backend_remove_activity_state(backend, wpe_view_activity_state_visible);
  }
}

void WebPage::pointerMove(int x, int y) {
  if (!exportable_) return;
  wpe_input_pointer_event event{wpe_input_pointer_event_type_motion, nowMillis(), x, y, 0, 0, 0};
  wpe().wpe_view_backend_dispatch_pointer_event(
      wpe().wpe_view_backend_exportable_fdo_get_view_backend(exportable_), &event);
}

void WebPage::pointerButton(int x, int y, bool pressed) {
  if (!exportable_) return;
  if (!pressed) {
    tapUnused_ = true;
    tapAtMicros_ = wpe().g_get_monotonic_time();
  }
  wpe_input_pointer_event event{
      wpe_input_pointer_event_type_button, nowMillis(), x, y, 1, pressed ? 1u : 0u, 0};
  wpe().wpe_view_backend_dispatch_pointer_event(
      wpe().wpe_view_backend_exportable_fdo_get_view_backend(exportable_), &event);
}

void WebPage::scroll(int x, int y, float pixels) {
  if (!exportable_) return;
  wpe_input_axis_2d_event event{};
  event.base.type = static_cast<wpe_input_axis_event_type>(wpe_input_axis_event_type_mask_2d |
                                                           wpe_input_axis_event_type_motion_smooth);
  event.base.time = nowMillis();
  event.base.x = x;
  event.base.y = y;
  event.y_axis = -pixels;  // WebKit's wheel deltas point the other way
  wpe().wpe_view_backend_dispatch_axis_event(
      wpe().wpe_view_backend_exportable_fdo_get_view_backend(exportable_), &event.base);
}

void WebPage::completeFrame() {
  if (!frameOwed_ || !exportable_) return;
  // Telling WebKit the frame is on screen lets it paint the next: pages paint at the game's pace.
  frameOwed_ = false;
  wpe().wpe_view_backend_exportable_fdo_dispatch_frame_complete(exportable_);
}

void WebPage::copyFrame(wpe_fdo_shm_exported_buffer* buffer) {
  wl_shm_buffer* shm = wpe().wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
  const int width = wpe().wl_shm_buffer_get_width(shm);
  const int height = wpe().wl_shm_buffer_get_height(shm);
  const int stride = wpe().wl_shm_buffer_get_stride(shm);
  const uint32_t format = wpe().wl_shm_buffer_get_format(shm);
  if ((format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XRGB8888) && width > 0 &&
      height > 0 && stride >= width * 4) {
    pixels_.resize(static_cast<size_t>(width) * height);
    wpe().wl_shm_buffer_begin_access(shm);
    const auto* source = static_cast<const uint8_t*>(wpe().wl_shm_buffer_get_data(shm));
    for (int y = 0; y < height; ++y)
      std::memcpy(&pixels_[static_cast<size_t>(y) * width],
                  source + static_cast<size_t>(y) * stride, static_cast<size_t>(width) * 4);
    wpe().wl_shm_buffer_end_access(shm);
    // Pages are drawn opaque over the game.
    for (uint32_t& p : pixels_) p |= 0xFF000000u;
    width_ = width;
    height_ = height;
    ++frames_;
    quietSinceMicros_ = wpe().g_get_monotonic_time();
  }
  wpe().wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable_, buffer);
  frameOwed_ = true;
}

bool WebPage::settled(int64_t nowMicros) {
  if (!settling_) return true;
  if (!visible_) return true;  // nothing shows it, nothing waits for it
  if (!painted_) return false;
  int64_t quiet = nowMicros - quietSinceMicros_;
  if (frames_ == framesAtPaint_ ? quiet < kNothingNewMicros : quiet < kQuietMicros) return false;
  settling_ = false;
  return true;
}

void WebPage::giveUpSettling() {
  settling_ = false;
}

bool WebPage::takeTap() {
  bool fresh = tapUnused_ && wpe().g_get_monotonic_time() - tapAtMicros_ <= kTapMicros;
  tapUnused_ = false;
  return fresh;
}

}  // namespace engine
