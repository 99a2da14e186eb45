#pragma once

#include <gio/gio.h>
#include <gio/gunixfdlist.h>

#include "platform/core/library_table.h"

namespace engine {

// The functions of GIO (and the GLib it brings) that the desktop's share sheet calls.
#define FRENTE_GIO_FUNCTIONS(F)                    \
  F(g_bus_get_sync)                                \
  F(g_dbus_connection_new_for_address_sync)        \
  F(g_dbus_connection_call_with_unix_fd_list_sync) \
  F(g_unix_fd_list_new_from_array)                 \
  F(g_variant_builder_init)                        \
  F(g_variant_builder_add)                         \
  F(g_variant_new)                                 \
  F(g_variant_new_boolean)                         \
  F(g_variant_unref)                               \
  F(g_app_info_launch_default_for_uri)             \
  F(g_file_new_for_path)                           \
  F(g_file_get_uri)                                \
  F(g_object_unref)                                \
  F(g_clear_error)                                 \
  F(g_free)

// GIO, opened with the first film the desktop shares rather than at launch: the menu and a
// headless run never use it.
struct GioLibrary : LibraryTable<GioLibrary> {
  static constexpr const char* kWhat = "GIO";
  static constexpr const char* kFiles[] = {"libgio-2.0.so.0"};
  FRENTE_LIBRARY_FUNCTIONS(FRENTE_GIO_FUNCTIONS)
};

}  // namespace engine
