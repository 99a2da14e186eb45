/*
 * Keeps one macro list of function names from which both the table of pointers and the code that
 * fills it are made, so the two cannot drift apart. FRENTE_WPE_FUNCTIONS applies whatever macro it
 * is given to each name: WpeLibrary hands it to FRENTE_LIBRARY_FUNCTIONS, and the .cpp hands it a
 * resolver that looks the name up. The included headers supply the types at build time, while the
 * addresses come from the libraries at run time. Code reaches the functions through wpe(), which
 * is of use only after the libraries have opened with every name found.
 */
#pragma once

#include <wayland-server-core.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include "platform/core/library_table.h"

namespace engine {

// The functions of WPE WebKit, its fdo backend, the backend's Wayland buffers and GLib (which
// WebKit brings) that the web view calls.
#define FRENTE_WPE_FUNCTIONS(F)                                           \
  F(wpe_loader_init)                                                      \
  F(wpe_fdo_initialize_shm)                                               \
  F(wpe_fdo_shm_exported_buffer_get_shm_buffer)                           \
  F(wpe_view_backend_exportable_fdo_create)                               \
  F(wpe_view_backend_exportable_fdo_destroy)                              \
  F(wpe_view_backend_exportable_fdo_get_view_backend)                     \
  F(wpe_view_backend_exportable_fdo_dispatch_frame_complete)              \
  F(wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer) \
  F(wpe_view_backend_add_activity_state)                                  \
  F(wpe_view_backend_remove_activity_state)                               \
  F(wpe_view_backend_dispatch_set_size)                                   \
  F(wpe_view_backend_dispatch_set_device_scale_factor)                    \
  F(wpe_view_backend_dispatch_pointer_event)                              \
  F(wpe_view_backend_dispatch_axis_event)                                 \
  F(wl_shm_buffer_get_width)                                              \
  F(wl_shm_buffer_get_height)                                             \
  F(wl_shm_buffer_get_stride)                                             \
  F(wl_shm_buffer_get_format)                                             \
  F(wl_shm_buffer_get_data)                                               \
  F(wl_shm_buffer_begin_access)                                           \
  F(wl_shm_buffer_end_access)                                             \
  F(webkit_web_view_get_type)                                             \
  F(webkit_web_view_backend_new)                                          \
  F(webkit_web_view_load_uri)                                             \
  F(webkit_web_view_get_uri)                                              \
  F(webkit_web_view_run_javascript)                                       \
  F(webkit_web_view_run_javascript_finish)                                \
  F(webkit_web_context_new_ephemeral)                                     \
  F(webkit_web_context_set_cache_model)                                   \
  F(webkit_web_context_set_preferred_languages)                           \
  F(webkit_user_content_manager_new)                                      \
  F(webkit_user_content_manager_register_script_message_handler)          \
  F(webkit_user_content_manager_add_style_sheet)                          \
  F(webkit_user_style_sheet_new)                                          \
  F(webkit_user_style_sheet_unref)                                        \
  F(webkit_settings_new)                                                  \
  F(webkit_settings_set_enable_webgl)                                     \
  F(webkit_settings_set_enable_page_cache)                                \
  F(webkit_settings_set_enable_write_console_messages_to_stdout)          \
  F(webkit_navigation_policy_decision_get_type)                           \
  F(webkit_navigation_policy_decision_get_navigation_action)              \
  F(webkit_navigation_action_get_request)                                 \
  F(webkit_navigation_action_is_user_gesture)                             \
  F(webkit_web_view_terminate_web_process)                                \
  F(webkit_uri_request_get_uri)                                           \
  F(webkit_policy_decision_ignore)                                        \
  F(webkit_javascript_result_get_js_value)                                \
  F(webkit_javascript_result_unref)                                       \
  F(jsc_value_to_string)                                                  \
  F(jsc_value_is_undefined)                                               \
  F(g_get_monotonic_time)                                                 \
  F(g_main_context_iteration)                                             \
  F(g_usleep)                                                             \
  F(g_free)                                                               \
  F(g_strdup)                                                             \
  F(g_clear_error)                                                        \
  F(g_object_new)                                                         \
  F(g_object_unref)                                                       \
  F(g_type_check_instance_cast)                                           \
  F(g_signal_connect_data)                                                \
  F(g_signal_handlers_disconnect_matched)

// The web engine's libraries, opened when the first page opens rather than at launch: a run that
// shows no page (a round, say) does not carry WPE WebKit and all it brings, some 15 MB. WPE
// WebKit brings libwpe and GLib, the backend brings the Wayland server library.
struct WpeLibrary : LibraryTable<WpeLibrary> {
  // Worded to stand inside a sentence, hence the lower case and the plural: the .cpp's message for
  // a missing function opens with the same words, as in "the web engine's libraries lack g_free".
  static constexpr const char* kWhat = "the web engine's libraries";
  // The same names in the same order as the .cpp's kLibraries, whose handles are searched first to
  // last, so a name that both can reach resolves through WebKit. The number after ".so." is part
  // of the name the loader looks for: a library with another number there does not match, and
  // opening then fails instead of running against a different binary interface.
  static constexpr const char* kFiles[] = {"libWPEWebKit-1.1.so.0", "libWPEBackend-fdo-1.0.so.1"};
  // To call one more function, add its name to the list above. The resolver assigns to a member of
  // that name and takes its type from the included header, as decltype(&::g_usleep) does for
  // g_usleep, so a name no header declares stops the build. At run time a single name absent from
  // both libraries makes open() return null, so each addition also narrows the library versions
  // that will do. What a header offers as a macro is listed by the function behind it:
  // g_signal_connect_data, not g_signal_connect.
  FRENTE_LIBRARY_FUNCTIONS(FRENTE_WPE_FUNCTIONS)
};

// Pages are only opened, and the engine's loop only turned, once the engine has started, and
// with it its libraries.
inline const WpeLibrary& wpe() {
  // Returns the same table on each call, so the reference may be kept, though not used during the
  // program's static destruction. It cannot say that opening failed: get() hands out the table
  // even then, with pointers that were never resolved. Code that may run before a successful start
  // has to ask open() and check for null instead.
  return WpeLibrary::get();
}

}  // namespace engine
