/*
 * Connects to a test bus as a client, exports an OpenURI object and takes the portal's well-known
 * name. Calls are then served by a thread running a main loop on a context of the portal's own,
 * where onCall records each one and replies. calls_ is shared between that thread and the test,
 * guarded by mutex_.
 */
#include "tests/support/test_portal.h"

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace frente_test {
namespace {

constexpr const char* kInterface = R"(<node>
  <interface name='org.freedesktop.portal.OpenURI'>
    <method name='OpenFile'>
      <arg type='s' name='parent_window' direction='in'/>
      <arg type='h' name='fd' direction='in'/>
      <arg type='a{sv}' name='options' direction='in'/>
      <arg type='o' name='handle' direction='out'/>
    </method>
  </interface>
</node>)";

}  // namespace

TestPortal::TestPortal(const std::string& busAddress) {
  context_ = g_main_context_new();
  // GDBus delivers an object's method calls in the context that was the thread default at its
  // registration. Without this push they would go to the caller's context instead of the loop
  // started below.
  g_main_context_push_thread_default(context_);
  GError* error = nullptr;
  bus_ = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  GDBusNodeInfo* node = bus_ ? g_dbus_node_info_new_for_xml(kInterface, &error) : nullptr;
  static const GDBusInterfaceVTable table = {&TestPortal::onCall, nullptr, nullptr, {}};
  // The object is registered before the name is requested, so whoever sees the name can already
  // call it. Each step runs only if the one before succeeded, and one check of `owned` covers them
  // all.
  bool ok = node && g_dbus_connection_register_object(bus_, "/org/freedesktop/portal/desktop",
                                                      node->interfaces[0], &table, this, nullptr,
                                                      &error) > 0;
  if (node) g_dbus_node_info_unref(node);
  GVariant* owned =
      ok ? g_dbus_connection_call_sync(
               bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
               "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u),
               G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error)
         : nullptr;
  g_main_context_pop_thread_default(context_);
  if (!owned) {
    std::string why = error ? error->message : "no bus";
    g_clear_error(&error);
    throw std::runtime_error("test portal: " + why);
  }
  g_variant_unref(owned);
  loop_ = g_main_loop_new(context_, FALSE);
  // The thread starts last, when everything it uses is in place.
  thread_ = std::thread([this] {
    g_main_context_push_thread_default(context_);
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
}

TestPortal::~TestPortal() {
  // Quit from inside the loop (an idle source on its context): a quit made before the thread
  // has entered g_main_loop_run would be forgotten and the join would wait for ever.
  if (loop_) {
    GSource* quit = g_idle_source_new();
    g_source_set_callback(
        quit,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_, nullptr);
    g_source_attach(quit, context_);
    g_source_unref(quit);
  }
  // After the join no callback can run, so the connection, loop and context can be released.
  if (thread_.joinable()) thread_.join();
  if (bus_) {
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
  }
  if (loop_) g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

std::vector<TestPortal::Call> TestPortal::calls() {
  // The copy is made under the lock, so the caller can go through it while new calls arrive.
  std::lock_guard lock(mutex_);
  return calls_;
}

void TestPortal::onCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                        GVariant* parameters, GDBusMethodInvocation* invocation, void* self) {
  auto* portal = static_cast<TestPortal*>(self);
  Call call;
  const char* parent = nullptr;
  gint32 handle = -1;
  GVariant* options = nullptr;
  // `&s` borrows the string from `parameters`, while `@a{sv}` returns a reference of its own,
  // hence the unref below. The `h` value is an index into the message's descriptor list, not a
  // descriptor.
  g_variant_get(parameters, "(&sh@a{sv})", &parent, &handle, &options);
  gboolean ask = FALSE;
  g_variant_lookup(options, "ask", "b", &ask);
  call.ask = ask;
  g_variant_unref(options);
  GUnixFDList* fds =
      g_dbus_message_get_unix_fd_list(g_dbus_method_invocation_get_message(invocation));
  int fd = fds ? g_unix_fd_list_get(fds, handle, nullptr) : -1;
  // The list hands out a duplicate, which is closed here once /proc has told which file it points
  // at. If the link cannot be read, the file name stays empty.
  if (fd >= 0) {
    std::error_code ec;
    call.file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
    close(fd);
  }
  {
    std::lock_guard lock(portal->mutex_);
    // Recorded before the reply goes out, so a caller that has its answer finds the call in
    // calls().
    if (std::string(method) == "OpenFile") portal->calls_.push_back(call);
  }
  g_dbus_method_invocation_return_value(
      invocation, g_variant_new("(o)", "/org/freedesktop/portal/desktop/request/1_1/frente"));
}

}  // namespace frente_test
