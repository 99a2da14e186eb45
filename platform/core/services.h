#pragma once

#include "platform/core/service_slot.h"

namespace engine {

class World;

// Everything the game reaches beyond its own objects, in one place. An app run owns one and binds
// the real implementations into it at launch (app/native/native_services.cpp,
// app/browser/browser_services.cpp); a test binds what it needs into its own. A slot with nothing
// bound gives its service's do-nothing stand-in, so code reaches every service the same way, in
// both backends and in tests:
//
//   engine::services().clipboard->setText(code);
//
// Adding a service takes one line below (the `class` in the angle brackets declares it) and a
// header beside its implementation that defines the interface with `static T& none()` (the media
// services' do-nothing stand-ins stand together in platform/media/stand_ins.cpp).
class Services {
 public:
  // Becomes the services of the running app; the earlier ones come back when it goes.
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  Slot<class SettingsStore> store;        // platform/store/settings_store.h
  Slot<class Http> http;                  // platform/net/http.h
  Slot<const struct DeviceInfo> device;   // platform/device/device_info.h
  Slot<class Clipboard> clipboard;        // platform/media/clipboard.h
  Slot<class AddressOpener> openAddress;  // platform/media/address_opener.h
  Slot<class MoviePlayer> moviePlayer;    // platform/media/movie_player.h
  Slot<class Gallery> gallery;            // platform/media/gallery.h
  Slot<class ShareSheet> shareSheet;      // platform/media/share_sheet.h
  Slot<class Sounds> sounds;              // platform/media/sounds.h
  Slot<class WebEngine> web;              // platform/web/web_engine.h
  Slot<class Cameras> cameras;            // platform/media/cameras.h
  Slot<class Microphones> microphones;    // platform/media/microphones.h
  Slot<class Recorders> recorders;        // platform/media/recorders.h

  // The scene tree of the run, set by the World while it exists; null before and after.
  World* world = nullptr;

 private:
  struct Fallback {};
  explicit Services(Fallback) {}
  friend Services& services();
  Services* previous_ = nullptr;
};

// The services of the running app; outside a run, a set with nothing bound.
Services& services();

}  // namespace engine
