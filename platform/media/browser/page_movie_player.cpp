// The game's movie player in the page: the game keeps the player's place on its screen, the
// page's <video> plays the film there (app/browser/movie_player.js).
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/back_key.h"
#include "platform/media/browser/page_film.h"
#include "platform/media/media_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace engine {
namespace {

// A text the page made for the game (stringToNewUTF8), taken over and freed.
std::string taken(int address) {
  // Address 0 stands for no text and gives an empty string, which callers read as no error or no
  // log lines.
  auto* text = reinterpret_cast<char*>(address);
  if (!text) return {};
  std::string copy = text;
  std::free(text);
  return copy;
}

// Red, green and blue are clamped to 0..1 and rounded to 0..255, while alpha stays a fraction, as
// CSS expects: {1, 0.5, 0, 1} becomes "rgba(255, 128, 0, 1)".
std::string cssColour(Color c) {
  auto byte = [](float v) { return std::to_string(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::ostringstream out;
  out << "rgba(" << byte(c.r) << ", " << byte(c.g) << ", " << byte(c.b) << ", " << c.a << ")";
  return out.str();
}

// AspectFit leaves the switch so that it shares the final return with a value that matches no
// case.
const char* objectFit(MovieScaling scaling) {
  switch (scaling) {
    case MovieScaling::AspectFill:
      return "cover";
    case MovieScaling::Fill:
      return "fill";
    case MovieScaling::AspectFit:
      break;
  }
  return "contain";
}

// A button of the game's player's name and place, under the page's own: only the game's taps
// (a scenario's) reach it.
void hiddenButton(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                  float size, std::function<void()> action) {
  GameObject& o = parent.createChild(name);
  o.rect().anchor(anchor, position, {size, size});
  o.AddComponent<Image>().color = {0, 0, 0, 0};
  o.AddComponent<Button>().onClick.AddListener(std::move(action));
}

}  // namespace

// The extension is compared exactly, case included, so "a.WEBM" is given "video/mp4".
std::string filmType(const std::filesystem::path& film) {
  return film.extension() == ".webm" ? "video/webm" : "video/mp4";
}

// The page opens the film first, and the game's objects are built only once it has accepted, so a
// refusal returns false and leaves nothing behind in the world. A film that fails after this point
// is noticed by PageMovieView::Update instead, when play has already returned true.
bool PageMoviePlayer::play(const std::filesystem::path& file, Color background,
                           MovieControls controls, MovieScaling scaling) {
  World* world = services().world;
  if (!world) return false;
  std::string error;
  if (auto reason = unplayableReason(file)) {
    error = *reason;
  } else {
    // The page answers with an error text, or 0 when it accepts. The temporary strings behind the
    // c_str() pointers live until the whole call has returned, so the script can read them all.
    error = taken(EM_ASM_INT(
        {
          var e = Module.frenteMovie.open(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), $3,
                                          UTF8ToString($4));
          return e ? stringToNewUTF8(e) : 0;
        },
        file.c_str(), filmType(file).c_str(), cssColour(background).c_str(),
        controls == MovieControls::Full, objectFit(scaling)));
  }
  if (!error.empty()) {
    Log::error("Movie player: cannot play " + file.string() + ": " + error);
    return false;
  }
  World::BuildScope scope(*world);
  // The player hangs on the persistent root, not on a screen's own objects; the sceneLoaded
  // subscription in PageMovieView::Start is what closes it when the screen changes.
  GameObject& root = world->persistentRoot().createChild("MoviePlayer");
  root.rect().stretch();
  auto& view = root.AddComponent<PageMovieView>();
  view.color = background;
  view.file = file;
  if (controls == MovieControls::Full) {
    // The bar spans the parent's width, as its anchors run from 0 to 1 with no extra width, and
    // reaches 150 units up from the edge at y = 0.
    GameObject& bar = root.createChild("MovieControls");
    bar.rect().anchorMin = {0, 0};
    bar.rect().anchorMax = {1, 0};
    bar.rect().pivot = {0.5f, 0};
    bar.rect().sizeDelta = {0, 150};
    hiddenButton(bar, "MoviePlayPause", {0, 0.5f}, {24, 0}, 84,
                 [] { EM_ASM({ Module.frenteMovie.togglePause(); }); });
    // Capturing the view by reference relies on the button being a child of the object that
    // carries the view.
    hiddenButton(root, "MovieClose", {1, 1}, {-24, -24}, 76, [&view] { view.close(); });
  }
  Log::write("Movie player: playing " + file.string());
  return true;
}

bool pageFilmWaiting() {
  return EM_ASM_INT({ return Module.frenteMovie.opening() || Module.frenteSharing.waiting(); });
}

void PageMovieView::Start() {
  // Both subscriptions capture this, so OnDestroy has to release them. They may fire after the
  // player has closed, since close() does nothing the second time.
  back_ = BackKey::pressed().subscribe([this] { close(); });
  // The player belongs to the screen it was opened on.
  screenChange_ =
      gameObject().world().sceneLoaded.subscribe([this](const std::string&) { close(); });
}

// Polls the page once per update until the view is closed. Log lines are taken before the state is
// looked at, so what the page said before an ending or a failure is written ahead of the closing.
void PageMovieView::Update() {
  if (closed_) return;
  std::istringstream said(taken(EM_ASM_INT({
    var t = Module.frenteMovie.takeLog();
    return t ? stringToNewUTF8(t) : 0;
  })));
  for (std::string line; std::getline(said, line);) Log::write(line);
  // State 1 closes without a message; state 2 logs the reason first, while the page's film is
  // still open to be asked. Other values leave the player running.
  switch (EM_ASM_INT({ return Module.frenteMovie.state(); })) {
    case 1:
      close();
      break;
    case 2:
      Log::error("Movie player: cannot play " + file.string() + ": " +
                 taken(EM_ASM_INT({ return stringToNewUTF8(Module.frenteMovie.failure()); })));
      close();
      break;
    default:
      break;
  }
}

// The plate is painted on each draw, but the page hears of its place only when the pixel rectangle
// differs from the last one sent. placed_ starts as all zeros, so the first rectangle that isn't
// all zeros is sent.
void PageMovieView::draw(Canvas& canvas, const Rect& rect) {
  SDL_FRect r = canvas.toPixels(rect);
  Color c = finalColour();
  SDL_Renderer* renderer = canvas.renderer();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255));
  SDL_RenderFillRectF(renderer, &r);
  if (closed_ || (r.x == placed_.x && r.y == placed_.y && r.w == placed_.w && r.h == placed_.h))
    return;
  placed_ = r;
  EM_ASM({ Module.frenteMovie.place($0, $1, $2, $3, $4); }, r.x, r.y, r.w, r.h, canvas.scale());
}

void PageMovieView::close() {
  if (closed_) return;
  // Set before Destroy, so that OnDestroy finds the view closed and doesn't tell the page a second
  // time.
  closed_ = true;
  EM_ASM({ Module.frenteMovie.close(); });
  gameObject().world().Destroy(gameObject());
}

// Also covers an object destroyed without close(), for instance along with its parent: the page's
// player is then closed here, so the video doesn't stay over the canvas.
void PageMovieView::OnDestroy() {
  back_.reset();
  screenChange_.reset();
  if (!closed_) EM_ASM({ Module.frenteMovie.close(); });
  closed_ = true;
}

}  // namespace engine
