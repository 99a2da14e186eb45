/*
 * Offers a finished video to the desktop's other applications through the desktop portal on D-Bus.
 * offer() starts run() on a thread of its own, since the D-Bus call blocks; if the portal does not
 * take the file, run() opens its folder instead. The log line and the `untaken` callback go back
 * through World::post(). The requests' futures are kept so that the destructor can wait for them.
 */
#include "platform/media/share_sheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/gio_library.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kPortalTimeoutMs = 10000;

// Every request opens GIO before it calls anything else here.
const GioLibrary& gio() {
  return GioLibrary::get();
}

// Takes over the error: the text is copied before the error is freed, so callers must not use it
// afterwards.
std::string takeMessage(GError* error) {
  std::string text = error ? error->message : "unknown error";
  gio().g_clear_error(&error);
  return text;
}

// Without an address it uses the session bus, with one it opens a connection of its own, which
// must authenticate and register with the bus itself. Either way the caller owns one reference; on
// null, `why` is set.
GDBusConnection* connect(const std::string& address, std::string& why) {
  GError* error = nullptr;
  GDBusConnection* bus =
      address.empty()
          ? gio().g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)
          : gio().g_dbus_connection_new_for_address_sync(
                address.c_str(),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, &error);
  if (!bus) why = takeMessage(error);
  return bus;
}

// Hands the open file to the portal, which lets the user choose the application. Empty when the
// portal took it, else why not.
std::string askPortal(const std::string& address, const fs::path& video) {
  std::string why;
  GDBusConnection* bus = connect(address, why);
  if (!bus) return why;
  int fd = open(video.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    gio().g_object_unref(bus);
    return std::strerror(errno);
  }
  GUnixFDList* fds = gio().g_unix_fd_list_new_from_array(&fd, 1);  // owns the descriptor now
  GVariantBuilder options;
  gio().g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  // Asks for the list of applications even when the user has a default one for videos.
  gio().g_variant_builder_add(&options, "{sv}", "ask", gio().g_variant_new_boolean(TRUE));
  GError* error = nullptr;
  // The 0 in the arguments is the descriptor's place in `fds`, not its number. The call consumes
  // the new variant, so only the reply needs freeing. A reply of type (o) names the request; it
  // does not tell whether the user picked anything.
  GVariant* reply = gio().g_dbus_connection_call_with_unix_fd_list_sync(
      bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
      "org.freedesktop.portal.OpenURI", "OpenFile",
      gio().g_variant_new("(sha{sv})", "", 0, &options),
      reinterpret_cast<const GVariantType*>("(o)"), G_DBUS_CALL_FLAGS_NONE, kPortalTimeoutMs, fds,
      nullptr, nullptr, &error);
  gio().g_object_unref(fds);
  gio().g_object_unref(bus);
  if (!reply) return takeMessage(error);
  gio().g_variant_unref(reply);
  return {};
}

bool launchDefault(const std::string& uri, std::string& why) {
  GError* error = nullptr;
  if (gio().g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return true;
  why = takeMessage(error);
  return false;
}

std::string fileUri(const fs::path& path) {
  GFile* file = gio().g_file_new_for_path(path.c_str());
  char* uri = gio().g_file_get_uri(file);
  std::string text = uri;
  gio().g_free(uri);
  gio().g_object_unref(file);
  return text;
}

}  // namespace

PortalShareSheet::PortalShareSheet(World& world, std::string busAddress, Opener openWithSystem)
    : world_(world),
      busAddress_(std::move(busAddress)),
      openWithSystem_(openWithSystem ? std::move(openWithSystem) : Opener(launchDefault)) {}

PortalShareSheet::~PortalShareSheet() {
  // run() uses this object and its World, so neither may go before the last request ends. One
  // waiting on a silent portal can hold this up for the whole timeout.
  for (auto& request : requests_) request.wait();
}

void PortalShareSheet::offer(const fs::path& video, Untaken untaken) {
  // Drops finished requests only: destroying the future of a running std::async task would block
  // here until it ended.
  std::erase_if(requests_, [](const std::future<void>& r) {
    return r.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  requests_.push_back(std::async(
      std::launch::async, [this, video, untaken = std::move(untaken)] { run(video, untaken); }));
}

void PortalShareSheet::run(const fs::path& video, Untaken untaken) {
  std::string line;
  std::string why;
  bool taken = false;
  Log::Level level = Log::Level::Warning;
  // Has to come first, as gio() is used by all the steps below.
  if (!GioLibrary::open(why)) {
    line = "Share sheet: not sharing " + video.string() + ": " + why;
  } else if (why = askPortal(busAddress_, video); why.empty()) {
    taken = true;
    level = Log::Level::Info;
    line = "Share sheet: offered " + video.string() + " to the desktop's applications";
  } else {
    fs::path folder = video.parent_path();
    std::string openError;
    line = "Share sheet: no desktop portal answered (" + why + "); ";
    taken = openWithSystem_(fileUri(folder), openError);
    if (taken)
      line += "opened the folder " + folder.string() + " with the system instead";
    else
      line += "could not open the folder " + folder.string() + " either: " + openError;
  }
  // The task may run after run() has returned, so it holds copies. `untaken` is called when
  // neither the portal nor the folder worked, and also when GIO did not open.
  world_.post([level, line, taken, untaken = std::move(untaken)] {
    Log::write(level, line);
    if (!taken && untaken) untaken();
  });
}

}  // namespace engine
